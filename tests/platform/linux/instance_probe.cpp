// A minimal bar for the single-instance test: the first copy shows a window
// named "nuvolar-probe" and comes forward when asked; a later copy asks the
// first one and ends with 0 (3 when nobody answered).
//
//   nuvolar_instance_probe <socket directory> <name> <marker file>
//
// The first copy appends "ready" to the marker file once it listens and
// "activated" each time a later copy asks it to come forward.
#include "platform/linux/LinuxSingleInstance.h"

#include <QApplication>
#include <QWidget>

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    nuvolar::platform::LinuxSingleInstance guard(argv[2], argv[1]);
    if (guard.previousInstanceExists()) return guard.activatePrevious() ? 0 : 3;

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("nuvolar-probe"));
    window.resize(200, 100);
    window.show();
    const std::string marker = argv[3];
    const bool listening = guard.becomeFirstInstance([&window, marker] {
        if (window.isMinimized()) {
            window.showNormal();
        } else {
            window.raise();
            window.activateWindow();
        }
        std::ofstream(marker, std::ios::app) << "activated\n";
    });
    if (!listening) return 4;
    std::ofstream(marker, std::ios::app) << "ready\n";
    return app.exec();
}
