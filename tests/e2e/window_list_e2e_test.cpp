// The bar's window list under openbox: the real program, windows of the
// test window program, the pointer driven with xdotool and the buttons
// found (and one pressed) through AT-SPI, as a screen reader finds them.
#include "AccessibilityBus.h"
#include "ProbeScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace nuvolar::e2e {
namespace {

#ifdef NUVOLAR_TEST_WINDOW_PATH
constexpr const char* kTestWindow = NUVOLAR_TEST_WINDOW_PATH;
#else
constexpr const char* kTestWindow = "";
#endif

// One window-list button as AT-SPI describes it.
struct Button {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::string states;
    std::string description;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
};

// Windows of the test window program, which takes its commands on standard
// input; what it prints goes to a file the test reads.
class TestWindows {
public:
    TestWindows(const ProbeScreen& screen, const std::string& name, const std::string& arguments)
        : log_(screen.root() / (name + ".log"))
    {
        input_ = ::popen(("DISPLAY=" + screen.displayName() + " exec " + kTestWindow + " " + arguments + " > " +
                          log_.string() + " 2>&1")
                             .c_str(),
                         "w");
        waitUntil([this] { return readText(log_).find('\n') != std::string::npos; });
        std::istringstream ready(readText(log_));
        std::string word;
        ready >> word;
        for (std::string id; ready >> id;) ids_.push_back(id);
    }
    ~TestWindows()
    {
        if (input_ != nullptr) ::pclose(input_);
    }

    const std::vector<std::string>& ids() const { return ids_; }
    // Sends a command and waits until it is carried out.
    bool send(const std::string& command)
    {
        ++commands_;
        std::fputs((command + "\n").c_str(), input_);
        std::fflush(input_);
        return waitUntil([this] {
            const std::string text = readText(log_);
            int done = 0;
            for (std::size_t at = text.find("done"); at != std::string::npos; at = text.find("done", at + 1)) ++done;
            return done >= commands_;
        });
    }

private:
    fs::path log_;
    FILE* input_ = nullptr;
    std::vector<std::string> ids_;
    int commands_ = 0;
};

class WindowListEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(fs::exists(kBusLauncher)) << "at-spi2-core is not installed (scripts/install-deps.sh)";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        ASSERT_TRUE(screen.startWindowManager()) << "openbox did not start";
        ASSERT_TRUE(bus.start(screen.root(), screen.displayName())) << "no session bus with the accessibility bus";
        ASSERT_TRUE(screen.startBar({}, bus.environment()));
    }

    // The bar slides away when another window becomes active while the
    // pointer is above it (a new window, say); the pointer on its bottom
    // row brings it back, and it stays while the pointer is on it, as it is
    // while the test clicks its buttons.
    bool bringBarIn() const
    {
        screen.run("xdotool mousemove 320 " + std::to_string(kScreenHeight - 1));
        return waitUntil([this] {
            const std::optional<Window> bar = screen.barWindow();
            return bar && bar->y == kScreenHeight - bar->height;
        });
    }

    std::vector<Button> buttons() const
    {
        std::vector<Button> found;
        std::istringstream lines(
            bus.onBus(std::string(kPython) + " " + NUVOLAR_ATSPI_WINDOW_LIST + " list"));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
            if (fields.size() < 6) continue;
            found.push_back({fields[0], std::atoi(fields[1].c_str()), std::atoi(fields[2].c_str()),
                             std::atoi(fields[3].c_str()), std::atoi(fields[4].c_str()), fields[5],
                             fields.size() > 6 ? fields[6] : ""});
        }
        return found;
    }
    static std::vector<std::string> namesOf(const std::vector<Button>& shown)
    {
        std::vector<std::string> names;
        for (const Button& button : shown) names.push_back(button.name);
        return names;
    }
    // The buttons, once `done` holds for them (within the limit).
    std::vector<Button> buttonsWhen(const std::function<bool(const std::vector<Button>&)>& done) const
    {
        std::vector<Button> shown;
        waitUntil([&] { return done(shown = buttons()); }, 20s);
        return shown;
    }
    std::vector<Button> buttonsNamed(const std::vector<std::string>& names) const
    {
        return buttonsWhen([&](const std::vector<Button>& shown) { return namesOf(shown) == names; });
    }
    static const Button* named(const std::vector<Button>& shown, const std::string& name)
    {
        for (const Button& button : shown) {
            if (button.name == name) return &button;
        }
        return nullptr;
    }

    // The screen's colour at a point, "#RRGGBB".
    std::string colourAt(int x, int y) const
    {
        const std::string text = screen.run("import -window root -crop 1x1+" + std::to_string(x) + "+" +
                                            std::to_string(y) + " -depth 8 txt:-");
        // ImageMagick's "0,0: (32,96,208)  #2060D0  srgb(...)", after a comment line.
        const auto pixel = text.find("0,0:");
        const auto hash = pixel == std::string::npos ? pixel : text.find('#', pixel);
        return hash == std::string::npos ? "" : text.substr(hash, 7);
    }
    // Inside the icon's frame, left of its dot: the icon's own colour.
    std::string iconColour(const Button& button) const
    {
        return colourAt(button.x + 3 + 3, button.y + (button.height - 16) / 2 + 3);
    }
    std::string activeWindow() const
    {
        const std::string shown = screen.run("xprop -root _NET_ACTIVE_WINDOW");
        const auto hash = shown.find("# ");
        return hash == std::string::npos ? "" : shown.substr(hash + 2, shown.find_first_of(",\n", hash) - hash - 2);
    }
    // A menu of the bar's on the screen, taking the keys: a popup window
    // taller than a tip's one line.
    bool waitForMenu() const
    {
        return waitUntil([this] {
            for (const Window& window : screen.programWindows()) {
                if (window.height > 40 && window.width < kScreenWidth && screen.windows().takesKeys(window.id)) {
                    return true;
                }
            }
            return false;
        });
    }
    static bool sameWindow(const std::string& one, const std::string& other)
    {
        return !one.empty() && !other.empty() && std::stoul(one, nullptr, 16) == std::stoul(other, nullptr, 16);
    }

    ProbeScreen screen;
    AccessibilityBus bus;
};

TEST_F(WindowListEndToEnd, WindowsAppearChangeAndAreActivatedMinimisedAndClosedFromTheirButtons)
{
    TestWindows editors(screen, "editors", "--count 2 --title Editor --icon 2060d0");
    TestWindows skipped(screen, "skipped", "--title Skipped --skip-taskbar");
    TestWindows elsewhere(screen, "elsewhere", "--title Elsewhere --desktop 1");
    std::vector<Button> shown = buttonsNamed({"Editor 1", "Editor 2"});
    ASSERT_EQ(namesOf(shown), (std::vector<std::string>{"Editor 1", "Editor 2"}))
        << "no skip-taskbar window, none of another desktop";
    ASSERT_TRUE(bringBarIn());
    shown = buttons();
    EXPECT_EQ(iconColour(shown[0]), "#2060D0");
    screen.screenshot("window-list-two");

    ASSERT_TRUE(editors.send("title 2 Editor 2 - notes.txt"));
    shown = buttonsNamed({"Editor 1", "Editor 2 - notes.txt"});
    ASSERT_EQ(shown.size(), 2u) << "the new title";
    ASSERT_TRUE(editors.send("icon 1 30a040"));
    EXPECT_TRUE(waitUntil([&] { return iconColour(shown[0]) == "#30A040"; })) << iconColour(shown[0]);

    screen.click(shown[0].centreX(), shown[0].centreY());
    EXPECT_TRUE(waitUntil([&] { return sameWindow(activeWindow(), editors.ids()[0]); })) << activeWindow();
    ASSERT_TRUE(editors.send("attention 2 1"));
    shown = buttonsWhen([](const std::vector<Button>& now) {
        return now.size() == 2 && now[1].description == "Demands attention";
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].states.find("animated"), std::string::npos) << shown[1].states;
    screen.screenshot("window-list-attention");

    screen.click(shown[1].centreX(), shown[1].centreY());
    EXPECT_TRUE(waitUntil([&] { return sameWindow(activeWindow(), editors.ids()[1]); })) << activeWindow();
    shown = buttonsWhen([](const std::vector<Button>& now) {
        return now.size() == 2 && now[1].states.find("pressed") != std::string::npos;
    });
    ASSERT_EQ(shown.size(), 2u) << "the active window's button is pressed";
    EXPECT_EQ(shown[1].states.find("animated"), std::string::npos) << "no more flashing once activated";

    screen.click(shown[1].centreX(), shown[1].centreY());
    shown = buttonsWhen(
        [](const std::vector<Button>& now) { return now.size() == 2 && now[1].description == "Minimized"; });
    ASSERT_EQ(shown.size(), 2u) << "a click on the active window's button minimises it";
    EXPECT_NE(screen.run("xprop -id " + editors.ids()[1] + " WM_STATE").find("Iconic"), std::string::npos);

    screen.click(shown[1].centreX(), shown[1].centreY());
    EXPECT_TRUE(waitUntil([&] { return sameWindow(activeWindow(), editors.ids()[1]); })) << "restored";

    screen.click(shown[0].centreX(), shown[0].centreY(), 3);
    ASSERT_TRUE(waitForMenu()) << "the window menu";
    screen.screenshot("window-list-menu");
    screen.key("c");
    shown = buttonsNamed({"Editor 2 - notes.txt"});
    ASSERT_EQ(shown.size(), 1u) << "closed from its menu";
    // The same place as the last right click: no double click of it.
    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(shown[0].centreX(), shown[0].centreY(), 3);
    ASSERT_TRUE(waitForMenu());
    screen.key("c");
    EXPECT_TRUE(buttonsNamed({}).empty()) << "the list empties when they close";
}

TEST_F(WindowListEndToEnd, AScreenReaderFindsTheButtonsAndPressesOne)
{
    TestWindows documents(screen, "documents", "--count 3 --title Document");
    const std::vector<Button> shown = buttonsNamed({"Document 1", "Document 2", "Document 3"});
    ASSERT_EQ(shown.size(), 3u);
    const std::string pressed =
        bus.onBus(std::string(kPython) + " " + NUVOLAR_ATSPI_WINDOW_LIST + " press 'Document 2'");
    EXPECT_NE(pressed.find("pressed"), std::string::npos) << pressed;
    EXPECT_TRUE(waitUntil([&] { return sameWindow(activeWindow(), documents.ids()[1]); })) << activeWindow();
    const std::vector<Button> after = buttonsWhen([](const std::vector<Button>& now) {
        return now.size() == 3 && now[1].description == "Active window";
    });
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[1].states.find("active"), std::string::npos) << after[1].states;
}

}  // namespace
}  // namespace nuvolar::e2e
