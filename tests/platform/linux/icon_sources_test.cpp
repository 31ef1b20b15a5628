// Where the icons come from: the user's icon theme (XSETTINGS, GTK's
// settings file, hicolor), the programs of command lines, and the sizes of
// a window's own icon.
#include "XvfbServer.h"

#include "fakes/ScratchDirectory.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/LinuxIconTheme.h"
#include "platform/linux/NetWmIcon.h"
#include "platform/linux/WinIniCommandPrograms.h"
#include "platform/linux/XSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace nuvolar::testing {
namespace {

namespace fs = std::filesystem;
using platform::gtkIconThemeName;
using platform::parseNetWmIcon;
using platform::parseXSettingsStrings;

// An _XSETTINGS_SETTINGS property as a settings manager writes it.
class XSettingsWriter {
public:
    // Starts the property with its 12-byte head: the byte order (1 for most significant byte
    // first, 0 for least) with three bytes of padding, the serial, and the count at bytes 8 to 11.
    // All later numbers follow the order chosen here.
    explicit XSettingsWriter(bool msbFirst = false) : msbFirst_(msbFirst)
    {
        bytes_.push_back(msbFirst ? 1 : 0);
        bytes_.append(3, '\0');
        card(7);  // serial
        card(0);  // count, filled in as settings are added
    }

    // The length written is that of the text alone; the zeros that fill it up to four bytes are
    // not counted.
    XSettingsWriter& string(const std::string& name, const std::string& value)
    {
        header(1, name);
        card(static_cast<std::uint32_t>(value.size()));
        padded(value);
        return counted();
    }
    XSettingsWriter& integer(const std::string& name, std::uint32_t value)
    {
        header(0, name);
        card(value);
        return counted();
    }
    // A colour is eight bytes with no length before them, so a reader has to know the size from
    // the type to find the next setting.
    XSettingsWriter& colour(const std::string& name)
    {
        header(2, name);
        bytes_.append(8, '\x7f');
        return counted();
    }
    const std::string& bytes() const { return bytes_; }

private:
    // Type, an unused byte, the name's length in 16 bits, the padded name and a serial: the part
    // that settings of each kind share.
    void header(std::uint8_t type, const std::string& name)
    {
        bytes_.push_back(static_cast<char>(type));
        bytes_.push_back('\0');
        card16(static_cast<std::uint16_t>(name.size()));
        padded(name);
        card(3);  // last change serial
    }
    // Writes the new count over the old one in place, so bytes() is a whole property after each
    // added setting. A count of 2 becomes 02 00 00 00, or 00 00 00 02 with the most significant
    // byte first.
    XSettingsWriter& counted()
    {
        ++count_;
        for (int i = 0; i < 4; ++i) {
            bytes_[8 + i] = static_cast<char>(msbFirst_ ? (count_ >> (8 * (3 - i))) : (count_ >> (8 * i)));
        }
        return *this;
    }
    void padded(const std::string& text)
    {
        bytes_ += text;
        // The outer remainder keeps a text that already fits from getting four zeros.
        // "Net/IconThemeName" has 17 bytes and gets 3; a text of 8 gets none.
        bytes_.append((4 - text.size() % 4) % 4, '\0');
    }
    void card(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<char>(msbFirst_ ? (value >> (8 * (3 - i))) : (value >> (8 * i))));
        }
    }
    void card16(std::uint16_t value)
    {
        bytes_.push_back(static_cast<char>(msbFirst_ ? value >> 8 : value & 0xff));
        bytes_.push_back(static_cast<char>(msbFirst_ ? value & 0xff : value >> 8));
    }

    bool msbFirst_;
    std::string bytes_;
    std::uint32_t count_ = 0;
};

// An integer and a colour stand before the strings on purpose: a reader that skipped the wrong
// number of bytes for either would lose the string after it.
TEST(XSettings, StringSettingsAreReadInEitherByteOrderPastOtherKinds)
{
    for (const bool msbFirst : {false, true}) {
        SCOPED_TRACE(msbFirst ? "MSB first" : "LSB first");
        XSettingsWriter settings(msbFirst);
        settings.integer("Net/DoubleClickTime", 400)
            .string("Net/IconThemeName", "Adwaita")
            .colour("Gtk/Color")
            .string("Gtk/FontName", "Cantarell 11");
        const auto found = parseXSettingsStrings(settings.bytes());
        EXPECT_EQ(found, (std::map<std::string, std::string>{{"Net/IconThemeName", "Adwaita"},
                                                             {"Gtk/FontName", "Cantarell 11"}}));
    }
}

TEST(XSettings, APropertyCutShortGivesWhatCameBeforeTheCut)
{
    XSettingsWriter settings;
    settings.string("Net/IconThemeName", "Papirus").string("Net/ThemeName", "Arc");
    const std::string& whole = settings.bytes();
    // Tries each length short of the whole. The longest cut lacks just the zero that pads "Arc",
    // and even then the second setting must not count as read.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto found = parseXSettingsStrings(std::string_view(whole).substr(0, length));
        EXPECT_LE(found.size(), 1u) << length;
        // Nothing found is right as well, for cuts within the head or the first setting.
        if (!found.empty()) {
            EXPECT_EQ(found.at("Net/IconThemeName"), "Papirus") << length;
        }
    }
    EXPECT_EQ(parseXSettingsStrings(whole).size(), 2u);
}

TEST(GtkSettings, TheIconThemeNameOfTheSettingsGroup)
{
    struct Case {
        const char* file;
        const char* expected;
    };
    // Spaces, a carriage return and double quotes around the value are taken off. The key counts
    // only under [Settings]: under another group, or before the first one, it gives an empty name.
    const std::vector<Case> cases{
        {"[Settings]\ngtk-icon-theme-name=Adwaita\n", "Adwaita"},
        {"# comment\n[Settings]\ngtk-theme-name = Arc\n gtk-icon-theme-name = Papirus-Dark \r\n", "Papirus-Dark"},
        {"[Settings]\ngtk-icon-theme-name=\"Quoted Theme\"\n", "Quoted Theme"},
        {"[Other]\ngtk-icon-theme-name=Wrong\n[Settings]\ngtk-font-name=Sans 10\n", ""},
        {"gtk-icon-theme-name=NoGroup\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(gtkIconThemeName(c.file), c.expected);
    }
}

TEST(NetWmIcon, SizesFollowOneAnotherAndABrokenOneEndsTheReading)
{
    // Each icon is its width, its height and then width times height pixels. Here 2x1 and 1x2 have
    // their two pixels each, while 3x3 is followed by one.
    const std::vector<std::uint32_t> cards{2, 1, 0xff000001, 0xff000002, 1, 2, 0xff000003, 0xff000004, 3, 3, 7};
    const auto icons = parseNetWmIcon(cards.data(), cards.size());
    ASSERT_EQ(icons.size(), 2u) << "the third claims 9 pixels and holds 1";
    EXPECT_EQ(icons[0], (platform::WindowIcon{2, 1, {0xff000001, 0xff000002}}));
    EXPECT_EQ(icons[1], (platform::WindowIcon{1, 2, {0xff000003, 0xff000004}}));

    // The claimed size is 10,000,000,000 pixels, more than 32 bits can hold, with a single one
    // present.
    const std::vector<std::uint32_t> huge{100000, 100000, 0};
    EXPECT_TRUE(parseNetWmIcon(huge.data(), huge.size()).empty());
    // A width of 0 makes no icon, whatever the height says.
    const std::vector<std::uint32_t> empty{0, 5};
    EXPECT_TRUE(parseNetWmIcon(empty.data(), empty.size()).empty());
    EXPECT_TRUE(parseNetWmIcon(nullptr, 0).empty());
}

TEST(NetWmIcon, TheNearestSizeIsTheSmallestThatIsLargeEnough)
{
    const auto square = [](int side) { return platform::WindowIcon{side, side, {}}; };
    // Out of order, so that a choice by position in the list would show. The pixels are left empty
    // because only the sizes matter here.
    const std::vector<platform::WindowIcon> icons{square(48), square(16), square(32), square(128)};
    struct Case {
        int extent;
        int expected;
    };
    // For 17, 16 is too small and 32 is the next size up; for 40 it is 48. Nothing reaches 200, so
    // the largest, 128, is taken.
    for (const Case& c : {Case{16, 16}, Case{17, 32}, Case{32, 32}, Case{40, 48}, Case{64, 128}, Case{200, 128}}) {
        SCOPED_TRACE(c.extent);
        ASSERT_NE(platform::nearestIcon(icons, c.extent), nullptr);
        EXPECT_EQ(platform::nearestIcon(icons, c.extent)->width, c.expected);
    }
    // Without icons the result is null, which a caller has to check for before using it.
    EXPECT_EQ(platform::nearestIcon({}, 16), nullptr);
}

class IconThemeFromDesktop : public ::testing::Test {
protected:
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the theme is asked. An earlier text is replaced.
    void writeGtkSettings(const std::string& text) const { std::ofstream(gtkFile()) << text; }
    fs::path gtkFile() const { return scratch / "settings.ini"; }

    // A settings manager on the display: the owner of _XSETTINGS_S0 with
    // the settings on it.
    void runSettingsManager(const std::string& settings)
    {
        xcb_connection_t* c = x.connection();
        const xcb_window_t owner = xcb_generate_id(c);
        // The window is never mapped; it exists to own the selection and carry the property.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, x.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t property = x.atom("_XSETTINGS_SETTINGS");
        // Set before the selection is taken, so that whoever finds the owner finds its settings
        // too. The property's type is the same atom as its name.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, owner, property, property, 8,
                            static_cast<std::uint32_t>(settings.size()), settings.data());
        // A second call makes a new window and takes the selection over from the one before.
        xcb_set_selection_owner(c, owner, x.atom("_XSETTINGS_S0"), XCB_CURRENT_TIME);
        // Waits for a reply, by which time the server has carried out the requests above. Without
        // it they could still be in the connection's buffer when the theme looks for the owner.
        // The reply is the caller's to free.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    fakes::ScratchDirectory scratch{"nuvolar-theme-"};
    XvfbServer x;
};

TEST_F(IconThemeFromDesktop, TheSettingsManagerComesFirstThenGtksFileThenHicolor)
{
    if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(x.running());
    // One theme object is asked after each change below, so it must notice new settings and not
    // stay with its first answer.
    platform::LinuxIconTheme theme(x.display(), gtkFile());
    EXPECT_EQ(theme.iconThemeName(), "hicolor") << "neither";

    writeGtkSettings("[Settings]\ngtk-icon-theme-name=Gnome-Brave\n");
    EXPECT_EQ(theme.iconThemeName(), "Gnome-Brave");

    // bytes() refers into the temporary writer, which lives until this call has returned.
    runSettingsManager(XSettingsWriter().string("Net/IconThemeName", "Adwaita").bytes());
    EXPECT_EQ(theme.iconThemeName(), "Adwaita");

    // This manager replaces the one that named Adwaita. Having no Net/IconThemeName, it leaves the
    // choice to GTK's file, which still says Gnome-Brave.
    runSettingsManager(XSettingsWriter().string("Net/ThemeName", "Arc").bytes());
    EXPECT_EQ(theme.iconThemeName(), "Gnome-Brave") << "a manager that names no icon theme";
}

TEST(CommandPrograms, TheFirstWordFollowedThroughWinIniAliases)
{
    fakes::ScratchDirectory scratch("nuvolar-programs-");
    const platform::ProgramFiles files(scratch.path(), scratch / "nuvolar");
    // Written and closed before the object that looks up the aliases is made.
    std::ofstream(files.winIni()) << "[programs]\nCALC.EXE=gnome-calculator --mode=basic\n"
                                     "notepad=/usr/bin/mousepad\nEMPTY.EXE=\n";
    platform::WinIniCommandPrograms programs(files);
    struct Case {
        const char* commandLine;
        const char* program;
    };
    // An alias is treated as a command line of its own: the arguments after gnome-calculator are
    // dropped, and /usr/bin/mousepad gives mousepad. WRITE.EXE has no alias, so it loses its
    // directory and extension and is put in lower case. Quotes hold "my editor" together as one
    // word, and a blank line names no program.
    const std::vector<Case> cases{
        {"CALC.EXE", "gnome-calculator"},          // alias by the name as written
        {"calc", "gnome-calculator"},              // by the name with .EXE
        {"NOTEPAD.EXE readme.txt", "mousepad"},    // by the name without its extension; directory left off
        {"EMPTY.EXE", "empty"},                     // an empty alias is none: DOS name in Linux spelling
        {"/usr/bin/gedit --new-window", "gedit"},
        {"'my editor' notes", "my editor"},
        {"C:\\WINDOWS\\WRITE.EXE", "write"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(programs.programOf(c.commandLine), c.program);
    }
}

}  // namespace
}  // namespace nuvolar::testing
