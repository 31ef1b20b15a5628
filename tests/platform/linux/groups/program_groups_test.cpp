/*
 * Checks how installed desktop entries become program groups, reply lines and command lines. A
 * global environment points the XDG variables at a fixture directory before GLib reads them; the
 * InstalledGroups tests then open a conversation over GioLibrary, ask for "Groups" or for one
 * group, and close it. The time-out tests hand in a reading function in place of GIO, so that slow
 * and failing reads can be staged. The remaining tests cover the application list and the
 * conversions of categories and Exec lines.
 */
#include "platform/ProgramItem.h"
#include "platform/linux/DesktopApplications.h"
#include "platform/linux/DesktopProgramGroups.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/ShellWords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace nuvolar::platform {
namespace {

// GLib reads these once, at its first look; the global environment is set
// up before any test runs.
class FixtureDesktop : public ::testing::Environment {
public:
    // The final 1 replaces values already set. The data home is moved below the fixtures as well,
    // so entries of the user running the tests do not mix in, and the fixed locale keeps names and
    // order the same everywhere.
    void SetUp() override
    {
        ::setenv("XDG_DATA_DIRS", NUVOLAR_GROUP_FIXTURES, 1);
        ::setenv("XDG_DATA_HOME", NUVOLAR_GROUP_FIXTURES "/no-data-home", 1);
        ::setenv("XDG_CURRENT_DESKTOP", "NuvolarTest", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
};

// Registers the environment while static objects are initialised, before any test runs. GoogleTest
// takes ownership of the object, so it is not deleted here, and the variable exists only to make
// the call happen.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new FixtureDesktop);

using Words = std::vector<std::string>;
using namespace std::chrono_literals;

class InstalledGroups : public ::testing::Test {
protected:
    void SetUp() override { groups.open(); }
    void TearDown() override { groups.close(); }

    // Declared before groups, which is built from it and must be destroyed first.
    GioLibrary gio;
    DesktopProgramGroups groups{gio};
};

TEST_F(InstalledGroups, ListsEveryGroupThatHasAShownApplicationInMenuOrder)
{
    // Settings has only a NoDisplay entry; the hidden, TryExec, OnlyShowIn
    // and NotShowIn entries leave Accessories and Games one item each.
    EXPECT_EQ(groups.request("Groups"), "Accessories\r\nGames\r\nOffice\r\nSound & Video\r\nSystem Tools\r\nOther\r\n");
}

TEST_F(InstalledGroups, AnswersEachGroupWithItsHeaderAndItemLines)
{
    // A reply starts with the group's name and its number of items. An item line holds the quoted
    // name and command line, then the working directory, the icon and four numbers; a missing
    // directory or icon leaves an empty field. Double quotes enclose fields, so the name Player
    // "Pro" appears with single quotes here.
    const std::vector<std::pair<std::string, std::string>> replies{
        {"Accessories", "\"Accessories\",1\r\n\"Calculator\",\"true --mode\",,accessories-calculator,0,0,0,0\r\n"},
        {"Games", "\"Games\",1\r\n\"Mines\",\"true\",,gnome-mines,0,0,0,0\r\n"},
        {"Office", "\"Office\",1\r\n\"Mail, Calendar and Contacts\",\"sh -c 'echo hi, there; echo '\\''done'\\'''\","
                   "/tmp,/usr/share/pixmaps/mail.png,0,0,0,0\r\n"},
        {"Sound & Video",
         "\"Sound & Video\",1\r\n\"Player 'Pro'\",\"/bin/echo 'it'\\''s' --volume=100%\",,,0,0,0,0\r\n"},
        {"System Tools",
         "\"System Tools\",1\r\n\"Log Viewer\",\"x-terminal-emulator -e cat\",,utilities-log-viewer,0,0,"
         "0,0\r\n"},
        {"Other",
         "\"Other\",2\r\n\"atlas\",\"true --atlas\",,,0,0,0,0\r\n\"Odd One\",\"env FOO=1 true\",/./,,0,1,0,0\r\n"},
    };
    for (const auto& [group, reply] : replies) EXPECT_EQ(groups.request(group), reply) << group;
}

// The Run dialog's list of the same applications: every one the groups
// show, by name, with generic name and keywords, read once for the run.
TEST(InstalledApplicationList, HoldsTheShownApplicationsWithTheirSearchTexts)
{
    GioLibrary gio;
    platform::DesktopApplicationList list(gio);
    const std::vector<platform::InstalledApplication> applications = list.list();
    std::vector<std::string> names;
    for (const auto& application : applications) names.push_back(application.name);
    // The order ignores case, which puts "atlas" before "Calculator", and the positions used below
    // depend on it. Unlike the reply lines, this list keeps the double quotes in a name.
    EXPECT_EQ(names, (Words{"atlas", "Calculator", "Log Viewer", "Mail, Calendar and Contacts", "Mines", "Odd One",
                            "Player \"Pro\""}));
    const platform::InstalledApplication& calculator = applications.at(1);
    EXPECT_EQ(calculator.id, "calc.desktop");
    EXPECT_EQ(calculator.genericName, "Desk Calculator");
    EXPECT_EQ(calculator.keywords, "sum arithmetic");
    EXPECT_EQ(calculator.commandLine, "true --mode");
    EXPECT_TRUE(calculator.startupNotify);
    EXPECT_EQ(calculator.startupWmClass, "desk-calc");
    EXPECT_EQ(applications.at(3).workingDirectory, "/tmp");
    EXPECT_FALSE(applications.at(0).startupNotify) << "no StartupNotify, no launch feedback";
    EXPECT_EQ(applications.at(0).startupWmClass, "");
}

TEST_F(InstalledGroups, CommandLinesGiveBackTheExecWordsWithoutFieldCodes)
{
    const std::vector<std::pair<std::string, Words>> expected{
        {"Office", {"sh", "-c", "echo hi, there; echo 'done'"}},
        {"Sound & Video", {"/bin/echo", "it's", "--volume=100%"}},
        {"System Tools", {"x-terminal-emulator", "-e", "cat"}},
    };
    for (const auto& [group, words] : expected) {
        const std::vector<std::string> lines = splitReplyLines(groups.request(group).value_or(""));
        ASSERT_EQ(lines.size(), 2u) << group;
        const auto item = parseItemLine(lines[1]);
        ASSERT_TRUE(item) << lines[1];
        // Splitting must undo the quoting: in the Office line '\'' closes the quoted part, adds
        // one quote character and opens it again, which gives back echo 'done' inside a single
        // word.
        EXPECT_EQ(splitShellWords(item->commandLine), words) << group;
    }
}

TEST_F(InstalledGroups, UnknownItemsAndAClosedConversationGetNothing)
{
    // A group is found without regard to case, but the reply carries its own spelling. The first
    // 15 characters are the 13 of the name and its two quotes.
    EXPECT_EQ(groups.request("sound & video").value_or("").substr(0, 15), "\"Sound & Video\"");
    EXPECT_EQ(groups.request("Settings"), std::nullopt);
    EXPECT_EQ(groups.request(""), std::nullopt);
    // TearDown closes the conversation once more after this, so close() has to bear being called
    // twice.
    groups.close();
    EXPECT_EQ(groups.request("Groups"), std::nullopt);
}

// Without GIO there are no installed applications to list: the groups and
// the Run dialog's list are empty, and the error names the library.
TEST(InstalledApplicationsWithoutGio, AreNoneAndTheErrorNamesTheLibrary)
{
    GioLibrary missing("libnuvolar-absent-gio.so.0");
    DesktopProgramGroups groups(missing);
    groups.open();
    // The list of groups is empty but present, since the reading did finish and found nothing;
    // only the request for a single group gets no answer.
    EXPECT_EQ(groups.request("Groups"), "");
    EXPECT_EQ(groups.request("Accessories"), std::nullopt);
    platform::DesktopApplicationList list(missing);
    EXPECT_TRUE(list.list().empty());
    EXPECT_NE(missing.error().find("libnuvolar-absent-gio.so.0"), std::string::npos) << missing.error();
}

TEST(ProgramGroupsTimeOut, ARequestGetsNothingWhileTheEntriesAreStillBeingRead)
{
    // Declared before groups, so it still exists while groups, whose reader refers to it, is being
    // destroyed.
    std::atomic<bool> release = false;
    DesktopProgramGroups groups(
        [&release] {
            while (!release) std::this_thread::sleep_for(1ms);
            return std::vector<ProgramGroupListing>{{"Games", {}}};
        },
        20ms);
    groups.open();
    // The reader is held until release is set, so this request can only give up after its 20 ms.
    // That also shows that reading does not run on the thread that asks.
    EXPECT_EQ(groups.request("Groups"), std::nullopt);
    release = true;
    // A time-out is not final: once the entries are there, the same conversation answers. A group
    // without items gives a header with count 0 and no item lines.
    EXPECT_EQ(groups.request("Groups"), "Games\r\n");
    EXPECT_EQ(groups.request("Games"), "\"Games\",0\r\n");
}

TEST(ProgramGroupsTimeOut, AReadingThatFailsAnswersNothing)
{
    // The exception must not escape to the caller. It leads to no answer at all, which differs
    // from the empty list given when GIO is absent.
    DesktopProgramGroups groups([]() -> std::vector<ProgramGroupListing> { throw std::runtime_error("unreadable"); });
    groups.open();
    EXPECT_EQ(groups.request("Groups"), std::nullopt);
}

TEST(GroupOfCategories, IsTheFirstMainCategoryListed)
{
    // Names without a group of their own, such as GTK, are passed over until one matches; in
    // "Settings;System;" both would match and the first wins. Empty parts and a missing final
    // semicolon do no harm, and a list with no match falls to "Other".
    EXPECT_EQ(groupForCategories("GTK;Utility;"), "Accessories");
    EXPECT_EQ(groupForCategories("Network;WebBrowser;"), "Internet");
    EXPECT_EQ(groupForCategories("Settings;System;"), "Settings");
    EXPECT_EQ(groupForCategories("Video;Player"), "Sound & Video");
    EXPECT_EQ(groupForCategories("Science;Math;"), "Other");
    EXPECT_EQ(groupForCategories(""), "Other");
    EXPECT_EQ(groupForCategories(";;Game"), "Games");
}

TEST(CommandLineOfExec, QuotesOnlyWhatNeedsItAndNeverWithDoubleQuotes)
{
    EXPECT_EQ(commandLineForExec("gimp-2.10 %U", false), "gimp-2.10");
    // The program's path needs quoting here, so env goes in front and the line begins with a plain
    // word. The option --title="a b" is one word and is quoted as a whole. Single quotes are used
    // because the reply lines enclose the command line in double ones.
    EXPECT_EQ(commandLineForExec("\"/opt/my app/run\" --title=\"a b\" %f", false),
              "env '/opt/my app/run' '--title=a b'");
    EXPECT_EQ(commandLineForExec("vim %F", true), "x-terminal-emulator -e vim");
    // With only a field code there is no program left, and an unclosed quote cannot be split into
    // words; both give an empty command line.
    EXPECT_EQ(commandLineForExec("%U", false), "");
    EXPECT_EQ(commandLineForExec("unterminated \"quote", false), "");
}

}  // namespace
}  // namespace nuvolar::platform
