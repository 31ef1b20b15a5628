/*
 * Starts programs and shows the progress on the reminder panel. Both public launch methods save
 * the panel's caption, call start() and hand its result to conclude(), which counts a success or
 * reports a failure and then puts the caption back. launchApplication() also announces the start
 * to the desktop and counts it as pending until startupEnded() is called. That count is shared
 * with start(), so the busy pointer stays on while an earlier application is still coming up.
 */
#include "app/commands/BarLauncher.h"

#include "app/commands/LaunchFailureText.h"
#include "components/BarWindow.h"
#include "components/Prompts.h"
#include "config/ColorValue.h"
#include "platform/Desktop.h"
#include "platform/FileNames.h"
#include "platform/Launcher.h"
#include "platform/StartupFeedback.h"

namespace nuvolar::app {

namespace {

// Parameters beyond this many characters are cut off before the launch.
constexpr std::size_t kMaxParameterChars = 255;
constexpr std::size_t kMaxMessageChars = 255;
constexpr int kLaunchErrorHelpContext = 7;


// Program and parameters: split at the first space, no other parsing.
platform::LaunchRequest splitCommandLine(const std::string& commandLine)
{
    // "gimp a.png b.png" gives the program "gimp" and the parameters "a.png b.png". Quotes have no
    // meaning here, so a program path that contains a space is split at that space.
    platform::LaunchRequest request;
    const auto space = commandLine.find(' ');
    if (space == std::string::npos) {
        request.program = commandLine;
    } else {
        request.program = commandLine.substr(0, space);
        request.parameters = platform::cutToChars(std::string_view(commandLine).substr(space + 1), kMaxParameterChars);
    }
    return request;
}

}  // namespace

BarLauncher::BarLauncher(components::BarWindow& bar, platform::Launcher& launcher, platform::Desktop& desktop,
                         components::Prompts& prompts, platform::StartupFeedback& feedback)
    : bar_(bar), launcher_(launcher), desktop_(desktop), prompts_(prompts), feedback_(feedback)
{}

std::string BarLauncher::launchDirectory(const std::string& workingDirectory)
{
    if (workingDirectory.empty() || workingDirectory == "/") {
        return workingDirectory;
    }
    const char last = workingDirectory.back();
    // Only one separator goes: "/home/me/" becomes "/home/me", but "/home/me//" becomes
    // "/home/me/".
    if (last == '\\' || last == '/') {
        return workingDirectory.substr(0, workingDirectory.size() - 1);
    }
    return workingDirectory;
}

void BarLauncher::launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                         bool search)
{
    // The caption has to be copied before start(), which overwrites it with its own status text.
    const std::string savedCaption = bar_.reminderCaption();
    conclude(start(commandLine, workingDirectory, runMinimized, search, {}), savedCaption);
}

void BarLauncher::launchApplication(const components::ApplicationLaunch& application)
{
    std::string id;
    if (application.startupNotify) {
        const platform::LaunchRequest request = splitCommandLine(application.commandLine);
        // The callback holds `this`, so the launcher must still exist whenever the feedback
        // reports an end.
        id = feedback_.begin({application.name, platform::fileNamePart(request.program), application.startupWmClass},
                             [this] { startupEnded(); });
        // An empty id means nothing was announced, so no end is expected and the start must not be
        // counted.
        if (!id.empty()) ++pendingStartups_;
    }
    const std::string savedCaption = bar_.reminderCaption();
    const Attempt attempt = start(application.commandLine, application.workingDirectory, false, false, id);
    // A program that did not start ends its feedback before the message.
    if (!attempt.result.started() && !id.empty()) feedback_.cancel(id);
    conclude(attempt, savedCaption);
}

BarLauncher::Attempt BarLauncher::start(const std::string& commandLine, const std::string& workingDirectory,
                                        bool runMinimized, bool search, const std::string& startupId)
{
    // The program starts before the hourglass and the panel reach the
    // screen: nothing of the bar's makes the start wait.
    bar_.holdFeedback();
    // From here the panel is prepared while feedback is held; showFeedback() follows the first
    // launch attempt.
    bar_.setBusyCursor(true);
    bar_.setReminderCaption("Opening " + platform::asciiLower(commandLine));
    bar_.setReminderColors(config::colors::clAqua, config::colors::clBlack);
    bar_.repaintReminderNow();
    bar_.slideIn();

    platform::LaunchRequest request = splitCommandLine(commandLine);
    request.show = runMinimized ? platform::ShowMode::Minimized : platform::ShowMode::Normal;
    request.directory = launchDirectory(workingDirectory);
    // Startup notification passes its id in this variable, so that the started program can report
    // that it is up.
    if (!startupId.empty()) request.environment.push_back("DESKTOP_STARTUP_ID=" + startupId);
    platform::LaunchResult result = launcher_.shellExecute(request);
    bar_.showFeedback();
    // The second try changes only the program name; parameters, directory and window mode stay as
    // they were.
    if (search && !result.started()) {
        // The Run dialog's commands are tried once more by their bare name,
        // so that the platform looks for them in its own search places.
        request.program = platform::fileNamePart(request.program);
        bar_.setReminderCaption("Searching for " + platform::asciiUpper(request.program) + "...");
        bar_.repaintReminderNow();
        result = launcher_.shellExecute(request);
    }
    // A program still starting keeps the busy pointer until its feedback ends.
    bar_.setBusyCursor(pendingStartups_ > 0);
    // After a second try this is the bare name, so a failure message names what was last asked
    // for.
    return {std::move(result), request.program};
}

void BarLauncher::conclude(const Attempt& attempt, const std::string& savedCaption)
{
    if (!attempt.result.started()) {
        reportFailure(attempt);
    } else {
        // Counts once per launch, even when the second try was the one that worked.
        ++launchCount_;
    }
    // The caption comes back only after a failure has been reported. The colours are not saved by
    // the callers, so the normal pair is set.
    bar_.setReminderCaption(savedCaption);
    bar_.setReminderColors(config::colors::clBtnFace, config::colors::clBlack);
}

void BarLauncher::startupEnded()
{
    // The test keeps the count from going below zero. With two applications pending, the first end
    // leaves 1 and the pointer stays busy; the second clears it.
    if (pendingStartups_ > 0) --pendingStartups_;
    if (pendingStartups_ == 0) bar_.setBusyCursor(false);
}

void BarLauncher::reportFailure(const Attempt& attempt)
{
    bar_.slideIn();
    // The limit applies to the text alone; the two line breaks added for the box come on top, 257
    // characters at most.
    const std::string text =
        platform::cutToChars(launchFailureText(attempt.program, attempt.result), kMaxMessageChars);
    desktop_.beep(platform::Beep::Hand);
    prompts_.showError("\n" + text + "\n", kLaunchErrorHelpContext);
}

}  // namespace nuvolar::app
