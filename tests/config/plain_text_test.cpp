// A configuration's plain text exists in memory only: loads and saves
// never write it anywhere, and need neither a temporary folder nor room
// on a disk to make a copy.
#include "ConfigFixture.h"

#include "config/ProgramSettings.h"
#include "support/DirectoryWatch.h"
#include "support/FileSizeLimit.h"

#include <stdlib.h>

using namespace nuvolar::config;
using nuvolar::testing::ConfigFixture;
using nuvolar::testing::DirectoryWatch;

namespace fs = std::filesystem;

namespace {

const std::string kFull = [] {
    std::string text =
        "[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\ns0=Clock\nm20=Editor\n[CL]\ns0=xclock\nm20=gedit\n"
        "[opt]\nrem=from the file\nUnknownKey=kept\n[Pass]\nPass=\n[Extra]\n";
    // Several scrambling blocks.
    for (int i = 0; i < 200; ++i) text += "key" + std::to_string(i) + "=" + std::string(30, 'v') + "\n";
    return text;
}();

class PlainText : public ConfigFixture {
protected:
    PlainText()
    {
        writeConfig("nuvolar.cfg", kFull);
        fs::permissions(fake.home / "nuvolar.cfg",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    fs::perms mode(const std::string& name) const
    {
        return fs::status(fake.home / name).permissions() & fs::perms::mask;
    }

    // A start, a Save command to a new file, a Load command of it, and the
    // exit, each writing as much as it can.
    void startLoadSaveAndExit()
    {
        ProgramSettings settings(state, file, fake.desktop, fake.files);
        const auto started = settings.autoLoadAtStartup();
        ASSERT_TRUE(started.has_value());
        EXPECT_TRUE(started->loaded()) << started->message;
        EXPECT_EQ(state.reminderText(), "from the file");

        host.files.push_back(path("second.cfg"));
        EXPECT_EQ(file.saveToChosenFile().outcome, SaveOutcome::Saved);
        host.files.push_back(path("second.cfg"));
        EXPECT_TRUE(file.loadChosenFile().loaded());

        state.currentConfigFile = path("nuvolar.cfg");
        state.setReminderText("changed");
        state.configChanged = true;
        EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Saved);

        EXPECT_EQ(readProfile("second.cfg").get("opt", "rem"), "from the file");
        const auto saved = readProfile("nuvolar.cfg");
        EXPECT_EQ(saved.get("opt", "rem"), "changed");
        EXPECT_EQ(saved.get("opt", "UnknownKey"), "kept");
        EXPECT_EQ(saved.get("Extra", "key199"), std::string(30, 'v'));
        EXPECT_EQ(readConfig("nuvolar.ini"), "[opt]\nAutoload=" + path("nuvolar.cfg") + "\n");
        // New files are private; a file that was there keeps its mode.
        const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(mode("second.cfg"), privateMode);
        EXPECT_EQ(mode("nuvolar.ini"), privateMode);
        EXPECT_EQ(mode("nuvolar.cfg"), privateMode | fs::perms::group_read);
    }
};

// Nothing is opened, made or written in the temporary folder, not even a
// file without a name there.
TEST_F(PlainText, NothingInTheTemporaryFolderIsTouched)
{
    DirectoryWatch watch(tmp());
    startLoadSaveAndExit();
    EXPECT_EQ(watch.touchedEntries(), std::vector<std::string>{});
    EXPECT_TRUE(tempDirectoryEmpty());
}

TEST_F(PlainText, NoTemporaryFolderIsNeeded)
{
    ::setenv("TMPDIR", (fake.home / "no such directory").c_str(), 1);
    startLoadSaveAndExit();
}

// Nothing is written while a file loads, so a full disk cannot shorten
// what is read.
TEST_F(PlainText, AFullDiskDoesNotStopALoad)
{
    LoadResult result;
    {
        nuvolar::testing::FileSizeLimit full(0);
        result = file.load(path("nuvolar.cfg"));
    }
    ASSERT_TRUE(result.loaded()) << result.message;
    EXPECT_EQ(state.reminderText(), "from the file");
    EXPECT_EQ(state.menu.entry(2, 0).commandLine, "gedit");
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
