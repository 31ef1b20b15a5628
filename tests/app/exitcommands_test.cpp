/*
 * Tests the ways the bar can end: the user's own commands, a close of its window, the session
 * asking whether it may end, and a close with nobody to ask. Each test sets options on the shared
 * state, queues answers in the fake prompts, runs a command and then reads what the fakes
 * recorded. Answers must be queued before the command, because the boxes are answered while it
 * runs. A refusal must leave no trace: no saved file, no session request and no quit. An accepted
 * end saves once, and what follows it must not ask or save again.
 */
#include "BarCommandsFixture.h"

#include "config/Scrambler.h"
#include "platform/ProfileFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace nuvolar::app {
namespace {

using config::Option;
using platform::SessionEnd;
using ::testing::ElementsAre;
using testing::FakeSessionQuestion;
using ::testing::IsEmpty;

class ExitCommandsTest : public testing::BarCommandsFixture {};

// One session command with the exact question it asks and the session end it requests. The command
// is a pointer to a member function, so a loop can call it on the fixture's exit object.
struct ShutdownRow {
    const char* name;
    void (ExitCommands::*command)();
    const char* question;
    SessionEnd how;
};

// Two tests loop over these rows. The questions are compared letter for letter with the text in
// the box, so a reworded question has to be changed here as well.
const ShutdownRow kShutdownRows[] = {
    {"shut down", &ExitCommands::shutDown, "End the session?", SessionEnd::Leave},
    {"restart", &ExitCommands::restart, "Restart the shell?", SessionEnd::Restart},
    {"reboot", &ExitCommands::reboot, "Reboot System?", SessionEnd::Reboot},
};

// With neither confirmation nor a password set up, the command goes straight to saving and to one
// request. No quit is expected yet: shutDown only asks the session to end, and the bar itself
// quits when the session's question or a close follows.
TEST_F(ExitCommandsTest, WithoutQuestionsShutdownSavesThenLeavesOnce)
{
    exit.shutDown();

    EXPECT_EQ(bar.holdShownCount, 1);
    EXPECT_TRUE(configSaved());
    EXPECT_TRUE(settingsWritten());
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_FALSE(passwordAsked());
    EXPECT_THAT(quits, IsEmpty());
}

TEST_F(ExitCommandsTest, ConfirmationAsksEachCommandsQuestion)
{
    confirmationOn();
    for (const ShutdownRow& row : kShutdownRows) {
        SCOPED_TRACE(row.name);
        prompts.messages.clear();
        // Requests add up over the rows. Without clearing them here, the second row would still
        // find Leave from the first and the check for an empty list would fail.
        fake.session.clearRecord();

        prompts.messageAnswers.push_back(components::Answer::No);
        (exit.*row.command)();
        // An assertion, not an expectation, because the next line reads the first element and must
        // not do so on an empty list.
        ASSERT_EQ(prompts.messages.size(), 1u);
        // This refers into the prompts' own list, which grows when the command runs again below,
        // so it is read only before that second call.
        const components::Message& asked = prompts.messages[0];
        // The box puts a line break on both sides of the question, so the reboot row expects
        // "\nReboot System?\n".
        EXPECT_EQ(asked.text, "\n" + std::string(row.question) + "\n");
        EXPECT_EQ(asked.kind, components::MessageKind::Confirmation);
        EXPECT_EQ(asked.buttons, components::kYes | components::kNo | components::kHelp);
        EXPECT_EQ(asked.helpContext, 5);
        EXPECT_TRUE(nothingSaved());
        EXPECT_THAT(fake.session.requests(), IsEmpty());

        prompts.messageAnswers.push_back(components::Answer::Yes);
        (exit.*row.command)();
        EXPECT_TRUE(configSaved());
        EXPECT_THAT(fake.session.requests(), ElementsAre(row.how));
        // Both files go before the next row, whose check after the No expects that nothing has
        // been saved.
        std::filesystem::remove(configPath());
        std::filesystem::remove(fake.files.settingsFile());
    }
}

// The password comes first: after a wrong one, the only message is the denial and the command's
// question never appears. The right password then leads on to the question, and only a Yes to that
// requests the session end.
TEST_F(ExitCommandsTest, ApplyToShutdownAsksThePasswordBeforeTheQuestion)
{
    protect(Option::ApplyToShutdown);
    confirmationOn();
    for (const ShutdownRow& row : kShutdownRows) {
        SCOPED_TRACE(row.name);
        prompts.formsShown.clear();
        prompts.messages.clear();

        // Differs from the accepted "Secret" only in the case of its first letter, so this also
        // shows that the password is case sensitive.
        userTypesPassword("secret");
        (exit.*row.command)();
        EXPECT_THAT(prompts.formsShown, ElementsAre("passwordDialog"));
        EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nPermission denied\n"));
        // A denied attempt must leave no answer behind in the gate, where a later command could
        // find it.
        EXPECT_EQ(gate.answer(), components::GateAnswer::None);
        EXPECT_TRUE(nothingSaved());
        EXPECT_THAT(fake.session.requests(), IsEmpty());
    }

    userTypesPassword("Secret");
    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.restart();
    // The lists are cleared at the start of a row, not after the loop, so the denial from the
    // reboot row is still the first text here.
    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nPermission denied\n", "\nRestart the shell?\n"));
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Restart));
}

TEST_F(ExitCommandsTest, ApplyToExitAsksBeforeTheBarCloses)
{
    protect(Option::ApplyToExit);
    userTypesPassword("Guess");
    exit.exitBar();
    EXPECT_THAT(prompts.formsShown, ElementsAre("passwordDialog"));
    EXPECT_EQ(bar.window.closesAccepted, 0);
    EXPECT_THAT(quits, IsEmpty());
    EXPECT_TRUE(nothingSaved());
    EXPECT_EQ(gate.answer(), components::GateAnswer::None);

    // The shutdown commands are not guarded by the exit's option.
    exit.shutDown();
    // Still the one dialog from the refused exit: shutDown has added none, although a master
    // password is set.
    EXPECT_THAT(prompts.formsShown, ElementsAre("passwordDialog"));
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));

    userTypesPassword("Secret");
    exit.exitBar();
    EXPECT_EQ(bar.window.closesAccepted, 1);
    EXPECT_THAT(quits, ElementsAre(0));
}

// The protection options have no effect by themselves. All five are on here, but with no master
// password to check against, both commands run without a dialog.
TEST_F(ExitCommandsTest, WithoutAMasterPasswordNothingIsAsked)
{
    for (Option option : {Option::ApplyToShutdown, Option::ApplyToExit, Option::ApplyToRun, Option::GeneralProtection,
                          Option::LogonPassword}) {
        state.options.set(option, true);
    }
    exit.reboot();
    exit.exitBar();
    EXPECT_FALSE(passwordAsked());
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Reboot));
    EXPECT_THAT(quits, ElementsAre(0));
}

TEST_F(ExitCommandsTest, ExitAsksQuitAndPutsTheDesktopBack)
{
    confirmationOn();
    {
        // The inner block closes the stream, so the text is flushed to the file before exitBar
        // reads the wallpaper from it.
        std::ofstream winIni(fake.files.winIni());
        winIni << "[Desktop]\nWallpaper=/usr/share/backgrounds/own.png\n";
    }
    // Differs from the path in WIN.INI, so the check below can tell which of the two the exit put
    // back.
    state.setWallpaperFile("/home/user/bar.png");
    // Set to the opposite of what the next test expects when nothing was recorded, so a false
    // among the screen saver settings can only come from this value.
    state.recordedScreenSaver = false;

    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.exitBar();

    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nQuit Nuvolar 1.10?\n"));
    EXPECT_TRUE(configSaved());
    EXPECT_TRUE(settingsWritten());
    EXPECT_EQ(fake.desktop.currentWallpaper(), "/usr/share/backgrounds/own.png");
    ASSERT_FALSE(fake.desktop.repaints().empty());
    EXPECT_EQ(fake.desktop.repaints().back().width, 640);
    EXPECT_EQ(fake.desktop.repaints().back().height, 480);
    EXPECT_THAT(fake.desktop.screenSaverSettings(), ElementsAre(false));
    EXPECT_THAT(quits, ElementsAre(0));
    EXPECT_EQ(bar.window.closesAccepted, 1);
    EXPECT_THAT(fake.session.requests(), IsEmpty());
}

TEST_F(ExitCommandsTest, ExitKeepsTheWallpaperFallbackAndTheStartScreenSaverWhenNothingWasLoaded)
{
    state.setWallpaperFile("/home/user/bar.png");
    fake.desktop.setScreenSaverActive(false);  // the user switched it off after the bar started
    // Drops what the setup line above left in the record, so the comparison below sees only what
    // the exit itself sets.
    fake.desktop.clearRecord();

    exit.exitBar();
    // No WIN.INI wallpaper: the bar's own is the fallback.
    EXPECT_EQ(fake.desktop.currentWallpaper(), "/home/user/bar.png");
    // Found on at start, with no load recording anything since.
    EXPECT_THAT(fake.desktop.screenSaverSettings(), ElementsAre(true));
}

// A termination signal: nobody is there to answer, yet nothing is lost.
TEST_F(ExitCommandsTest, ACloseWithoutQuestionsSavesAndPutsTheDesktopBackUnasked)
{
    // Password, confirmation and shell mode are all on, each of which would make exitBar ask
    // something or request a session end. The close without questions must pass over all three.
    protect(Option::ApplyToExit);
    confirmationOn();
    state.runsAsShell = true;
    state.recordedScreenSaver = false;
    state.configChanged = true;

    EXPECT_FALSE(exit.closeWithoutQuestions().failed());
    EXPECT_TRUE(configSaved());
    EXPECT_TRUE(settingsWritten());
    EXPECT_THAT(fake.desktop.screenSaverSettings(), ElementsAre(false));
    EXPECT_FALSE(fake.desktop.repaints().empty());
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_FALSE(passwordAsked());
    EXPECT_THAT(fake.session.requests(), IsEmpty()) << "the session is not asked to end";

    // Once is enough: a second signal saves and restores nothing again.
    std::filesystem::remove(configPath());
    // With both files gone, a second save would show up as a new file, which the check for nothing
    // saved would catch.
    std::filesystem::remove(fake.files.settingsFile());
    EXPECT_EQ(exit.closeWithoutQuestions().outcome, config::SaveOutcome::Skipped);
    EXPECT_TRUE(nothingSaved());
}

// The bar's own exit and the close without questions share the knowledge that the end has been
// dealt with. A signal that arrives after exitBar is therefore skipped and does not touch the
// desktop again.
TEST_F(ExitCommandsTest, AfterTheBarsOwnExitACloseWithoutQuestionsDoesNothing)
{
    exit.exitBar();
    ASSERT_THAT(quits, ElementsAre(0));
    std::filesystem::remove(configPath());
    std::filesystem::remove(fake.files.settingsFile());
    fake.desktop.clearRecord();

    EXPECT_EQ(exit.closeWithoutQuestions().outcome, config::SaveOutcome::Skipped);
    EXPECT_TRUE(nothingSaved());
    EXPECT_THAT(fake.desktop.screenSaverSettings(), IsEmpty());
}

TEST_F(ExitCommandsTest, ACloseWithoutQuestionsReportsAFailedSaveToItsCaller)
{
    // A directory at the configuration's path makes writing the file fail, whatever rights the
    // test runs with.
    std::filesystem::create_directory(configPath());
    const config::SaveResult saved = exit.closeWithoutQuestions();
    EXPECT_TRUE(saved.failed());
    EXPECT_THAT(saved.message, ::testing::HasSubstr("nuvolar.cfg"));
    EXPECT_THAT(prompts.messages, IsEmpty());
    // The settings are a separate file, and a failed configuration save must not keep them from
    // being written.
    EXPECT_TRUE(settingsWritten());
}

TEST_F(ExitCommandsTest, NoToTheQuestionLeavesEverythingAsItWas)
{
    confirmationOn();
    prompts.messageAnswers.push_back(components::Answer::No);
    exit.exitBar();

    EXPECT_TRUE(nothingSaved());
    EXPECT_THAT(quits, IsEmpty());
    EXPECT_EQ(bar.window.closesAccepted, 0);
    EXPECT_THAT(fake.desktop.wallpapers(), IsEmpty());
    EXPECT_THAT(fake.desktop.screenSaverSettings(), IsEmpty());
    // After a No the gate is back to holding no answer, so the next attempt to exit starts from
    // the beginning.
    EXPECT_EQ(gate.answer(), components::GateAnswer::None);
}

TEST_F(ExitCommandsTest, ExitShutdownOffDisablesTheCommandsAndRefusesEveryClose)
{
    state.options.set(Option::ExitShutdown, false);
    // No call stands between setting the option and these checks: the change itself must reach the
    // bar and the menu items, and the same holds when it is switched back on below.
    EXPECT_FALSE(bar.shutdownEnabled);
    EXPECT_FALSE(shutdownMenu.isEnabled());
    EXPECT_FALSE(exitItem.isEnabled());

    // Ending the bar's task from outside.
    EXPECT_FALSE(bar.window.close());
    FakeSessionQuestion question;
    exit.answerSessionQuestion(question);
    EXPECT_FALSE(question.answeredYes());
    EXPECT_TRUE(nothingSaved());
    EXPECT_THAT(quits, IsEmpty());

    state.options.set(Option::ExitShutdown, true);
    EXPECT_TRUE(bar.shutdownEnabled);
    EXPECT_TRUE(shutdownMenu.isEnabled());
    EXPECT_TRUE(exitItem.isEnabled());
    EXPECT_TRUE(bar.window.close());
}

// With "Exit/Shutdown" off a close is refused before any question: the
// user is not asked something whose answer cannot count.
TEST_F(ExitCommandsTest, ExitShutdownOffRefusesBeforeAskingAnything)
{
    confirmationOn();
    // Password and confirmation are both armed, so if the refusal came too late, a form or a
    // message would show up in the lists checked below.
    ASSERT_TRUE(state.setMasterPassword("Secret"));
    state.options.set(Option::ApplyToExit, true);
    state.options.set(Option::ExitShutdown, false);
    EXPECT_FALSE(bar.window.close());
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_THAT(prompts.formsShown, IsEmpty());
    EXPECT_TRUE(nothingSaved());
}

TEST_F(ExitCommandsTest, ExitCaptionFollowsTheShellSetting)
{
    EXPECT_EQ(exitItem.text(), "E&xit Nuvolar");
    state.runsAsShell = true;
    // The caption is brought up to date by this call, made after the shell setting has changed and
    // before the text is checked.
    exit.followExitShutdown(&shutdownMenu, &exitItem);
    EXPECT_EQ(exitItem.text(), "E&xit Session");
    EXPECT_EQ(exit.exitQuestion(), "End the session?");
}

TEST_F(ExitCommandsTest, AsTheShellExitLeavesTheSessionInsteadOfClosingTheBar)
{
    state.runsAsShell = true;
    confirmationOn();
    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.exitBar();

    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nEnd the session?\n"));
    EXPECT_TRUE(configSaved());
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));
    EXPECT_EQ(bar.window.closesAccepted, 0);
    EXPECT_THAT(quits, IsEmpty());
}

// The session's question goes through the same query as a close of the window, so it asks the quit
// question, and the user's answer becomes the answer to the session.
TEST_F(ExitCommandsTest, TheSessionsQuestionIsAnsweredByTheCloseQuery)
{
    confirmationOn();
    prompts.messageAnswers.push_back(components::Answer::No);
    FakeSessionQuestion refused;
    exit.answerSessionQuestion(refused);
    EXPECT_FALSE(refused.answeredYes());
    // The interaction is released exactly once, after a No as well as after a Yes. A session left
    // without the release could go on waiting for the bar.
    EXPECT_EQ(refused.releases, 1);
    EXPECT_TRUE(nothingSaved());

    prompts.messageAnswers.push_back(components::Answer::Yes);
    FakeSessionQuestion granted;
    exit.answerSessionQuestion(granted);
    EXPECT_TRUE(granted.answeredYes());
    EXPECT_EQ(granted.releases, 1);
    EXPECT_TRUE(configSaved());
    EXPECT_THAT(quits, ElementsAre(0));
    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nQuit Nuvolar 1.10?\n", "\nQuit Nuvolar 1.10?\n"));
}

// After the bar has asked the session to end, the session's own question and
// the closes that follow are answered at once: no second question, no
// second save, no second request.
TEST_F(ExitCommandsTest, AfterItsOwnShutdownTheBarAnswersTheSessionWithoutAskingAgain)
{
    confirmationOn();
    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.shutDown();
    ASSERT_TRUE(configSaved());
    // Removing the saved file makes a second save visible: the file would be back when the check
    // below looks for it.
    std::filesystem::remove(configPath());

    FakeSessionQuestion question;
    exit.answerSessionQuestion(question);
    EXPECT_TRUE(question.answeredYes());
    EXPECT_EQ(question.interactionRequests, 0);
    EXPECT_TRUE(bar.window.close());

    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nEnd the session?\n"));
    EXPECT_FALSE(configSaved());
    EXPECT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));
    // One quit in all, although both the session's question and the window's close were granted
    // after the shutdown.
    EXPECT_THAT(quits, ElementsAre(0));
}

TEST_F(ExitCommandsTest, TheUsersOwnExitAlwaysAsks)
{
    protect(Option::ApplyToShutdown);
    state.options.set(Option::ApplyToExit, true);
    userTypesPassword("Secret");
    exit.shutDown();
    ASSERT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));

    // The session end was called off elsewhere; the bar's exit still asks.
    userTypesPassword("wrong");
    exit.exitBar();
    // One dialog for the shutdown and one for the exit. The free pass after a shutdown covers the
    // session's question and closes from outside, not the user's own exit command.
    EXPECT_EQ(prompts.formsShown.size(), 2u);
    EXPECT_EQ(bar.window.closesAccepted, 0);
    EXPECT_THAT(quits, IsEmpty());
}

TEST_F(ExitCommandsTest, ASessionEndThatDidNotHappenLeavesTheQuestionsInPlace)
{
    confirmationOn();
    // The fake still records the request but reports that it was not accepted. The Yes given to
    // shutDown must then not count for a later session question, which is put to the user again.
    fake.session.setAccept(false);
    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.shutDown();
    ASSERT_THAT(fake.session.requests(), ElementsAre(SessionEnd::Leave));

    prompts.messageAnswers.push_back(components::Answer::No);
    FakeSessionQuestion question;
    exit.answerSessionQuestion(question);
    EXPECT_FALSE(question.answeredYes());
    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nEnd the session?\n", "\nQuit Nuvolar 1.10?\n"));
}

TEST_F(ExitCommandsTest, ALateSessionQuestionIsAskedAgain)
{
    confirmationOn();
    prompts.messageAnswers.push_back(components::Answer::Yes);
    exit.restart();
    // One second past the window in which a requested session end counts as already agreed. The
    // clock is a fake, so the test does not wait.
    fake.clock.advance(ExitCommands::kSessionEndWindow + std::chrono::seconds(1));

    prompts.messageAnswers.push_back(components::Answer::No);
    FakeSessionQuestion question;
    exit.answerSessionQuestion(question);
    EXPECT_FALSE(question.answeredYes());
    EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST_F(ExitCommandsTest, AsTheShellTheSessionsQuestionStartsNoSecondSessionEnd)
{
    state.runsAsShell = true;
    FakeSessionQuestion first;
    exit.answerSessionQuestion(first);
    EXPECT_TRUE(first.answeredYes());
    EXPECT_TRUE(configSaved());
    EXPECT_THAT(fake.session.requests(), IsEmpty());
    // Another program may still call the session end off: the shell stays.
    EXPECT_THAT(quits, IsEmpty());

    // The second question must be answered from the first one's result. With the file gone, the
    // check below shows that it is granted without saving again.
    std::filesystem::remove(configPath());
    FakeSessionQuestion second;
    exit.answerSessionQuestion(second);
    EXPECT_TRUE(second.answeredYes());
    EXPECT_FALSE(configSaved());
    EXPECT_THAT(fake.session.requests(), IsEmpty());
}

TEST_F(ExitCommandsTest, WithNobodyToAskAQuestionThatIsNeededMeansNo)
{
    confirmationOn();
    // The false means that this session allows no interaction. The confirmation cannot be shown,
    // and the answer falls back to No instead of skipping the question.
    FakeSessionQuestion silent(false);
    exit.answerSessionQuestion(silent);
    EXPECT_FALSE(silent.answeredYes());
    // No interaction was obtained, so there is none to give back.
    EXPECT_EQ(silent.releases, 0);
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_TRUE(nothingSaved());

    // With the confirmation off there is nothing left to ask, so the same kind of silent session
    // now gets a Yes and the configuration is saved.
    state.options.set(Option::Confirmation, false);
    FakeSessionQuestion unasked(false);
    exit.answerSessionQuestion(unasked);
    EXPECT_TRUE(unasked.answeredYes());
    EXPECT_TRUE(configSaved());
}

// A protected exit with nobody to ask is refused: it never goes ahead
// without its password, and nothing is saved.
TEST_F(ExitCommandsTest, WithNobodyToAskAProtectedExitIsRefused)
{
    ASSERT_TRUE(state.setMasterPassword("Secret"));
    state.options.set(Option::ApplyToExit, true);
    FakeSessionQuestion silent(false);
    exit.answerSessionQuestion(silent);
    EXPECT_FALSE(silent.answeredYes());
    EXPECT_THAT(prompts.formsShown, IsEmpty());
    EXPECT_TRUE(nothingSaved());
    EXPECT_THAT(quits, IsEmpty());

    // With the switch off the same session question is answered at once.
    state.options.set(Option::ApplyToExit, false);
    FakeSessionQuestion unasked(false);
    exit.answerSessionQuestion(unasked);
    EXPECT_TRUE(unasked.answeredYes());
    EXPECT_TRUE(configSaved());
}

// The user has not answered yet: neither a close from outside nor the
// session's question may answer for them.
TEST_F(ExitCommandsTest, WhileTheBarAsksNothingElseIsAnswered)
{
    confirmationOn();
    FakeSessionQuestion question;
    // Starts as true so that the check below fails both when the close is accepted and when the
    // hook never runs.
    bool closed = true;
    // The hook runs while the box is still open, inside shutDown, so both calls re-enter the exit
    // commands in the middle of a question. It captures locals by reference, which is sound
    // because shutDown returns before they go out of scope.
    prompts.whileOpen = [&](const components::Message&) {
        exit.answerSessionQuestion(question);
        closed = bar.window.close();
    };
    prompts.messageAnswers.push_back(components::Answer::No);
    exit.shutDown();

    EXPECT_FALSE(question.answeredYes());
    EXPECT_FALSE(closed);
    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nEnd the session?\n"));
    EXPECT_TRUE(nothingSaved());
    EXPECT_THAT(fake.session.requests(), IsEmpty());
}

TEST_F(ExitCommandsTest, AFailedSaveIsReportedAndTheExitGoesOn)
{
    std::filesystem::create_directory(configPath());  // a directory where the file should be
    // The report offers to save elsewhere; the exit goes on once that worked.
    prompts.messageAnswers.push_back(components::Answer::SaveAs);
    prompts.saveFileAnswers.push_back((fake.home / "elsewhere.cfg").string());
    exit.exitBar();

    // Only the report appears: confirmation is off in this test, so the single message must be the
    // error box.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Error);
    EXPECT_THAT(prompts.messages[0].text, ::testing::HasSubstr("nuvolar.cfg"));
    EXPECT_THAT(quits, ElementsAre(0));
    EXPECT_TRUE(settingsWritten());
}

TEST_F(ExitCommandsTest, TheSavedConfigurationHoldsNoPasswordInClear)
{
    ASSERT_TRUE(state.setMasterPassword("Secret"));
    exit.exitBar();
    ASSERT_TRUE(configSaved());

    std::ifstream in(configPath(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is stored scrambled, so searching the raw bytes for the password would prove
    // nothing. Only the unscrambled text shows whether it was written in clear.
    config::scrambleBuffer(bytes, config::ScrambleDirection::Unscramble);
    const platform::ProfileFile saved = platform::ProfileFile::parse(bytes);
    const std::string pass = saved.get("Pass", "Pass", "");
    EXPECT_TRUE(config::MasterPassword::isCheckValue(pass)) << pass;
    EXPECT_EQ(bytes.find("Secret"), std::string::npos);

    // A fresh object that knows only the stored value must still accept the password, which shows
    // that what was saved is enough to check it after a restart.
    config::MasterPassword reloaded(passwordHashing);
    reloaded.setStored(pass);
    EXPECT_TRUE(reloaded.matches("Secret"));
}

}  // namespace
}  // namespace nuvolar::app
