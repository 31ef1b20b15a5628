// The check key tells a whole configuration from one cut short or changed
// behind the bar's back; a file without it loads as before.
#include "ConfigFixture.h"

#include "config/CheckKey.h"
#include "config/Sha256.h"

#include <filesystem>

using namespace nuvolar::config;
using nuvolar::testing::ConfigFixture;

namespace {

// FIPS 180-4's examples (one block, two blocks of padding) and the
// million-letter one.
TEST(Sha256, GivesThePublishedDigests)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.text), c.digest) << c.text.size() << " bytes";
}

class CheckKey : public ConfigFixture {
protected:
    // A configuration with every slot in use: about 110 KB, as a user's
    // full menu of long command lines gives.
    void fillMenu()
    {
        for (int g = 0; g <= MenuModel::kLastGroup; ++g) {
            const int slots = g == MenuModel::kDesktop ? MenuModel::kDesktopSlots : MenuModel::kSlotsPerGroup;
            for (int e = 0; e < slots; ++e) {
                state.menu.setEntry(g, e,
                                    MenuEntry{"Entry " + std::to_string(e), true,
                                              "/usr/bin/program-" + std::string(150, 'c'),
                                              "/home/user/" + std::string(150, 'w'), false, false});
            }
        }
    }
    void saveFull()
    {
        fillMenu();
        state.configChanged = true;
        ASSERT_EQ(file.save(path("nuvolar.cfg")).outcome, SaveOutcome::Saved);
    }
    // A state that differs from the saved one in ways a load would undo.
    void changeAfterwards()
    {
        state.menu.setEntry(3, 0, MenuEntry{"Kept", true, "kept", "", false, false});
        state.setReminderText("kept");
        state.configChanged = true;
    }
    void expectUnchanged()
    {
        EXPECT_EQ(state.menu.entry(3, 0).description, "Kept");
        EXPECT_EQ(state.reminderText(), "kept");
        EXPECT_TRUE(state.configChanged);
        EXPECT_TRUE(host.launches.empty());
    }
};

TEST_F(CheckKey, EverySaveWritesOneKeyThatMatchesTheText)
{
    saveFull();
    state.configChanged = true;
    ASSERT_EQ(file.save(path("nuvolar.cfg")).outcome, SaveOutcome::Saved);
    auto profile = readProfile("nuvolar.cfg");
    EXPECT_EQ(profile.keyNames("info"), (std::vector<std::string>{"version", "v1.00", "Check"}));
    EXPECT_GT(readConfig("nuvolar.cfg").size(), 100000u);
    EXPECT_EQ(checkAndRemoveCheckKey(readConfig("nuvolar.cfg"), profile), CheckResult::Whole);
    EXPECT_TRUE(file.load(path("nuvolar.cfg")).loaded());
}

// The text of a cut file (the first 60,000 bytes of a 110 KB one), one
// changed by a byte, one whose key is cut: none is taken, nothing changes.
TEST_F(CheckKey, ADamagedFileIsRefusedAndChangesNothing)
{
    saveFull();
    const std::string whole = readConfig("nuvolar.cfg");
    struct Case {
        const char* name;
        std::string plain;
    };
    std::string changed = whole;
    changed[whole.size() / 2] = changed[whole.size() / 2] == 'c' ? 'd' : 'c';
    const std::size_t keyStart = whole.find("Check=sha256:");
    ASSERT_NE(keyStart, std::string::npos);
    const Case cases[] = {
        {"cut", whole.substr(0, 60000)},
        {"changed", changed},
        {"key cut", whole.substr(0, keyStart + 20)},
        {"no digest", whole.substr(0, keyStart) + "Check=sha256:12\n" + whole.substr(whole.find('\n', keyStart) + 1)},
    };
    changeAfterwards();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig("damaged.cfg", c.plain);
        host.messages.clear();
        const LoadResult result = file.load(path("damaged.cfg"));
        EXPECT_EQ(result.outcome, LoadOutcome::Damaged);
        EXPECT_EQ(result.message, path("damaged.cfg") + " is damaged or incomplete");
        EXPECT_TRUE(host.messages.empty()) << "the load asked before it refused";
        EXPECT_FALSE(host.progressShown);
        EXPECT_FALSE(host.busy);
        expectUnchanged();
    }
}

// Files written before the key, and keys of a kind a later version may
// choose, load as files always did.
TEST_F(CheckKey, AFileWithoutAKeyOfThisKindLoadsAsBefore)
{
    for (const char* key : {"", "Check=blake2b:12:00ff\n"}) {
        SCOPED_TRACE(key);
        writeConfig("old.cfg", std::string("[info]\nversion=1.10\n") + key + "[opt]\nrem=from the file\n");
        ASSERT_TRUE(file.load(path("old.cfg")).loaded());
        EXPECT_EQ(state.reminderText(), "from the file");
    }
}

// Finding the master password's check value in a file others may read
// closes the file to them, at its load as at its save, and says so once.
TEST_F(CheckKey, AFileHoldingTheMasterPasswordIsClosedToOthers)
{
    ASSERT_TRUE(state.setMasterPassword("secret"));
    state.configChanged = true;
    ASSERT_EQ(file.save(path("pass.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(std::filesystem::status(path("pass.cfg")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(host.notices.empty());

    for (const char* when : {"load", "save"}) {
        SCOPED_TRACE(when);
        std::filesystem::permissions(path("pass.cfg"), std::filesystem::perms(0644));
        host.notices.clear();
        state.configChanged = true;
        if (std::string(when) == "load") {
            ASSERT_TRUE(file.load(path("pass.cfg")).loaded());
        } else {
            ASSERT_EQ(file.save(path("pass.cfg")).outcome, SaveOutcome::Saved);
        }
        EXPECT_EQ(std::filesystem::status(path("pass.cfg")).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ASSERT_EQ(host.notices.size(), 1u);
        EXPECT_NE(host.notices[0].find(path("pass.cfg")), std::string::npos);
    }
    // Without a master password a file keeps the mode it was given.
    state.setMasterPassword("");
    std::filesystem::permissions(path("pass.cfg"), std::filesystem::perms(0644));
    ASSERT_EQ(file.save(path("pass.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(std::filesystem::status(path("pass.cfg")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));
}

// A profile sealed twice has one key, and any text the profile engine
// gives back checks as whole: line ends, lines before the first section,
// a section without keys, text the engine would write differently again.
TEST(CheckKeyText, SealingIsStableForAnyTextTheEngineWrites)
{
    for (const char* text : {"[info]\r\nversion=1.10\r\n\r\n[opt]\r\nx=1\r\n", "; notes\n[info]\n\n[Pass]\nPass=\n",
                             "[info]", "[INFO]\nCHECK=old\nversion=1.10\n",
                             // Found by fuzzing: lines holding just the key's name, which the
                             // engine turns into the key, and a lone CR it reads as a line end.
                             "[info]\nCheck\nversion=1\nCheck\n[x]\n", "[info]\nversion=1\nm=a\rb\n"}) {
        SCOPED_TRACE(text);
        auto profile = nuvolar::platform::ProfileFile::parse(text);
        sealProfile(profile);
        sealProfile(profile);
        auto read = nuvolar::platform::ProfileFile::parse(profile.text());
        EXPECT_EQ(read.keyNames("info").size(), profile.keyNames("info").size());
        EXPECT_EQ(checkAndRemoveCheckKey(profile.text(), read), CheckResult::Whole) << profile.text();
        EXPECT_FALSE(read.contains("info", "Check"));
    }
    auto settings = nuvolar::platform::ProfileFile::parse("[opt]\nAutoload=x\n");
    sealProfile(settings);
    EXPECT_EQ(settings.text(), "[opt]\nAutoload=x\n") << "only a configuration gets a key";
}

}  // namespace
