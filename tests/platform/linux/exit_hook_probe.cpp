// A minimal program for the exit hook's test: a window on the X server of
// $DISPLAY and an armed hook that appends "saved" to the marker file. It
// appends "ready" once its window is mapped. When the X server goes away,
// Qt ends it with exit(1); the marker then shows whether the hook ran.
//
//   nuvolar_exit_hook_probe <marker file>
#include "platform/linux/ExitHook.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string marker = argv[1];
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(100, 100);
    window.show();
    const nuvolar::platform::ExitHook hook([marker] { std::ofstream(marker, std::ios::app) << "saved\n"; });
    if (!hook.armed()) return 3;
    QTimer::singleShot(0, [&] { std::ofstream(marker, std::ios::app) << "ready\n"; });
    return app.exec();
}
