#include "app/bar/AccessibleInterfaces.h"
#include "app/commandline/CommandLine.h"
#include "app/commandline/CommandLineAnswers.h"
#include "app/startup/BarApplication.h"
#include "app/startup/StartupTimeline.h"
#include "components/look/ClassicFonts.h"
#include "components/look/ClassicStyle.h"
#include "platform/linux/DisplayCheck.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    nuvolar::app::StartupTimeline timeline = nuvolar::app::StartupTimeline::fromEnvironment();
    using nuvolar::app::CommandLine;
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv, argv + argc));
    if (const std::optional<int> status = nuvolar::app::answerWithoutBar(line, std::cout, std::cerr)) return *status;
    if (nuvolar::app::opensXDisplay(line, std::getenv("QT_QPA_PLATFORM"))) {
        const std::string display = nuvolar::app::displayToOpen(line, std::getenv("DISPLAY"));
        if (!nuvolar::platform::canOpenXDisplay(display)) {
            std::cerr << nuvolar::app::missingDisplayText(line.programName(), display) << std::endl;
            return nuvolar::app::kNoDisplayStatus;
        }
    }

    // Qt gets the words before "--" that are not the bar's options; it
    // keeps pointers into them for the whole run.
    std::vector<std::string> qtWords = line.qtWords();
    std::vector<char*> qtArgv;
    for (std::string& word : qtWords) qtArgv.push_back(word.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtWords.size());
    QApplication application(qtArgc, qtArgv.data());
    timeline.mark("application made");

    QStringList leftByQt = QApplication::arguments();
    leftByQt.removeFirst();
    QStringList parameters = line.parameters(leftByQt);
    if (line.command() && !parameters.isEmpty()) return nuvolar::app::refuseWordsBesideRequest(line, std::cerr);

    // The bar ends only by its own exit; a message box closed while no
    // other window of the program shows must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new nuvolar::components::ClassicStyle);
    nuvolar::app::installAccessibleInterfaces();
    QApplication::setPalette(QApplication::style()->standardPalette());
    // The classic desktop's system font, for every form, menu and tip that
    // does not name its own.
    nuvolar::components::installClassicFontSubstitutions();
    QApplication::setFont(nuvolar::components::classicFont(QStringLiteral("MS Sans Serif"), 11));

    nuvolar::app::BarApplication bar(application, std::move(parameters), line.command(), timeline);
    return bar.run();
}
