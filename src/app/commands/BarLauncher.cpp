#include "app/commands/BarLauncher.h"

#include "components/BarWindow.h"
#include "components/Prompts.h"
#include "config/ColorValue.h"
#include "platform/Desktop.h"
#include "platform/FileNames.h"
#include "platform/Launcher.h"
#include "platform/StartupFeedback.h"

namespace nuvolar::app {

namespace {

constexpr std::size_t kMaxParameterChars = 255;
constexpr std::size_t kMaxMessageChars = 255;
constexpr int kLaunchErrorHelpContext = 7;

struct LoaderError {
    int code;
    const char* text;
};

// What the classic program loader's result codes mean; the platform maps its
// own failures onto these codes, so the messages stay the same.
constexpr LoaderError kLoaderErrors[] = {
    {0, "Insufficient memory"},
    {8, "Insufficient memory"},
    {2, "File/path not found"},
    {3, "File/path not found"},
    {5, "Sharing or network-protection error"},
    {10, "Incorrect Windows version"},
    {11, "Invalid executable file"},
    {14, "Invalid executable file"},
    {19, "Invalid executable file"},
    {12, "Incorrect operating system"},
    {13, "MS-DOS 4.0 required"},
    {15, "Unable to load real-mode application"},
    {16, "Cannot access read-only data segments"},
    {20, "Required DLL corrrupt"},
    {21, "Windows 32-bit extensions unavailable"},
};

bool failed(int result) { return result < platform::launch_error::kFirstSuccess; }

// Program and parameters: split at the first space, no other parsing.
platform::LaunchRequest splitCommandLine(const std::string& commandLine)
{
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
    if (last == '\\' || last == '/') {
        return workingDirectory.substr(0, workingDirectory.size() - 1);
    }
    return workingDirectory;
}

std::string BarLauncher::errorText(int code)
{
    for (const LoaderError& error : kLoaderErrors) {
        if (error.code == code) {
            return error.text;
        }
    }
    return {};
}

void BarLauncher::launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                         bool search)
{
    const std::string savedCaption = bar_.reminderCaption();
    conclude(start(commandLine, workingDirectory, runMinimized, search, {}), savedCaption);
}

void BarLauncher::launchApplication(const components::ApplicationLaunch& application)
{
    std::string id;
    if (application.startupNotify) {
        const platform::LaunchRequest request = splitCommandLine(application.commandLine);
        id = feedback_.begin({application.name, platform::fileNamePart(request.program), application.startupWmClass},
                             [this] { startupEnded(); });
        if (!id.empty()) ++pendingStartups_;
    }
    const std::string savedCaption = bar_.reminderCaption();
    const int result = start(application.commandLine, application.workingDirectory, false, false, id);
    // A program that did not start ends its feedback before the message.
    if (failed(result) && !id.empty()) feedback_.cancel(id);
    conclude(result, savedCaption);
}

int BarLauncher::start(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                       bool search, const std::string& startupId)
{
    // The program starts before the hourglass and the panel reach the
    // screen: nothing of the bar's makes the start wait.
    bar_.holdFeedback();
    bar_.setBusyCursor(true);
    bar_.setReminderCaption("Opening " + platform::asciiLower(commandLine));
    bar_.setReminderColors(config::colors::clAqua, config::colors::clBlack);
    bar_.repaintReminderNow();
    bar_.slideIn();

    platform::LaunchRequest request = splitCommandLine(commandLine);
    request.show = runMinimized ? platform::ShowMode::Minimized : platform::ShowMode::Normal;
    request.directory = launchDirectory(workingDirectory);
    if (!startupId.empty()) request.environment.push_back("DESKTOP_STARTUP_ID=" + startupId);
    int result = launcher_.shellExecute(request);
    bar_.showFeedback();
    if (search && failed(result)) {
        // The Run dialog's commands are tried once more by their bare name,
        // so that the platform looks for them in its own search places.
        request.program = platform::fileNamePart(request.program);
        bar_.setReminderCaption("Searching for " + platform::asciiUpper(request.program) + "...");
        bar_.repaintReminderNow();
        result = launcher_.shellExecute(request);
    }
    // A program still starting keeps the busy pointer until its feedback ends.
    bar_.setBusyCursor(pendingStartups_ > 0);
    return result;
}

void BarLauncher::conclude(int result, const std::string& savedCaption)
{
    if (failed(result)) {
        reportFailure(result);
    } else {
        ++launchCount_;
    }
    bar_.setReminderCaption(savedCaption);
    bar_.setReminderColors(config::colors::clBtnFace, config::colors::clBlack);
}

void BarLauncher::startupEnded()
{
    if (pendingStartups_ > 0) --pendingStartups_;
    if (pendingStartups_ == 0) bar_.setBusyCursor(false);
}

void BarLauncher::reportFailure(int code)
{
    bar_.slideIn();
    const std::string text = platform::cutToChars(
        errorText(code) + "\n(Windows error code: " + std::to_string(code) + ")", kMaxMessageChars);
    desktop_.beep(platform::Beep::Hand);
    prompts_.showError("\n" + text + "\n", kLaunchErrorHelpContext);
}

}  // namespace nuvolar::app
