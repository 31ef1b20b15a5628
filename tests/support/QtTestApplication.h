#pragma once

#include <QApplication>

namespace nuvolar::testing {

// The one QApplication of a widget-test program, made on first use and kept
// until the program ends (Qt allows only one, and not a second after it).
inline QApplication& qtTestApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    static int argc = 1;
    static char name[] = "nuvolar-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace nuvolar::testing
