// Nothing lost, nobody let in: the real bar and nuvolar-cfg against what
// the careful keepers of files try on them: a protected configuration
// loaded past its password, special files and links as outputs, a display
// that dies after an edit, a save that fails at the exit, a second bar when
// the single-copy folder is refused, a file cut short, a private file made
// readable, and a second program writing the bar's file. Each case names
// what it guards. Set NUVOLAR_E2E_SHOTS to a directory to keep screenshots.
#include "ProbeScreen.h"

#include "config/MasterPassword.h"
#include "platform/ProfileFile.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

namespace nuvolar::e2e {
namespace {

#ifdef NUVOLAR_TEST_SESSION_MANAGER_PATH
const char* const kSessionManager = NUVOLAR_TEST_SESSION_MANAGER_PATH;
#else
const char* const kSessionManager = "";
#endif

// Places in the setup dialog, from its top left corner.
constexpr int kConfirmationBoxX = 36, kConfirmationBoxY = 187;
constexpr int kCloseButtonX = 484, kCloseButtonY = 40;

std::string scrambled(std::string plain)
{
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    return plain;
}

unsigned modeOf(const fs::path& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// nuvolar-cfg's exit code; what it says goes to `log`.
int runTool(const std::string& arguments, const fs::path& log)
{
    const int status = std::system((std::string(kConfigTool) + " " + arguments + " 2>>'" + log.string() + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class NothingLost : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary) || !fs::exists(kConfigTool)) GTEST_SKIP() << "the programs are not built";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    fs::path configuration() const { return screen.home() / "nuvolar.cfg"; }
    std::string saved(const char* section, const char* key) const
    {
        return platform::ProfileFile::parse(screen.savedConfiguration()).get(section, key);
    }
    std::string barLog() const { return readText(screen.root() / "bar.log"); }

    // An edit the bar keeps in memory until it saves: "&Screen Saver" in
    // the label menu, turned off.
    void edit() const
    {
        const std::vector<Window> before = screen.programWindows();
        ASSERT_TRUE(screen.waitPastDoubleClick());
        screen.click(kLabelX, kBarMiddleY, 3);
        ASSERT_TRUE(screen.waitForNewWindowWithKeys(before).has_value()) << "the label menu did not open";
        screen.key("s");
        ASSERT_TRUE(screen.onlyTheBarShows());
        ASSERT_TRUE(screen.barHasCaughtUp());
    }
    // "E&xit Nuvolar" from the label menu; the box it brings, if any.
    std::optional<Window> askToExit() const
    {
        const std::vector<Window> before = screen.programWindows();
        if (!screen.waitPastDoubleClick()) return std::nullopt;
        screen.click(kLabelX, kBarMiddleY, 3);
        if (!screen.waitForNewWindowWithKeys(before).has_value()) return std::nullopt;
        screen.key("x");
        std::optional<Window> box;
        waitUntil([&] {
            if (!screen.barRunning()) return true;
            box = screen.waitForNewWindow(before, 100ms);
            return box.has_value();
        });
        if (box && !screen.waitForKeys(*box)) return std::nullopt;
        return box;
    }
    // The window of the program with that title, once it shows.
    std::optional<Window> startAndWaitForTheBox() { return screen.startAndWaitForABox(); }

    ProbeScreen screen;
};

// With a master password and "General Protection" on, "&Load..." asks for
// the password before anything else; refused, no file is even asked for.
TEST_F(NothingLost, GeneralProtectionAsksBeforeTheLoad)
{
    platform::SodiumPasswordHashing hashing;
    config::MasterPassword password(hashing);
    ASSERT_TRUE(password.set("Secret"));
    screen.writeConfiguration(
        "[info]\nversion=1.10\n[opt]\nrem=start\nApply to Run=1\nGeneral Protection=1\n[Pass]\nPass=" +
        password.stored() + "\n");
    writeText(screen.home() / "open.cfg", scrambled("[info]\nversion=1.10\n[opt]\nrem=loaded\n"));
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();

    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindowWithKeys({bar}).has_value());
    screen.key("c l");
    const std::optional<Window> dialog = screen.waitForWindowNamed("Nuvolar 1.10 Password");
    ASSERT_TRUE(dialog.has_value()) << "\"&Load...\" did not ask for the password";
    ASSERT_TRUE(screen.waitForKeys(*dialog));
    screen.screenshot("general-protection-load");
    screen.type("wrong");
    screen.key("Return");
    const std::optional<Window> denied = screen.waitForNewWindowWithKeys({bar, *dialog});
    ASSERT_TRUE(denied.has_value()) << "no \"Permission denied\"";
    screen.key("Return");
    ASSERT_TRUE(screen.onlyTheBarShows()) << "a file dialog opened after the refusal";

    ASSERT_FALSE(askToExit().has_value());
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(saved("opt", "rem"), "start");
}

// A FIFO, a dangling link and the input itself as outputs of nuvolar-cfg
// are refused with exit code 1 and left as they were.
TEST_F(NothingLost, TheConfigToolWritesOnlyRegularFilesAndNeverItsInput)
{
    const fs::path in = screen.work() / "in.cfg";
    writeText(in, scrambled("[info]\nversion=1.10\n"));
    const std::string before = readText(in);
    ASSERT_EQ(::mkfifo((screen.work() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("missing.cfg", screen.work() / "dangling.cfg");
    const fs::path log = screen.root() / "tool.log";

    EXPECT_EQ(runTool("unscramble " + quoted(in) + " " + quoted(screen.work() / "fifo"), log), 1);
    EXPECT_TRUE(fs::is_fifo(screen.work() / "fifo"));
    EXPECT_EQ(runTool("unscramble " + quoted(in) + " " + quoted(screen.work() / "dangling.cfg"), log), 1);
    EXPECT_TRUE(fs::is_symlink(screen.work() / "dangling.cfg"));
    EXPECT_EQ(runTool("scramble " + quoted(in) + " " + quoted(in), log), 1);
    EXPECT_EQ(readText(in), before);
}

// An edit confirmed in the setup dialog, then the X server dies: the bar
// ends with 1 as Qt ends it, and the edit is in the file.
TEST_F(NothingLost, ALostDisplayKeepsAConfirmedEdit)
{
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nConfirmation=0\n");
    ASSERT_TRUE(screen.startBar());
    const std::optional<Window> setup = screen.openSetup();
    ASSERT_TRUE(setup.has_value()) << "the setup dialog did not open";
    screen.key("alt+p");
    screen.click(setup->x + kConfirmationBoxX, setup->y + kConfirmationBoxY);
    screen.click(setup->x + kCloseButtonX, setup->y + kCloseButtonY);
    // Closed: the click on the box before the close is done with.
    ASSERT_TRUE(screen.onlyTheBarShows()) << "the dialog stayed open";

    screen.stopDisplay();
    EXPECT_EQ(screen.waitForExit(), 1);
    EXPECT_EQ(saved("opt", "Confirmation"), "1") << barLog();
}

// A save that fails at the exit asks; Cancel keeps the bar and the edit,
// Retry saves once it can. After a signal nobody is asked: the edit goes
// to the recovery file, the exit code is 1, and the next start offers it.
TEST_F(NothingLost, AFailedSaveAtTheExitLosesNoEdit)
{
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nrem=start\n");
    ASSERT_TRUE(screen.startBar());
    edit();
    fs::remove(configuration());
    fs::create_directory(configuration());  // a folder where the file belongs: every save fails

    std::optional<Window> box = askToExit();
    ASSERT_TRUE(box.has_value()) << "the failed save was not reported";
    screen.screenshot("failed-save-at-exit");
    screen.key("Escape");  // Cancel
    ASSERT_TRUE(screen.onlyTheBarShows());
    ASSERT_TRUE(screen.barHasCaughtUp());
    EXPECT_TRUE(screen.barRunning()) << "Cancel ended the bar";

    box = askToExit();
    ASSERT_TRUE(box.has_value());
    fs::remove(configuration());
    screen.key("Return");  // Retry, the box's first button
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(saved("opt", "&Screen Saver"), "0");

    ASSERT_TRUE(screen.startBar());
    edit();  // back on
    fs::remove(configuration());
    fs::create_directory(configuration());
    ::kill(screen.barPid(), SIGTERM);
    EXPECT_EQ(screen.waitForExit(), 1);
    EXPECT_TRUE(fs::exists(screen.home() / "state" / "recovery.cfg")) << barLog();

    fs::remove(configuration());
    box = startAndWaitForTheBox();
    ASSERT_TRUE(box.has_value()) << "the next start did not offer the changes";
    screen.screenshot("restore-question");
    screen.key("y");
    ASSERT_TRUE(waitUntil([&] { return screen.barWindow().has_value(); }));
    ASSERT_TRUE(screen.onlyTheBarShows());
    ASSERT_FALSE(askToExit().has_value());
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(saved("opt", "&Screen Saver"), "1");
    EXPECT_FALSE(fs::exists(screen.home() / "state" / "recovery.cfg"));
}

// The folder where copies find each other made open to others: the guard
// refuses it, and the lock beside nuvolar.ini still keeps a second bar off.
TEST_F(NothingLost, ASecondBarEndsWhenTheSocketFolderIsDistrusted)
{
    fs::create_directory(screen.root() / "run" / "nuvolar");
    fs::permissions(screen.root() / "run" / "nuvolar", fs::perms(0755));
    ASSERT_TRUE(screen.startBar());

    ChildProcess second({kBinary}, screen.barEnvironment(), screen.root() / "second.log");
    std::string box;
    waitUntil([&] {
        for (const std::string& id : screen.windows().ofProcess(second.pid())) {
            if (VirtualDisplay::geometry(id).width < kScreenWidth && screen.windows().takesKeys(id)) box = id;
        }
        return !box.empty() || !second.running();
    });
    ASSERT_FALSE(box.empty()) << "the second bar said nothing: " << readText(screen.root() / "second.log");
    screen.screenshot("another-bar-runs");
    screen.key("Return");
    EXPECT_EQ(second.waitForExit(10s), 0);
    EXPECT_NE(readText(screen.root() / "second.log").find("Another Nuvolar is already running on this display."),
              std::string::npos);
    EXPECT_TRUE(screen.barRunning());
}

// The first 60,000 bytes of a 110 KB configuration: refused with a
// message, nothing of it taken, and the exit does not write over it.
TEST_F(NothingLost, ACutConfigurationIsRefused)
{
    std::string plain = "[info]\nversion=1.10\n[menus]\n";
    for (int g = 2; g <= 9; ++g) plain += std::to_string(g) + "=Group " + std::to_string(g) + "\n";
    for (const char* section : {"MI", "CL", "WD"}) {
        plain += std::string("[") + section + "]\n";
        for (int g = 2; g <= 9; ++g) {
            for (int e = 0; e < 30; ++e) {
                plain += "m" + std::to_string(g) + std::to_string(e) + "=" + section + std::string(140, 'x') + "\n";
            }
        }
    }
    screen.writeConfiguration(plain);
    ASSERT_TRUE(screen.startBar());
    edit();
    ASSERT_FALSE(askToExit().has_value());
    ASSERT_EQ(screen.waitForExit(), 0);
    const std::string whole = readText(configuration());
    ASSERT_GT(whole.size(), 100000u);
    const std::string cut = whole.substr(0, 60000);
    writeText(configuration(), cut);

    const std::optional<Window> box = startAndWaitForTheBox();
    ASSERT_TRUE(box.has_value()) << "the cut file loaded without a word";
    screen.screenshot("cut-configuration");
    screen.key("Return");
    ASSERT_TRUE(screen.onlyTheBarShows());
    edit();
    ASSERT_FALSE(askToExit().has_value());
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(readText(configuration()), cut);
}

// A configuration holding the master password's check value, given a
// mode others may read: the bar closes it to them as it loads it.
TEST_F(NothingLost, AFileHoldingTheDigestIsClosedToOthers)
{
    platform::SodiumPasswordHashing hashing;
    config::MasterPassword password(hashing);
    ASSERT_TRUE(password.set("Secret"));
    screen.writeConfiguration("[info]\nversion=1.10\n[Pass]\nPass=" + password.stored() + "\n");
    fs::permissions(configuration(), fs::perms(0644));
    ASSERT_TRUE(screen.startBar());
    EXPECT_TRUE(waitUntil([&] { return modeOf(configuration()) == 0600; })) << std::oct << modeOf(configuration());
    EXPECT_NE(barLog().find("holds the master password's check value"), std::string::npos) << barLog();
}

// nuvolar-cfg changes the running bar's file: it warns; the bar loads the
// change at once, or asks first while it has an edit of its own; its exit
// writes nothing over the change.
TEST_F(NothingLost, AnotherProgramsChangeIsNotOverwritten)
{
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nrem=start\n");
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();
    const fs::path log = screen.root() / "tool.log";

    ASSERT_EQ(runTool("set " + quoted(configuration()) + " opt rem quietly", log), 0);
    EXPECT_NE(readText(log).find("warning: a running Nuvolar uses"), std::string::npos) << readText(log);
    ASSERT_TRUE(screen.barHasCaughtUp());
    EXPECT_TRUE(screen.onlyTheBarShows()) << "asked without an edit of its own";

    edit();
    ASSERT_EQ(runTool("set " + quoted(configuration()) + " opt rem asked", log), 0);
    const std::optional<Window> question = screen.waitForNewWindowWithKeys({bar});
    ASSERT_TRUE(question.has_value()) << "the bar did not notice the change";
    screen.screenshot("changed-by-another-program");
    screen.key("y");
    ASSERT_TRUE(screen.onlyTheBarShows());
    ASSERT_FALSE(askToExit().has_value());
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(saved("opt", "rem"), "asked");
}

// The session manager tells the bar to die without a save-yourself first:
// the bar saves its edit and ends, asking nothing (its own exit would ask
// for the password and its question).
TEST_F(NothingLost, ASessionManagersDieWithoutASaveYourselfKeepsTheEdit)
{
    if (std::string(kSessionManager).empty()) GTEST_SKIP() << "test session manager not built";
    const fs::path requests = screen.root() / "manager-requests.txt";
    const fs::path log = screen.root() / "manager.log";
    ChildProcess manager({kSessionManager, requests.string(), "complete"}, {}, log);
    ASSERT_TRUE(waitUntil([&] { return readText(log).find('\n') != std::string::npos; }));
    const std::string ready = readText(log).substr(0, readText(log).find('\n'));
    ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
    screen.extraEnvironment["SESSION_MANAGER"] = ready.substr(6);

    platform::SodiumPasswordHashing hashing;
    config::MasterPassword password(hashing);
    ASSERT_TRUE(password.set("Secret"));
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nConfirmation=1\nApply to Exit Nuvolar=1\n[Pass]\nPass=" +
                              password.stored() + "\n");
    ASSERT_TRUE(screen.startBar());
    edit();
    ::kill(manager.pid(), SIGUSR1);
    EXPECT_EQ(screen.waitForExit(), 0) << readText(requests);
    EXPECT_NE(readText(requests).find("die unasked"), std::string::npos) << readText(requests);
    EXPECT_EQ(saved("opt", "&Screen Saver"), "0");
}

// A configuration that is a link into a folder of dotfiles stays a link;
// the file it names holds the bar's save.
TEST_F(NothingLost, ALinkedConfigurationStaysALink)
{
    fs::create_directories(screen.root() / "dotfiles");
    writeText(screen.root() / "dotfiles" / "nuvolar.cfg", scrambled("[info]\nversion=1.10\n[opt]\nrem=start\n"));
    fs::create_symlink("../dotfiles/nuvolar.cfg", configuration());
    ASSERT_TRUE(screen.startBar());
    edit();
    ASSERT_FALSE(askToExit().has_value());
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_TRUE(fs::is_symlink(configuration()));
    EXPECT_EQ(saved("opt", "&Screen Saver"), "0");
    EXPECT_EQ(saved("opt", "rem"), "start");
}

}  // namespace
}  // namespace nuvolar::e2e
