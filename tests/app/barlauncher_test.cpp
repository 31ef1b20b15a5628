/*
 * Launches programs through a BarLauncher wired to fakes and checks what the bar, the launch
 * service and the user each see, and in which order. One FakeBarWindow is shared by thin wrappers
 * around the launch service, the desktop and the prompts, which append their calls to the bar's
 * own log, so a single list holds window changes, starts, beeps and messages in sequence. Launch
 * results are scripted before the launch, queued for one call or set as the default, and the
 * requests are read back from the inner fake. The fixture lives for a whole test, so loops clear
 * the records they read between rounds. A derived fixture covers installed applications and their
 * startup feedback.
 */
#include "app/commands/BarLauncher.h"
#include "config/ColorValue.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeStartupFeedback.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include "fakes/widgets/FakeBarWindow.h"
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nuvolar::app {
namespace {

using config::colors::clAqua;
using config::colors::clBlack;
using config::colors::clBtnFace;
using fakes::FakeBarWindow;

// The platform's launch service, writing each call into the bar's log and
// remembering what the reminder panel showed at that moment.
class LoggingLauncher : public platform::Launcher {
public:
    LoggingLauncher(fakes::FakeLauncher& inner, FakeBarWindow& bar) : inner_(inner), bar_(bar) {}

    // The three lists grow together, one entry for each call, so index 1 describes the retry of a
    // search. The class doesn't clear them; a test that launches again either clears them or
    // counts on.
    std::vector<FakeBarWindow::ReminderPaint> panelDuringCall;
    std::vector<bool> busyDuringCall;
    std::vector<bool> feedbackHeldDuringCall;

    platform::LaunchResult shellExecute(const platform::LaunchRequest& request) override
    {
        // The log entry and the snapshots are taken before the inner call, so they show the state
        // at the moment of the start and nothing the launcher does after the call returns.
        bar_.log.push_back("shellExecute " + request.program);
        panelDuringCall.push_back({bar_.caption, bar_.background, bar_.textColor});
        busyDuringCall.push_back(bar_.busy);
        feedbackHeldDuringCall.push_back(bar_.feedbackHeld);
        // The inner fake keeps the request and supplies the scripted result, which goes back
        // unaltered.
        return inner_.shellExecute(request);
    }

private:
    fakes::FakeLauncher& inner_;
    FakeBarWindow& bar_;
};

// Adds beeps to the bar's log so that a test can place them before or after the message.
class LoggingDesktop : public fakes::FakeDesktop {
public:
    explicit LoggingDesktop(FakeBarWindow& bar) : bar_(bar) {}
    void beep(platform::Beep kind) override
    {
        // Just the Hand beep gets a name of its own; another kind becomes "beep other", so a wrong
        // beep fails a comparison of the log.
        bar_.log.push_back(kind == platform::Beep::Hand ? "beep hand" : "beep other");
        // Passed on to the base so that beeps() still lists the kinds.
        FakeDesktop::beep(kind);
    }

private:
    FakeBarWindow& bar_;
};

// Logs each message box and notes the caption behind it, while the answers still come from the
// script.
class LoggingPrompts : public fakes::ScriptedPrompts {
public:
    explicit LoggingPrompts(FakeBarWindow& bar) : bar_(bar) {}
    std::vector<std::string> panelDuringMessage;

    components::Answer message(const components::Message& shown) override
    {
        // Written before the scripted answer is fetched, so whatever the launcher does once the
        // user has answered comes later in the log than "message".
        bar_.log.push_back("message");
        panelDuringMessage.push_back(bar_.caption);
        return ScriptedPrompts::message(shown);
    }

private:
    FakeBarWindow& bar_;
};

class BarLauncherTest : public ::testing::Test {
protected:
    // For tests that expect exactly one start since the last clearRecord(). ASSERT_EQ needs a void
    // function, so the count is an EXPECT_EQ, and front() needs at least one recorded request:
    // launch first, then call this.
    const platform::LaunchRequest& onlyRequest() const
    {
        EXPECT_EQ(platformLauncher.requests().size(), 1u);
        return platformLauncher.requests().front();
    }

    // The order of declaration matters. The wrappers keep references to the bar and the platform
    // launcher, and the launcher under test takes all of its five collaborators, so each must be
    // constructed before its users and destroyed after them.
    FakeBarWindow bar;
    fakes::FakeLauncher platformLauncher;
    LoggingLauncher loggingLauncher{platformLauncher, bar};
    LoggingDesktop desktop{bar};
    LoggingPrompts prompts{bar};
    fakes::FakeStartupFeedback feedback;
    BarLauncher launcher{bar, loggingLauncher, desktop, prompts, feedback};
};

TEST_F(BarLauncherTest, ASuccessfulStartShowsItsStatusThenPutsThePanelBack)
{
    // A caption of its own makes the restoration visible. Assigning the field directly writes no
    // log entry, so the expected log starts with the launch itself.
    bar.caption = "Dentist at 4";
    launcher.launch("CALC.EXE", "", false, false);

    // The status is painted before the start, since nothing could repaint it while the call
    // blocks. The program keeps its capitals in the request and loses them just in the caption.
    // The cursor goes back to normal before the old caption and colours return.
    EXPECT_EQ(bar.log, (std::vector<std::string>{"cursor busy", "caption Opening calc.exe", "colors clAqua clBlack",
                                                 "paint", "slideIn", "shellExecute CALC.EXE", "cursor normal",
                                                 "caption Dentist at 4", "colors clBtnFace clBlack"}));
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(loggingLauncher.panelDuringCall.size(), 1u);
    EXPECT_EQ(loggingLauncher.panelDuringCall[0].caption, "Opening calc.exe");
    EXPECT_EQ(loggingLauncher.panelDuringCall[0].background, clAqua);
    EXPECT_EQ(loggingLauncher.panelDuringCall[0].text, clBlack);
    EXPECT_TRUE(loggingLauncher.busyDuringCall[0]) << "the hourglass stays until the call returns";
    EXPECT_EQ(bar.caption, "Dentist at 4");
    EXPECT_EQ(bar.background, clBtnFace);
    EXPECT_EQ(bar.textColor, clBlack);
    EXPECT_FALSE(bar.busy);
    EXPECT_EQ(launcher.launchCount(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(desktop.beeps().empty());
}

// The program starts before the bar shows its feedback, which it shows as
// soon as the call returns; the search's second try goes out with its
// status already on the screen.
TEST_F(BarLauncherTest, TheFeedbackIsHeldWhileTheProgramStarts)
{
    launcher.launch("CALC.EXE", "", false, false);
    EXPECT_EQ(loggingLauncher.feedbackHeldDuringCall, std::vector<bool>{true});
    EXPECT_FALSE(bar.feedbackHeld);

    // Drops the entry of the first launch, so the list compared below holds just the two attempts
    // of the search.
    loggingLauncher.feedbackHeldDuringCall.clear();
    // The queued failure is used up by the first attempt; the second one gets the default result,
    // a success.
    platformLauncher.queueResult(platform::launch_error::kPathNotFound);
    launcher.launch("C:\\NOWHERE\\calc.exe", "", false, true);
    // Held during the first attempt, already released during the retry.
    EXPECT_EQ(loggingLauncher.feedbackHeldDuringCall, (std::vector<bool>{true, false}));
    EXPECT_FALSE(bar.feedbackHeld);
}

TEST_F(BarLauncherTest, OnlyTheLettersAToZAreMadeSmallInTheStatus)
{
    // The umlaut tells plain A to Z lowering from a Unicode-aware one, which would turn the
    // capital into a small letter as well. The second word shows that the status is built from the
    // whole command line, not from the program alone.
    launcher.launch("ÄRGER.EXE C:\\AUTOEXEC.BAT", "", false, false);
    ASSERT_EQ(bar.paints.size(), 1u);
    EXPECT_EQ(bar.paints[0].caption, "Opening Ärger.exe c:\\autoexec.bat");
}

TEST_F(BarLauncherTest, TheCommandLineIsSplitAtItsFirstSpace)
{
    struct Case {
        const char* commandLine;
        const char* program;
        const char* parameters;
    };
    // Exactly one space is taken as the separator: "xterm  -e  top" keeps its second space as the
    // first character of the parameters. Quotes and backslashes pass through uninterpreted, and a
    // trailing space gives empty parameters.
    const Case cases[] = {
        {"notepad c:\\autoexec.bat", "notepad", "c:\\autoexec.bat"},
        {"CALC.EXE", "CALC.EXE", ""},
        {"xterm  -e  top", "xterm", " -e  top"},
        {"/usr/bin/printf %s\\n \"a b\"", "/usr/bin/printf", "%s\\n \"a b\""},
        {"trailing ", "trailing", ""},
    };
    for (const Case& c : cases) {
        // Without this the requests of earlier rounds would add up and onlyRequest() would fail
        // from the second case on.
        platformLauncher.clearRecord();
        launcher.launch(c.commandLine, "", false, false);
        EXPECT_EQ(onlyRequest().program, c.program) << c.commandLine;
        EXPECT_EQ(onlyRequest().parameters, c.parameters) << c.commandLine;
    }
}

TEST_F(BarLauncherTest, ParametersAreCutTo255Characters)
{
    // The limit counts the parameters alone. If the whole line were cut to 255, "prog " would use
    // 5 of them and only 250 letters would be left.
    launcher.launch("prog " + std::string(300, 'p'), "", false, false);
    EXPECT_EQ(onlyRequest().parameters, std::string(255, 'p'));
}

TEST_F(BarLauncherTest, RunMinimizedChoosesTheShowMode)
{
    // The third argument is the minimized flag; the search flag behind it stays off, so each
    // launch makes one request.
    launcher.launch("a", "", true, false);
    launcher.launch("b", "", false, false);
    ASSERT_EQ(platformLauncher.requests().size(), 2u);
    EXPECT_EQ(platformLauncher.requests()[0].show, platform::ShowMode::Minimized);
    EXPECT_EQ(platformLauncher.requests()[1].show, platform::ShowMode::Normal);
}

TEST_F(BarLauncherTest, OneTrailingSeparatorLeavesTheWorkingDirectory)
{
    struct Case {
        const char* given;
        const char* passed;
    };
    // One separator goes, not a run of them: "/srv//" becomes "/srv/". A lone "/" stays, as
    // removing it would leave no directory in place of the root, while a lone backslash does
    // become empty.
    const Case cases[] = {
        {"C:\\WINDOWS\\", "C:\\WINDOWS"},
        {"C:\\", "C:"},
        {"/home/user/", "/home/user"},
        {"/home/user", "/home/user"},
        {"/srv//", "/srv/"},
        {"\\", ""},
        {"/", "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        platformLauncher.clearRecord();
        launcher.launch("prog", c.given, false, false);
        // The quotes in the trace keep the empty case visible.
        EXPECT_EQ(onlyRequest().directory, c.passed) << "'" << c.given << "'";
    }
}

// The message names what failed, by the name the command line gave it,
// and the system's own reason; the classic codes underneath only choose the
// verb.
TEST_F(BarLauncherTest, EachFailureNamesWhatFailedAndTheSystemsReason)
{
    using Failed = platform::LaunchResult::Failed;
    struct Case {
        platform::LaunchResult result;
        std::string text;
    };
    // Codes 2 and 3 give "Cannot find", 5, 8 and 11 give "Cannot start", and 31 gives "Cannot
    // open", unless the program that opens the file is what failed: then 31 reads "Cannot start".
    // A result without a reason drops the colon too. In the last case the part before the reason
    // takes 22 characters, so 233 of the 300 letters fit into 255.
    const Case cases[] = {
        {{2, "No such file or directory"}, "Cannot find \"pbrush\": No such file or directory"},
        {{3, "Not a directory"}, "Cannot find \"pbrush\": Not a directory"},
        {{5, "Permission denied"}, "Cannot start \"pbrush\": Permission denied"},
        {{11, "Exec format error"}, "Cannot start \"pbrush\": Exec format error"},
        {{8, "Cannot allocate memory"}, "Cannot start \"pbrush\": Cannot allocate memory"},
        {{31, "No application is set to open this type of file"},
         "Cannot open \"pbrush\": No application is set to open this type of file"},
        {{3, "No such file or directory", Failed::Directory, "/srv/gone"},
         "Cannot find the working directory \"/srv/gone\": No such file or directory"},
        {{2, "No such file or directory", Failed::OpeningProgram, "mousepad"},
         "Cannot find \"mousepad\", which opens \"pbrush\": No such file or directory"},
        {{31, "Exec format error", Failed::OpeningProgram, "notes.txt"},
         "Cannot start \"notes.txt\", which opens \"pbrush\": Exec format error"},
        {{2}, "Cannot find \"pbrush\""},
        {{2, std::string(300, 'r')}, ("Cannot find \"pbrush\": " + std::string(300, 'r')).substr(0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Just the messages are cleared; the beeps go on adding up for the total after the loop.
        prompts.messages.clear();
        platformLauncher.setDefaultResult(c.result);
        // The extra parameter must not show up in the text, which names the program alone.
        launcher.launch("pbrush --new", "", false, false);
        ASSERT_EQ(prompts.messages.size(), 1u);
        const components::Message& shown = prompts.messages[0];
        // The line breaks are put around the text after it is cut, so the longest message shown
        // has 257 characters.
        EXPECT_EQ(shown.text, "\n" + c.text + "\n");
        EXPECT_EQ(shown.kind, components::MessageKind::Error);
        EXPECT_EQ(shown.buttons, components::kOk | components::kHelp);
        EXPECT_EQ(shown.helpContext, 7);
    }
    EXPECT_EQ(launcher.launchCount(), 0u);
    // One Hand beep for each case, as the list was never cleared.
    EXPECT_EQ(desktop.beeps(), std::vector<platform::Beep>(std::size(cases), platform::Beep::Hand));
}

TEST_F(BarLauncherTest, AMissingProgramIsExplainedAfterABeepAndCountsNothing)
{
    bar.caption = "Dentist at 4";
    platformLauncher.setDefaultResult(platform::launch_error::kFileNotFound);
    launcher.launch("MISSING.EXE", "", false, false);

    // Compared with a success, a second slideIn, the beep and the message come between "cursor
    // normal" and the restored caption. The panel is put back last, once the user has answered.
    EXPECT_EQ(bar.log,
              (std::vector<std::string>{"cursor busy", "caption Opening missing.exe", "colors clAqua clBlack", "paint",
                                        "slideIn", "shellExecute MISSING.EXE", "cursor normal", "slideIn", "beep hand",
                                        "message", "caption Dentist at 4", "colors clBtnFace clBlack"}));
    // The message keeps the spelling of the command line, unlike the lower-case status. With no
    // reason in the result, the text ends after the name.
    EXPECT_EQ(prompts.messageTexts(), (std::vector<std::string>{"\nCannot find \"MISSING.EXE\"\n"}));
    EXPECT_EQ(prompts.panelDuringMessage, (std::vector<std::string>{"Opening missing.exe"}))
        << "the status stays while the message is open";
    EXPECT_EQ(launcher.launchCount(), 0u);

    // The same launcher goes on after a failure, and its count moves from 0 to 1.
    platformLauncher.setDefaultResult(fakes::FakeLauncher::kDefaultSuccess);
    launcher.launch("THERE.EXE", "", false, false);
    EXPECT_EQ(launcher.launchCount(), 1u);
}

TEST_F(BarLauncherTest, TheSearchRetriesWithTheBareFileName)
{
    // Just the first attempt fails; the retry falls back to the default success.
    platformLauncher.queueResult(platform::launch_error::kPathNotFound);
    launcher.launch("C:\\NOWHERE\\calc.exe /x", "/tmp/", true, true);

    ASSERT_EQ(platformLauncher.requests().size(), 2u);
    const platform::LaunchRequest& retry = platformLauncher.requests()[1];
    // The retry changes the program alone. Parameters, show mode and the directory, already
    // without its trailing separator, are those of the first attempt.
    EXPECT_EQ(retry.program, "calc.exe");
    EXPECT_EQ(retry.parameters, "/x");
    EXPECT_EQ(retry.directory, "/tmp");
    EXPECT_EQ(retry.show, platform::ShowMode::Minimized);
    ASSERT_EQ(loggingLauncher.panelDuringCall.size(), 2u);
    // The search status shows the file name in capitals, though the request carries it as typed.
    EXPECT_EQ(loggingLauncher.panelDuringCall[1].caption, "Searching for CALC.EXE...");
    EXPECT_EQ(bar.paints.back().caption, "Searching for CALC.EXE...") << "painted before the second try";
    EXPECT_TRUE(prompts.messages.empty()) << "only the second attempt counts";
    EXPECT_EQ(launcher.launchCount(), 1u);
}

TEST_F(BarLauncherTest, TheFileNamePartFollowsTheLastSeparatorOfAnyKind)
{
    struct Case {
        const char* program;
        const char* bare;
    };
    // Slash, backslash and colon each count as a separator, hence "C:CALC.EXE" becomes "CALC.EXE".
    // A name without one is tried a second time unchanged.
    const Case cases[] = {{"/usr/local/bin/xcalc", "xcalc"},
                          {"C:CALC.EXE", "CALC.EXE"},
                          {"D:\\GAMES\\SOL.EXE", "SOL.EXE"},
                          {"plain", "plain"}};
    for (const Case& c : cases) {
        platformLauncher.clearRecord();
        platformLauncher.queueResult(platform::launch_error::kFileNotFound);
        launcher.launch(c.program, "", false, true);
        // Stops the test before request 1 is read if there was no retry.
        ASSERT_EQ(platformLauncher.requests().size(), 2u) << c.program;
        EXPECT_EQ(platformLauncher.requests()[1].program, c.bare);
    }
}

TEST_F(BarLauncherTest, WithTheSearchOnlyTheSecondFailureIsReported)
{
    // Queued results are used in order: the path failure for the full path, the invalid executable
    // for the bare name.
    platformLauncher.queueResult(platform::launch_error::kPathNotFound);
    platformLauncher.queueResult({platform::launch_error::kInvalidExecutable, "Exec format error"});
    launcher.launch("C:\\NOWHERE\\calc.exe", "", false, true);
    EXPECT_EQ(prompts.messageTexts(),
              (std::vector<std::string>{"\nCannot start \"calc.exe\": Exec format error\n"}))
        << "the message names what the second attempt looked for";
    EXPECT_EQ(launcher.launchCount(), 0u);
}

TEST_F(BarLauncherTest, WithoutTheSearchThereIsNoSecondTry)
{
    platformLauncher.queueResult(platform::launch_error::kFileNotFound);
    launcher.launch("C:\\NOWHERE\\calc.exe", "", false, false);
    EXPECT_EQ(platformLauncher.requests().size(), 1u);

    // The queued failure was used up above, so this launch succeeds at once even though the search
    // is on.
    platformLauncher.clearRecord();
    launcher.launch("calc.exe", "", false, true);
    EXPECT_EQ(platformLauncher.requests().size(), 1u) << "a first success needs no search";
}

// The launch feedback of installed applications: the entry's flag decides,
// the id reaches the program's environment, the busy pointer lasts until the
// feedback ends, and a start that fails ends its feedback before the message.
class ApplicationLaunchTest : public BarLauncherTest {
protected:
    static components::ApplicationLaunch writer(bool startupNotify)
    {
        // A full path, a parameter and a trailing slash, so that one entry exercises the splitting
        // of the command line, the bare binary name and the trimming of the directory.
        return {"Writer", "/opt/office/bin/writer --new", "/tmp/", startupNotify, "office-writer"};
    }
};

TEST_F(ApplicationLaunchTest, AnEntryWithStartupNotifyGetsAnIdAndKeepsTheBusyPointerUntilItsWindowIsUp)
{
    bar.caption = "Dentist at 4";
    launcher.launchApplication(writer(true));

    ASSERT_EQ(feedback.begun.size(), 1u);
    EXPECT_EQ(feedback.begun[0].name, "Writer");
    // The file name part of the path, not the entry's display name.
    EXPECT_EQ(feedback.begun[0].binary, "writer");
    EXPECT_EQ(feedback.begun[0].wmClass, "office-writer");
    const platform::LaunchRequest& request = onlyRequest();
    EXPECT_EQ(request.program, "/opt/office/bin/writer");
    EXPECT_EQ(request.parameters, "--new");
    EXPECT_EQ(request.directory, "/tmp");
    // DESKTOP_STARTUP_ID is the variable of the desktop startup notification protocol. The fake
    // hands out numbered ids, so the next start gets id-2.
    EXPECT_EQ(request.environment, (std::vector<std::string>{"DESKTOP_STARTUP_ID=id-1"}));
    EXPECT_TRUE(bar.busy) << "the program is still starting";
    EXPECT_EQ(bar.caption, "Dentist at 4") << "the status texts end with the call as before";
    EXPECT_EQ(launcher.launchCount(), 1u);

    // A second one while the first is starting; the pointer waits for both.
    launcher.launchApplication(writer(true));
    // Starts are counted, so the first one to end must not release the pointer: 2 pending, then 1
    // with the bar still busy, then 0.
    EXPECT_EQ(launcher.pendingStartups(), 2);
    feedback.end("id-1");
    EXPECT_TRUE(bar.busy);
    feedback.end("id-2");
    EXPECT_FALSE(bar.busy);
    EXPECT_EQ(launcher.pendingStartups(), 0);
    // Both ended from the feedback's side; the launcher cancels just when a start fails.
    EXPECT_TRUE(feedback.cancelled.empty());
}

TEST_F(ApplicationLaunchTest, WithoutStartupNotifyOrWithoutADisplayThereIsNoFeedback)
{
    struct Case {
        bool startupNotify;
        bool feedbackAvailable;
        std::size_t begun;
    };
    // Each case turns off one of the two conditions; both must hold for a feedback to begin.
    const Case cases[] = {{false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "startupNotify " << c.startupNotify << " available " << c.feedbackAvailable);
        // Set on a launcher that already exists, so the answer has to be taken at the launch and
        // not at construction.
        feedback.available = c.feedbackAvailable;
        feedback.begun.clear();
        platformLauncher.clearRecord();
        launcher.launchApplication(writer(c.startupNotify));
        EXPECT_EQ(feedback.begun.size(), c.begun);
        // With no feedback there is no id, and so no variable to pass on.
        EXPECT_TRUE(onlyRequest().environment.empty());
        EXPECT_FALSE(bar.busy);
        EXPECT_EQ(launcher.pendingStartups(), 0);
    }
}

TEST_F(ApplicationLaunchTest, AFailedStartEndsItsFeedbackBeforeTheMessage)
{
    platformLauncher.setDefaultResult(platform::launch_error::kFileNotFound);
    launcher.launchApplication(writer(true));

    EXPECT_EQ(feedback.cancelled, (std::vector<std::string>{"id-1"}));
    EXPECT_FALSE(bar.busy);
    EXPECT_EQ(launcher.pendingStartups(), 0);
    // A missing entry gives end(), which isn't before the message, so the comparison below fails
    // for a cursor that was never reset as well as for one reset too late.
    const auto normal = std::find(bar.log.begin(), bar.log.end(), "cursor normal");
    const auto message = std::find(bar.log.begin(), bar.log.end(), "message");
    ASSERT_NE(message, bar.log.end());
    EXPECT_LT(normal, message) << "no busy pointer over the error message";
    ASSERT_EQ(prompts.messageTexts().size(), 1u);
    EXPECT_TRUE(prompts.messageTexts()[0].starts_with("\nCannot find \"")) << prompts.messageTexts()[0];
    EXPECT_EQ(launcher.launchCount(), 0u);
}

}  // namespace
}  // namespace nuvolar::app
