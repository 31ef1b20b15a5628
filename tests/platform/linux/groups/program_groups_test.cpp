/*
 * Checks the way from desktop entries on disk to the groups and command lines that are shown and
 * run. An ApplicationIndex reads the fixture entries, programGroupsOf sorts its snapshot into
 * groups, and DesktopProgramGroups hands such groups to a receiver on another thread. The threaded
 * tests use Received, which keeps what was handed over under a mutex, and Gate, which holds a
 * reading back until the test opens it. Both waits end after 30 seconds, so a hand-over that never
 * comes fails its test instead of hanging it. The last tests call the text functions for
 * categories and Exec lines directly.
 */
#include "platform/linux/DesktopApplications.h"
#include "platform/linux/DesktopProgramGroups.h"
#include "platform/linux/ShellWords.h"
#include "platform/linux/applications/ApplicationIndex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace nuvolar::platform {
namespace {

// The fixture entries as the only data folder, with no user's folder and
// "NuvolarTest" as the current desktop.
ApplicationIndex::Settings fixtureDesktop()
{
    ApplicationIndex::Settings settings;
    settings.folders = {NUVOLAR_GROUP_FIXTURES "/no-data-home/applications", NUVOLAR_GROUP_FIXTURES "/applications"};
    settings.desktops = {"NuvolarTest"};
    // getenv gives null when PATH is not set; searchPath then keeps its default.
    if (const char* path = std::getenv("PATH")) settings.searchPath = path;
    return settings;
}

using Words = std::vector<std::string>;
using namespace std::chrono_literals;

// The fixture entries' groups, as one reading brings them.
class InstalledGroups : public ::testing::Test {
protected:
    // The reference points into `groups`, so it is good for as long as the fixture.
    const ProgramGroup& group(const std::string& name) const
    {
        for (const ProgramGroup& each : groups) {
            if (each.name == name) return each;
        }
        // There is nothing to refer to, so the test ends here, with the missing name as the
        // exception's text.
        throw std::out_of_range(name);
    }

    // Must stay declared before `groups`, whose initialiser reads from it.
    ApplicationIndex index{fixtureDesktop()};
    std::vector<ProgramGroup> groups = programGroupsOf(*index.completeSnapshot());
};

TEST_F(InstalledGroups, ListsEveryGroupThatHasAShownApplicationInMenuOrder)
{
    // Settings has only a NoDisplay entry; the hidden, TryExec, OnlyShowIn
    // and NotShowIn entries leave Accessories and Games one item each.
    std::vector<std::string> names;
    for (const ProgramGroup& each : groups) names.push_back(each.name);
    // Menu order is not the alphabet's: Other comes last, though it would sort before Sound &
    // Video.
    EXPECT_EQ(names, (Words{"Accessories", "Games", "Office", "Sound & Video", "System Tools", "Other"}));
}

// Titles keep their quotes and commas, directories are as the entries give
// them.
TEST_F(InstalledGroups, HoldEachProgramWithItsDetails)
{
    // Each item is title, command line, directory and icon. A single quote inside a quoted word is
    // written '\'': the quote is closed, an escaped one added and the quote opened again, so
    // 'it'\''s' stands for it's.
    const std::vector<std::pair<std::string, std::vector<ProgramItem>>> expected{
        {"Accessories", {{"Calculator", "true --mode", "", "accessories-calculator"}}},
        {"Games", {{"Mines", "true", "", "gnome-mines"}}},
        {"Office",
         {{"Mail, Calendar and Contacts", "sh -c 'echo hi, there; echo '\\''done'\\'''", "/tmp",
           "/usr/share/pixmaps/mail.png"}}},
        {"Sound & Video", {{"Player \"Pro\"", "/bin/echo 'it'\\''s' --volume=100%", "", ""}}},
        {"System Tools", {{"Log Viewer", "x-terminal-emulator -e cat", "", "utilities-log-viewer"}}},
        {"Other", {{"atlas", "true --atlas", "", ""}, {"Odd One", "env FOO=1 true", "/", ""}}},
    };
    for (const auto& [name, items] : expected) EXPECT_EQ(group(name).items, items) << name;
}

// The Run dialog's list of the same applications: every one the groups
// show, by name, with generic name and keywords, read once for the run.
TEST(InstalledApplicationList, HoldsTheShownApplicationsWithTheirSearchTexts)
{
    ApplicationIndex index(fixtureDesktop());
    // The snapshot itself is not needed; the call comes first so that list() is asked after a
    // complete reading.
    index.completeSnapshot();
    const std::vector<platform::InstalledApplication> applications = index.list();
    std::vector<std::string> names;
    for (const auto& application : applications) names.push_back(application.name);
    // Case is ignored in the order: by plain bytes "atlas" would come last, after the capitals.
    EXPECT_EQ(names, (Words{"atlas", "Calculator", "Log Viewer", "Mail, Calendar and Contacts", "Mines", "Odd One",
                            "Player \"Pro\""}));
    // The positions used below follow from the order just checked: 0 is atlas, 1 Calculator, 3 the
    // mail program. If the list is too short, at() throws instead of reading past the end.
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
    // Splitting the quoted command line must give the program's words back unchanged, with spaces,
    // semicolons and quotes still inside the word they belong to.
    const std::vector<std::pair<std::string, Words>> expected{
        {"Office", {"sh", "-c", "echo hi, there; echo 'done'"}},
        {"Sound & Video", {"/bin/echo", "it's", "--volume=100%"}},
        {"System Tools", {"x-terminal-emulator", "-e", "cat"}},
    };
    for (const auto& [name, words] : expected) {
        // An assertion that ends the test, because items[0] below must not be read from an empty
        // list.
        ASSERT_EQ(group(name).items.size(), 1u) << name;
        EXPECT_EQ(splitShellWords(group(name).items[0].commandLine), words) << name;
    }
}

// What a receiver got, for a test to wait on.
class Received {
public:
    // The function holds a pointer to this object, which therefore has to outlive any reading that
    // may still call it.
    ProgramGroups::Receiver receiver()
    {
        return [this](ProgramGroupsRead read) {
            const std::lock_guard lock(mutex_);
            read_ = std::move(read);
            thread_ = std::this_thread::get_id();
            arrived_.notify_all();
        };
    }
    std::optional<ProgramGroupsRead> wait()
    {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping, so a hand-over that came earlier is not
        // missed, and a wake-up without one goes back to waiting. After 30 seconds the result is
        // an empty optional.
        arrived_.wait_for(lock, 30s, [this] { return read_.has_value(); });
        return read_;
    }
    // Tells the state of this moment, without waiting.
    bool arrived()
    {
        const std::lock_guard lock(mutex_);
        return read_.has_value();
    }
    std::thread::id thread()
    {
        const std::lock_guard lock(mutex_);
        return thread_;
    }
    // One whole reading of `service`.
    std::optional<ProgramGroupsRead> readFrom(ProgramGroups& service)
    {
        // Kept in a variable so that the reading's handle lives until wait() has returned.
        const ProgramGroupsReading reading = service.startReading(receiver());
        return wait();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<ProgramGroupsRead> read_;
    std::thread::id thread_;
};

// A reader that waits until the test lets it go on.
class Gate {
public:
    // Once open, the gate stays open: a later pass() returns at once.
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex_);
        // Goes on after 30 seconds even if nobody opens the gate, so a failed test does not leave
        // the reading stuck.
        opened_.wait_for(lock, 30s, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST_F(InstalledGroups, TheServiceHandsOverTheSameGroupsFromAThreadOfItsOwn)
{
    DesktopProgramGroups service(index);
    Received received;
    const std::optional<ProgramGroupsRead> read = received.readFrom(service);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->failed);
    EXPECT_EQ(read->groups, groups);
    // Means something only after the check that a result arrived: an id that was never set differs
    // from this thread's too.
    EXPECT_NE(received.thread(), std::this_thread::get_id());
}

TEST(BackgroundReading, AReadingTakesAsLongAsItTakesAndThenHandsOver)
{
    // Declared before the service, so that it is destroyed after it; the service's reading uses it
    // by reference.
    Gate gate;
    DesktopProgramGroups service([&gate] {
        gate.pass();
        return std::vector<ProgramGroup>{{"Games", {}}};
    });
    Received received;
    const ProgramGroupsReading reading = service.startReading(received.receiver());
    // No race here: the reading is still held at the gate, which opens on the next line.
    EXPECT_FALSE(received.arrived());
    gate.open();
    const std::optional<ProgramGroupsRead> read = received.wait();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->groups, (std::vector<ProgramGroup>{{"Games", {}}}));
}

TEST(BackgroundReading, AReadingThatThrowsIsHandedOverAsFailed)
{
    // The return type is spelled out because a lambda that only throws would be taken to return
    // void.
    DesktopProgramGroups service([]() -> std::vector<ProgramGroup> { throw std::runtime_error("unreadable"); });
    // The temporary Received lives to the end of this statement, and the result is a copy of what
    // it held.
    const std::optional<ProgramGroupsRead> read = Received().readFrom(service);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->failed);
    EXPECT_EQ(read->error, "unreadable");
}

// The reading goes on after it was dropped, but its receiver is never
// called; the service waits for it before it goes.
TEST(BackgroundReading, ADroppedReadingReachesNobody)
{
    // Both stand outside the block because the reading's thread may use them until the service is
    // gone.
    Gate gate;
    Received received;
    {
        DesktopProgramGroups service([&gate] {
            gate.pass();
            return std::vector<ProgramGroup>{};
        });
        ProgramGroupsReading reading = service.startReading(received.receiver());
        // Dropped before the gate opens; the other way round, the reading could hand over its
        // result first.
        reading.drop();
        gate.open();
    }
    // Checked after the block, when the service has waited for its reading and no late call can
    // come.
    EXPECT_FALSE(received.arrived());
}

// The order within the entry decides, not that of the menu: "Settings;System;" is Settings, though
// System Tools has the earlier place there. Unknown names such as GTK and empty pieces are passed
// over, and the last semicolon may be missing.
TEST(GroupOfCategories, IsTheFirstMainCategoryListed)
{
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
    // When the program's own word needs quotes, env goes in front, so the command line still
    // begins with a plain word.
    EXPECT_EQ(commandLineForExec("\"/opt/my app/run\" --title=\"a b\" %f", false),
              "env '/opt/my app/run' '--title=a b'");
    EXPECT_EQ(commandLineForExec("vim %F", true), "x-terminal-emulator -e vim");
    EXPECT_EQ(commandLineForExec("%U", false), "");
    // Words that cannot be split give an empty command line, not the part before the open quote.
    EXPECT_EQ(commandLineForExec("unterminated \"quote", false), "");
}

// The program an entry starts, as its icon is found by: the first word's
// file name, past env and what env takes.
TEST(ProgramOfExec, IsTheFileNameOfTheFirstWordPastEnv)
{
    // In the third case env's assignment, its option -u and that option's operand LANG are
    // skipped, which leaves /opt/app/bin/tool and so "tool". An env with nothing after it starts
    // no program.
    const std::pair<const char*, const char*> cases[] = {
        {"gimp-2.10 %U", "gimp-2.10"},
        {"/usr/bin/gedit --new-window", "gedit"},
        {"env GDK_BACKEND=x11 -u LANG /opt/app/bin/tool %f", "tool"},
        {"\"/opt/my app/run\" --flag", "run"},
        {"env", ""},
        {"", ""},
    };
    for (const auto& [exec, program] : cases) EXPECT_EQ(programOfExec(exec), program) << exec;
}

}  // namespace
}  // namespace nuvolar::platform
