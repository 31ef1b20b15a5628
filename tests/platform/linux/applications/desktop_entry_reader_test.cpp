// The parts of the index's reader on their own: the locale's forms, the
// parser's escapes and localised keys, the data folders, the cache file's
// format.
#include "platform/linux/applications/ApplicationFolders.h"
#include "platform/linux/applications/DesktopEntryParser.h"
#include "platform/linux/applications/IndexCacheFormat.h"
#include "platform/linux/applications/MessagesLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvolar::platform {
namespace {

using Texts = std::vector<std::string>;

// The encoding after the dot is dropped before the forms are made, and the modifier after the @ is
// kept. sr_YU.UTF-8@Latn gives four forms: language, country and modifier, then the country
// without the modifier, then the modifier without the country, then the bare language. A part the
// locale lacks leaves out the forms that need it, so de_CH gives two and fr one. C, POSIX and an
// empty locale give none, which leaves the keys without a postfix.
TEST(MessagesLocaleForms, AreTheSpecificationsInTheirOrder)
{
    const std::pair<const char*, Texts> cases[] = {
        {"sr_YU.UTF-8@Latn", {"sr_YU@Latn", "sr_YU", "sr@Latn", "sr"}},
        {"de_CH.UTF-8", {"de_CH", "de"}},
        {"de_CH", {"de_CH", "de"}},
        {"sr@Latn", {"sr@Latn", "sr"}},
        {"fr", {"fr"}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
    };
    for (const auto& [locale, forms] : cases) EXPECT_EQ(MessagesLocale(locale).forms(), forms) << locale;
}

// The specification's table: which postfix a locale takes, given the key
// in every form, or in some.
TEST(LocalisedKeys, TheBestFormThereWinsElseTheKeyWithout)
{
    // The lines run from the plain key to the most exact one, so taking the first match in the
    // file would fail here.
    const std::string all = "[Desktop Entry]\nName=plain\nName[sr]=lang\nName[sr@Latn]=lang-mod\n"
                            "Name[sr_YU]=lang-country\nName[sr_YU@Latn]=lang-country-mod\n";
    // The plain key stands between the localised ones and two forms are absent, so neither the
    // first nor the last line can win by its place.
    const std::string some = "[Desktop Entry]\nName[sr_YU]=lang-country\nName=plain\nName[sr@Latn]=lang-mod\n";
    // Each locale tries its forms in order until the text has one. In the shorter text sr_YU@Latn
    // finds no exact key and takes Name[sr_YU] before Name[sr@Latn]; sr_CS@Latn finds neither form
    // with its country and reaches Name[sr@Latn]; plain sr has only the form sr, which is not
    // there, so it gets the key without a postfix.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {all, "sr_YU.UTF-8@Latn", "lang-country-mod"},
        {all, "sr_YU", "lang-country"},
        {all, "sr@Latn", "lang-mod"},
        {all, "sr", "lang"},
        {all, "C", "plain"},
        {all, "de_DE", "plain"},
        {some, "sr_YU@Latn", "lang-country"},
        {some, "sr_CS@Latn", "lang-mod"},
        {some, "sr_YU@Cyrl", "lang-country"},
        {some, "sr", "plain"},
    };
    for (const auto& [text, locale, name] : cases) {
        const std::optional<DesktopEntryKeys> keys = parseDesktopEntry(text, MessagesLocale(locale));
        // Ends the test here, because the next line looks inside the optional.
        ASSERT_TRUE(keys.has_value()) << locale;
        EXPECT_EQ(keys->name, name) << locale;
    }
}

// Exec[de] is passed over even though the locale matches. Keywords[de] replaces the whole plain
// list and is not added to it, and GenericName[de] counts although no plain GenericName is there
// to fall back on.
TEST(LocalisedKeys, OnlyTheLocalisableKeysTakeAPostfix)
{
    const auto keys = parseDesktopEntry("[Desktop Entry]\nExec=right\nExec[de]=wrong\nKeywords=a;b;\n"
                                        "Keywords[de]=c;d;\nGenericName[de]=Rechner\nIcon[de]=de-icon\n",
                                        MessagesLocale("de_DE.UTF-8"));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->exec, "right");
    EXPECT_EQ(keys->keywords, (Texts{"c", "d"}));
    EXPECT_EQ(keys->genericName, "Rechner");
    EXPECT_EQ(keys->icon, "de-icon");
}

TEST(EntryValues, AreUnescapedAndListsSplitAtPlainSemicolons)
{
    // The raw string hands the parser real backslashes, while the expected text holds the
    // characters themselves: a blank, a newline, a tab, a carriage return and one backslash.
    EXPECT_EQ(unescapedValue(R"(a\sb\nc\td\re\\f)"), "a b\nc\td\re\\f");
    EXPECT_EQ(unescapedValue(R"(say \"hi\" \)"), R"(say \"hi\" \)") << "unknown escapes stay for Exec's quoting";
    // An escaped semicolon stays inside its item, and the empty item between two semicolons is
    // dropped. In four\\; the two backslashes are one escaped backslash, so the semicolon after
    // them is plain and splits.
    EXPECT_EQ(unescapedList(R"(one;two\;three;;four\\;five)"), (Texts{"one", "two;three", "four\\", "five"}));
    EXPECT_EQ(unescapedList("a;b;"), (Texts{"a", "b"}));
    // A backslash with nothing after it escapes nothing and is kept.
    EXPECT_EQ(unescapedList("trailing\\"), Texts{"trailing\\"});
    EXPECT_EQ(unescapedList(""), Texts{});
}

TEST(EntryValues, BooleansAreTrueOrOneAndTheLastOfAKeyCounts)
{
    // NoDisplay stands twice with opposite values to show that the later line wins. The second
    // Name also has blanks around the equals sign and a carriage return at its end, all of which
    // must go to leave just b.
    const auto keys = parseDesktopEntry(
        "[Desktop Entry]\nTerminal=1\nHidden=True\nNoDisplay=false\nNoDisplay=true\nName=a\nName = b \r\n",
        MessagesLocale("C"));
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->terminal);
    EXPECT_FALSE(keys->hidden) << "booleans are lower case";
    EXPECT_TRUE(keys->noDisplay);
    EXPECT_EQ(keys->name, "b");
}

// One malformed line is enough to refuse the whole text: a key before any group, a line without an
// equals sign, or an empty key. A first group other than Desktop Entry is refused as well.
TEST(EntryFiles, ThatAreNoDesktopEntriesGiveNothing)
{
    const char* const cases[] = {
        "",
        "# only a comment\n",
        "Name=before any group\n[Desktop Entry]\nName=x\n",
        "[Desktop Action x]\nName=x\n",
        "[Desktop Entry]\nName=x\njust words\n",
        "[Desktop Entry]\n=no key\n",
    };
    for (const char* text : cases) EXPECT_FALSE(parseDesktopEntry(text, MessagesLocale("C")).has_value()) << text;
    // Blank lines and indented comments may come before the group, and a group without a single
    // key is still an entry.
    EXPECT_TRUE(parseDesktopEntry("\n  # indented comment\n[Desktop Entry]\n\n", MessagesLocale("C")).has_value());
}

TEST(DataFolders, AreTheUsersThenTheSystemsOnesWithoutRelativeOrRepeatedOnes)
{
    EXPECT_EQ(applicationFolders(nullptr, "/home/u", nullptr),
              (Texts{"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}));
    // Traced through the list: the relative and the empty part are dropped, /usr/share/ loses its
    // slash, and the second /opt/share is a repeat, so two system folders remain in the order they
    // first appeared.
    EXPECT_EQ(applicationFolders("/data/home/", "/home/u", "/opt/share:relative/share::/usr/share/:/opt/share"),
              (Texts{"/data/home/applications", "/opt/share/applications", "/usr/share/applications"}));
    EXPECT_EQ(applicationFolders("relative", "/home/u", "/usr/share"),
              (Texts{"/home/u/.local/share/applications", "/usr/share/applications"}))
        << "a relative XDG_DATA_HOME counts as unset";
    // Empty variables count as unset, and without a home there is no user's folder to name, so
    // only the system's defaults are left.
    EXPECT_EQ(applicationFolders("", nullptr, ""), (Texts{"/usr/local/share/applications", "/usr/share/applications"}));
}

class CacheFormat : public ::testing::Test {
protected:
    // Each list holds a filled record and an empty or absent one, so the format has to carry empty
    // strings, false and zero as well as real values.
    CacheFormat()
    {
        const InstalledApplication editor{"editor.desktop", "Editor", "Text Editor", "text write",
                                          "gedit",          "/tmp",   true,          "Gedit",
                                          "gedit",          "gedit",  "gedit",       "Utility;"};
        contents.applications.applications = {editor, InstalledApplication{}};
        contents.applications.programs = {{"gedit", "/usr/bin/gedit"}, {}};
        contents.folders = {{"/usr/share/applications", true, 1700000000, 5}, {"/home/u/applications", false, 0, 0}};
    }

    // What the cache was made for: decoding succeeds only when the reader's key equals the one
    // written.
    IndexCacheKey key{{"de_DE", "de"}, {"GNOME"}, {"/home/u/applications", "/usr/share/applications"}};
    IndexCacheContents contents;
};

TEST_F(CacheFormat, GivesBackWhatItHolds)
{
    const std::optional<IndexCacheContents> decoded = decodeIndexCache(encodeIndexCache(key, contents), key);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->applications.applications, contents.applications.applications);
    EXPECT_EQ(decoded->applications.programs, contents.applications.programs);
    EXPECT_EQ(decoded->folders, contents.folders);
}

TEST_F(CacheFormat, RefusesEveryShorterFileAnotherKeyAndAnyChangedByte)
{
    // Cuts the file at every length from nothing to one byte short, so no field may be read past
    // the end or taken as complete too early.
    const std::string bytes = encodeIndexCache(key, contents);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        ASSERT_FALSE(decodeIndexCache(bytes.substr(0, length), key).has_value()) << length;
    }
    EXPECT_FALSE(decodeIndexCache(bytes + "x", key).has_value());
    // Flips the lowest bit of every seventh byte, from the first on, each time in a fresh copy so
    // that only one byte differs.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        ASSERT_FALSE(decodeIndexCache(changed, key).has_value()) << at;
    }
    // The bytes are intact here; a single differing field of the key is enough to refuse them.
    IndexCacheKey other = key;
    other.desktops = {"KDE"};
    EXPECT_FALSE(decodeIndexCache(bytes, other).has_value());
}

}  // namespace
}  // namespace nuvolar::platform
