#include "app/bar/AccessibleInterfaces.h"
#include "app/startup/BarApplication.h"
#include "components/look/ClassicStyle.h"
#include "app/startup/StartupTimeline.h"
#include "components/look/ClassicFonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    nuvolar::app::StartupTimeline timeline = nuvolar::app::StartupTimeline::fromEnvironment();
    QApplication application(argc, argv);
    timeline.mark("application made");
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

    QStringList parameters = QApplication::arguments();
    parameters.removeFirst();
    nuvolar::app::BarApplication bar(application, std::move(parameters), timeline);
    return bar.run();
}
