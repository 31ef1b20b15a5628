/*
 * Takes start-up from the shell's programs to a bar that stays shown with its clock running, in
 * the fixed order of run(). Names from WIN.INI and from the command line both end in launch(),
 * which hands them to one EntryLauncher with the same arguments. The result of the configuration
 * load picks what follows: a result goes to the failure report, an empty one calls nothingLoaded_.
 */
#include "app/startup/FirstShowing.h"

#include "app/bar/Bar.h"
#include "app/commands/LoadFailureReport.h"
#include "app/splash/SplashWindow.h"
#include "components/EntryLauncher.h"
#include "config/ConfigState.h"
#include "config/ProgramSettings.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"

namespace nuvolar::app {

FirstShowing::FirstShowing(Bar& bar, components::Prompts& prompts, config::ConfigState& state,
                           config::ProgramSettings& settings, const platform::ProgramFiles& files,
                           components::EntryLauncher& launcher, Splash splash, QStringList parameters)
    : bar_(bar),
      prompts_(prompts),
      state_(state),
      settings_(settings),
      files_(files),
      launcher_(launcher),
      splash_(std::move(splash)),
      parameters_(std::move(parameters))
{}

void FirstShowing::run()
{
    if (state_.runsAsShell) launchShellPrograms();
    if (splash_.setStatus) splash_.setStatus(SplashWindow::kLoading);
    const auto loaded = settings_.autoLoadAtStartup();
    // The splash ends before the failure report, which may prompt.
    if (splash_.destroy) splash_.destroy();
    if (loaded) reportLoadFailure(prompts_, *loaded);
    if (!loaded && nothingLoaded_) nothingLoaded_();
    // Looked up after the load, so a value the load puts into the state counts here.
    if (state_.options[config::Option::RunParameters]) launchParameters();
    bar_.setKeepShown(true);
    bar_.startClock();
}

// Cuts the trimmed line at each space and skips empty pieces: " a  b " becomes "a  b", is cut into
// "a", "" and "b", and gives {"a", "b"}.
std::vector<std::string> FirstShowing::programNames(const std::string& line)
{
    std::vector<std::string> names;
    std::string rest = line;
    while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const std::string name = rest.substr(0, space);
        if (!name.empty()) names.push_back(name);
        // The last name needs its own case: npos + 1 wraps to 0, so substr would return the same
        // rest and the loop would not end.
        rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
    }
    return names;
}

void FirstShowing::launchShellPrograms()
{
    const platform::ProfileFile winIni = platform::ProfileFile::load(files_.winIni());
    for (const char* key : {kLoadKey, kRunKey}) {
        for (const std::string& name : programNames(winIni.get(kWindowsSection, key))) launch(name);
    }
}

// Parameters are launched up to the first empty one.
void FirstShowing::launchParameters()
{
    for (const QString& parameter : parameters_) {
        if (parameter.isEmpty()) break;
        launch(parameter.toStdString());
    }
}

void FirstShowing::launch(const std::string& name) { launcher_.launch(name, {}, false, false); }

}  // namespace nuvolar::app
