/*
 * Runs the bar's first showing, the launcher wrapper and the configuration host against a fake
 * platform and checks what they leave behind. FirstShowingTest lets the real ConfigFile and
 * ProgramSettings work on files in the fake Windows directory, while the recording launcher and
 * the splash's two callbacks write into one shared list, so that a test can compare their order.
 * Files a start should find must be written before runFirstShowing is called. ConfigHostTest goes
 * without files: it calls BarConfigHost directly and then looks at the widgets, the recorded
 * prompts and the recorded launches.
 */
#include "BarFormFixture.h"

#include "app/commands/BarConfigHost.h"
#include "app/startup/FirstShowing.h"
#include "app/commands/PreparedLauncher.h"
#include "app/splash/SplashWindow.h"
#include "config/ConfigFile.h"
#include "config/ProgramSettings.h"
#include "config/Scrambler.h"
#include "dialogs/RecordingLauncher.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#include <fstream>
#include <sys/stat.h>

namespace nuvolar::app::testing {
namespace {

// The first showing with the real configuration code on the fake
// platform's Windows directory. `events` tells what happened in order:
// launches, the splash's status and its end.
class FirstShowingTest : public BarFormFixture {
protected:
    FirstShowingTest()
    {
        // The launch being reported is read from calls.back(), so the recorder has to store a call
        // before it invokes onLaunch.
        launcher.onLaunch = [this] { events.push_back("launch " + launcher.calls.back().commandLine); };
    }

    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the code under test opens the file.
    void writeWinIni(const std::string& text) { std::ofstream(fake.files.winIni()) << text; }

    // The default configuration beside the program, holding one StartUp entry.
    void writeConfigurationWithStartUp(const std::string& commandLine)
    {
        // The entry goes through the live state because saving the state is what produces the
        // file.
        state.menu.setEntry(1, 0, config::MenuEntry{"Clock", true, commandLine, "", false, false});
        state.configChanged = true;
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without a usable file.
        ASSERT_FALSE(configFile.save(fake.files.defaultConfigFile()).failed());
        // With the entry gone from memory, a later launch of it can only come from loading the
        // file.
        state.menu.clearEntry(1, 0);
    }

    // Each call builds a new FirstShowing on the same bar, state and files, so a test may start
    // several times in a row. The event list, the launch list and the nothingLoaded count are not
    // reset between calls.
    void runFirstShowing(QStringList parameters = {})
    {
        // The second callback marks the splash's end in the same list as the launches, which is
        // how tests tell what starts before the splash goes and what starts after it.
        FirstShowing::Splash splash{[this](const char* status) { events.push_back(std::string("status ") + status); },
                                    [this] { events.push_back("splash destroyed"); }};
        FirstShowing showing(bar, prompts, state, settings, fake.files, launcher, std::move(splash),
                             std::move(parameters));
        // The handler has to be registered before run, which is the call that may invoke it.
        showing.whenNothingLoaded([this] { ++nothingLoaded; });
        showing.run();
    }

    // The order of these members matters: host takes the launcher, configFile takes the host and
    // settings takes configFile, and members are constructed in the order of their declaration.
    dialogs::testing::RecordingLauncher launcher;
    BarConfigHost host{bar, prompts, fake.desktop, launcher};
    config::ConfigFile configFile{state, host, fake.desktop, fake.files, "Nuvolar 1.10"};
    config::ProgramSettings settings{state, configFile, fake.desktop, fake.files};
    std::vector<std::string> events;
    int nothingLoaded = 0;
};

TEST_F(FirstShowingTest, AsTheShellWinIniProgramsStartBeforeTheConfiguration)
{
    // The spaces around calc.exe must not become part of its name. The names of the load line are
    // launched first, then those of the run line, so the expected order is clock, notepad, calc.
    writeWinIni("[windows]\nload=clock.exe notepad.exe\nrun=  calc.exe  \n");
    writeConfigurationWithStartUp("startup.exe");
    state.runsAsShell = true;
    runFirstShowing();
    EXPECT_EQ(events,
              (std::vector<std::string>{"launch clock.exe", "launch notepad.exe", "launch calc.exe",
                                        "status Loading configuration...", "launch startup.exe", "splash destroyed"}));
    // The loop covers the StartUp entry as well as the three WIN.INI programs; it was stored with
    // an empty directory and without the minimized flag, so the same expectations hold for it.
    for (const auto& call : launcher.calls) {
        EXPECT_EQ(call.workingDirectory, "");
        EXPECT_FALSE(call.runMinimized);
        EXPECT_FALSE(call.search);
    }
}

TEST_F(FirstShowingTest, NotTheShellWinIniProgramsAreLeftToTheSession)
{
    // The same kind of load line as in the shell test, but runsAsShell is not set here, so neither
    // name may be launched.
    writeWinIni("[windows]\nload=clock.exe notepad.exe\n");
    runFirstShowing();
    EXPECT_EQ(events, (std::vector<std::string>{"status Loading configuration...", "splash destroyed"}));
}

TEST_F(FirstShowingTest, ParametersStartAfterTheConfigurationWhenTheOptionIsOn)
{
    writeConfigurationWithStartUp("startup.exe");
    // The option is left as the fixture has it, so this also pins that it is on unless switched
    // off. Parameters wait until the splash is gone, while the StartUp entry starts under it.
    runFirstShowing({"first.txt", "second.exe"});
    EXPECT_EQ(events, (std::vector<std::string>{"status Loading configuration...", "launch startup.exe",
                                                "splash destroyed", "launch first.txt", "launch second.exe"}));
}

TEST_F(FirstShowingTest, ParametersStopAtTheFirstEmptyOne)
{
    // An empty parameter ends the list instead of being skipped: "one" is launched and "three" is
    // not. No configuration is written, so no StartUp entry adds to the count.
    runFirstShowing({"one", "", "three"});
    EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(FirstShowingTest, ParametersStayUnlaunchedWithTheOptionOff)
{
    setOption(config::Option::RunParameters, false);
    runFirstShowing({"first.txt", "second.exe"});
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(FirstShowingTest, AfterwardsTheBarIsKeptShownAndTheClockRuns)
{
    runFirstShowing();
    EXPECT_TRUE(bar.keepsShown());
    EXPECT_TRUE(clockTimer()->isActive());
    // No file was written, yet the default path becomes the current file. A failed load differs
    // here: it leaves the path empty.
    EXPECT_EQ(state.currentConfigFile, fake.files.defaultConfigFile());
    clockTimer()->stop();
}

// A start-up load that fails says so as the Load command does; the bar
// then starts as a new bar, with no current file to save into.
TEST_F(FirstShowingTest, AFailedStartUpLoadIsReportedAsTheLoadCommandReportsIt)
{
    // The section and version are well formed, so the colour name is what makes the load fail, and
    // the message must quote it.
    std::string plain = "[info]\nversion=1.10\n[opt]\ncolor=clNoSuchColour\n";
    // The buffer is scrambled in place, so from here on the variable holds the scrambled bytes;
    // binary mode writes them out unchanged.
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    std::ofstream(fake.files.defaultConfigFile(), std::ios::binary) << plain;
    runFirstShowing();
    clockTimer()->stop();
    EXPECT_EQ(prompts.messageTexts(), std::vector<std::string>{"'clNoSuchColour' is not a valid colour value"});
    EXPECT_EQ(state.currentConfigFile, "");
    EXPECT_TRUE(bar.keepsShown());

    // Without this the message of the first start would be counted with that of the second.
    prompts.messages.clear();
    // mkfifo fails when the path already exists, so the earlier file has to go first.
    std::filesystem::remove(fake.files.defaultConfigFile());
    // Opening a FIFO for reading normally blocks until somebody writes to it. The start must
    // therefore reject the path by its file type, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fake.files.defaultConfigFile().c_str(), 0600), 0);
    runFirstShowing();
    clockTimer()->stop();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].helpContext, 24);
    EXPECT_NE(prompts.messages[0].text.find(fake.files.defaultConfigFile() + ": not a regular file"),
              std::string::npos);
}

// Only a start that finds no configuration at all keeps the new bar, whose
// menu the first start then fills; a file that is there, loaded or not,
// has the say.
TEST_F(FirstShowingTest, OnlyAStartWithNothingToLoadKeepsTheNewBar)
{
    // The count runs through all three starts: the first finds no file and raises it to 1, and the
    // next two must leave it there.
    runFirstShowing();
    clockTimer()->stop();
    EXPECT_EQ(nothingLoaded, 1);

    writeConfigurationWithStartUp("startup.exe");
    runFirstShowing();
    clockTimer()->stop();
    EXPECT_EQ(nothingLoaded, 1) << "a configuration was loaded";

    std::string plain = "[info]\nversion=1.10\n[opt]\ncolor=clNoSuchColour\n";
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    // This replaces the good configuration of the second start, so the third one finds a file that
    // is present but cannot be loaded.
    std::ofstream(fake.files.defaultConfigFile(), std::ios::binary) << plain;
    runFirstShowing();
    clockTimer()->stop();
    EXPECT_EQ(nothingLoaded, 1) << "a configuration that did not load is still the user's";
}

TEST(WinIniLine, NamesAreCutAtSingleSpaces)
{
    EXPECT_EQ(FirstShowing::programNames("clock.exe notepad.exe"),
              (std::vector<std::string>{"clock.exe", "notepad.exe"}));
    EXPECT_EQ(FirstShowing::programNames("   calc.exe   "), std::vector<std::string>{"calc.exe"});
    // Cutting at each single space leaves an empty piece between the two names; such pieces are
    // dropped, as are those from leading and trailing spaces.
    EXPECT_EQ(FirstShowing::programNames("a.exe  b.exe"), (std::vector<std::string>{"a.exe", "b.exe"}));
    EXPECT_TRUE(FirstShowing::programNames("").empty());
    EXPECT_TRUE(FirstShowing::programNames("    ").empty());
}

// WIN.INI's stand-ins are found before the first launch, whenever that is,
// and only once.
TEST(PreparedLauncher, PreparesOnceBeforeTheFirstLaunch)
{
    dialogs::testing::RecordingLauncher inner;
    std::vector<std::string> order;
    inner.onLaunch = [&] { order.push_back("launch " + inner.calls.back().commandLine); };
    PreparedLauncher launcher(inner, [&] { order.push_back("prepare"); });
    // Construction alone prepares nothing; the first launch does.
    EXPECT_FALSE(launcher.prepared());
    launcher.launch("one", "/tmp", true, true);
    launcher.launch("two", "", false, false);
    // The launch of "one" has already prepared, so this call must add no second "prepare" to the
    // order.
    launcher.prepareNow();
    EXPECT_TRUE(launcher.prepared());
    EXPECT_EQ(order, (std::vector<std::string>{"prepare", "launch one", "launch two"}));
    ASSERT_EQ(inner.calls.size(), 2u);
    // The wrapper hands the arguments on unchanged. The first launch is the one checked because it
    // takes the path through the preparation.
    EXPECT_EQ(inner.calls[0].workingDirectory, "/tmp");
    EXPECT_TRUE(inner.calls[0].runMinimized);
    EXPECT_TRUE(inner.calls[0].search);
}

TEST(PreparedLauncher, PreparingEarlyLeavesNothingForTheFirstLaunch)
{
    dialogs::testing::RecordingLauncher inner;
    int prepared = 0;
    PreparedLauncher launcher(inner, [&] { ++prepared; });
    launcher.prepareNow();
    launcher.prepareNow();
    launcher.launch("one", "", false, false);
    EXPECT_EQ(prepared, 1);
}

// The configuration host puts what a load asks for on the bar.
class ConfigHostTest : public BarFormFixture {
protected:
    // Declared before host, which takes it in its constructor.
    dialogs::testing::RecordingLauncher launcher;
    BarConfigHost host{bar, prompts, fake.desktop, launcher};
};

TEST_F(ConfigHostTest, MessagesBeepFirstAndKeepTheirButtonsAndContext)
{
    prompts.messageAnswers.push_back(components::Answer::No);
    // The buttons are given in the configuration's own flags and must arrive as the matching flags
    // of the components. The line breaks around the text have to survive too.
    const config::HostMessage question{config::HostMessageKind::Confirmation, "\nSave?\n",
                                       config::kHostYes | config::kHostNo | config::kHostCancel | config::kHostHelp, 8,
                                       platform::Beep::Question};
    EXPECT_EQ(host.showMessage(question), config::HostAnswer::No);
    EXPECT_EQ(fake.desktop.beeps(), std::vector<platform::Beep>{platform::Beep::Question});
    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& shown = prompts.messages[0];
    EXPECT_EQ(shown.kind, components::MessageKind::Confirmation);
    EXPECT_EQ(shown.text, "\nSave?\n");
    EXPECT_EQ(shown.buttons, components::kYes | components::kNo | components::kCancel | components::kHelp);
    EXPECT_EQ(shown.helpContext, 8);
}

TEST_F(ConfigHostTest, FileDialogsAskForTheRightKindOfFile)
{
    config::ConfigFileDialog load;
    load.title = "Load Config";
    load.fileName = "/home/u/a.cfg";
    load.helpContext = 24;
    load.fileMustExist = true;
    prompts.openFileAnswers.push_back(std::string("/home/u/b.cfg"));
    EXPECT_EQ(host.chooseConfigFile(load), std::string("/home/u/b.cfg"));
    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    EXPECT_EQ(prompts.openFileCalls[0].title, "Load Config");
    EXPECT_EQ(prompts.openFileCalls[0].fileName, "/home/u/a.cfg");
    // The request does not name an extension; the host supplies it.
    EXPECT_EQ(prompts.openFileCalls[0].defaultExtension, "CFG");
    EXPECT_EQ(prompts.openFileCalls[0].helpContext, 24);
    EXPECT_TRUE(prompts.openFileCalls[0].fileMustExist);

    config::ConfigFileDialog save;
    save.save = true;
    save.confirmOverwrite = true;
    // No answer is queued, which stands for a cancelled dialog and comes back as an empty
    // optional. The save flag alone sends the request to the save dialog instead of the open one.
    EXPECT_EQ(host.chooseConfigFile(save), std::nullopt);
    ASSERT_EQ(prompts.saveFileCalls.size(), 1u);
    EXPECT_TRUE(prompts.saveFileCalls[0].confirmOverwrite);
}

TEST_F(ConfigHostTest, LoadedValuesShowOnTheBar)
{
    host.applyReminder("Dentist at 3", config::colors::clRed);
    EXPECT_EQ(bar.reminderCaption(), "Dentist at 3");
    host.applyFont({"Arial", 10, false, true, false, false});
    EXPECT_TRUE(reminderPanel()->font().italic());
    fake.desktop.setScreenSize({640, 400});
    host.layOutBar(400);
    EXPECT_EQ(bar.referenceHeight(), 400);
    // A top edge at 373 leaves 27 of the 400 rows for the bar.
    EXPECT_EQ(bar.y(), 373);
    host.setBarEnabled(false);
    EXPECT_FALSE(bar.isEnabled());
    host.setBarEnabled(true);
    EXPECT_TRUE(bar.isEnabled());
}

TEST_F(ConfigHostTest, ALoadWithoutAReminderLeavesThePanelInItsNormalColour)
{
    // Taken before anything recolours the panel, as the reference for the checks below.
    const QColor normal = reminderPanel()->palette().color(QPalette::Window);
    // One colour differs from the yellow passed to applyReminder and one equals it, so the reset
    // must not depend on comparing the two.
    for (const std::uint32_t before : {config::colors::clAqua, config::colors::clYellow}) {
        bar.setReminderCaption("Opening xterm");
        bar.setReminderColors(before, config::colors::clBlack);
        // Makes sure the panel really left its normal colour; otherwise the checks after the reset
        // would prove nothing.
        ASSERT_NE(reminderPanel()->palette().color(QPalette::Window), normal);
        host.applyReminder("", config::colors::clYellow);
        EXPECT_EQ(bar.reminderCaption(), "");
        EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), normal);
        bar.tick();  // the flash leaves a panel without a caption alone
        EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), normal);
    }
}

TEST_F(ConfigHostTest, MarksAndLogonPasswordGoToTheirOwners)
{
    EXPECT_FALSE(host.runLogonPasswordGate());  // nobody to ask: refused
    std::vector<std::string> heard;
    host.hooks().logonPasswordGate = [&] {
        heard.push_back("gate");
        return true;
    };
    host.hooks().alarmMark = [&](bool on) { heard.push_back(on ? "alarm on" : "alarm off"); };
    host.hooks().desktopMarks = [&](bool saver, bool swapped) {
        heard.push_back(std::string(saver ? "saver" : "no saver") + (swapped ? " swapped" : " plain"));
    };
    EXPECT_TRUE(host.runLogonPasswordGate());
    host.applyAlarmMark(true);
    // The first flag is the saver and the second the swap, so false and true must be heard as "no
    // saver swapped".
    host.applyDesktopMarks(false, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"gate", "alarm on", "no saver swapped"}));
}

TEST_F(ConfigHostTest, StartUpEntriesLaunchAsMenuEntriesDo)
{
    host.launchStartupEntry("clock.exe", "/tmp", true);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "clock.exe");
    EXPECT_EQ(launcher.calls[0].workingDirectory, "/tmp");
    EXPECT_TRUE(launcher.calls[0].runMinimized);
    // The host's call has no search argument; the host itself chooses false for a start-up entry.
    EXPECT_FALSE(launcher.calls[0].search);
}

TEST_F(ConfigHostTest, ProgressAndBusyCursorReachTheBar)
{
    host.setBusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. The second request must not push another one, or the
    // single release below would leave the wait cursor in place.
    host.setBusyCursor(true);
    host.setBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    host.showProgress(true, 64);
    EXPECT_TRUE(reminderPanel()->isHidden());
    host.showProgress(false, 0);
    // isHidden tells the panel's own state, whereas isVisible would also depend on whether the bar
    // itself is shown.
    EXPECT_FALSE(reminderPanel()->isHidden());
}

}  // namespace
}  // namespace nuvolar::app::testing
