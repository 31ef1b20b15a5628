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

namespace {

using nuvolar::app::CommandLine;

// Qt's own (argc, argv): the words before "--" that are not the bar's
// options. Qt keeps pointers into them for the whole run.
class QtArguments {
public:
    explicit QtArguments(const CommandLine& line) : words_(line.qtWords())
    {
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(words_.size());
    }
    int& count() { return count_; }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Qt's X11 platform cannot say that the display is missing: it aborts. The
// bar asks first, and says so itself.
std::optional<int> refuseMissingDisplay(const CommandLine& line)
{
    if (!nuvolar::app::opensXDisplay(line, std::getenv("QT_QPA_PLATFORM"))) return std::nullopt;
    const std::string display = nuvolar::app::displayToOpen(line, std::getenv("DISPLAY"));
    if (nuvolar::platform::canOpenXDisplay(display)) return std::nullopt;
    std::cerr << nuvolar::app::missingDisplayText(line.programName(), display) << std::endl;
    return nuvolar::app::kNoDisplayStatus;
}

void setUpLook()
{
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
}

}  // namespace

int main(int argc, char* argv[])
{
    nuvolar::app::StartupTimeline timeline = nuvolar::app::StartupTimeline::fromEnvironment();
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv, argv + argc));
    if (const std::optional<int> status = nuvolar::app::answerWithoutBar(line, std::cout, std::cerr)) return *status;
    if (const std::optional<int> status = refuseMissingDisplay(line)) return *status;
    timeline.mark("command line read, display there");

    QtArguments qtArguments(line);
    QApplication application(qtArguments.count(), qtArguments.values());
    timeline.mark("application made");
    QStringList leftByQt = QApplication::arguments();
    leftByQt.removeFirst();
    QStringList parameters = line.parameters(leftByQt);
    if (line.command() && !parameters.isEmpty()) return nuvolar::app::refuseWordsBesideRequest(line, std::cerr);

    setUpLook();
    nuvolar::app::BarApplication bar(application, std::move(parameters), line.command(), timeline);
    return bar.run();
}
