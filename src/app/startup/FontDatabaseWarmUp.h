#pragma once

#include <thread>

namespace nuvolar::app {

// Reads the system's fonts (fontconfig's configuration and font list, and
// Qt's font database made from them) on a thread of its own, while the
// start-up shows its splash: the splash is drawn from a kept picture and
// needs no font, and the reading is the largest single piece of a Qt
// program's start. The bar's first text finds the fonts read, or waits for
// the rest of the reading (QFontDatabase's functions are thread-safe: they
// share one lock).
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp() = default;
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

    // Once a QGuiApplication exists; a second call does nothing.
    void start();

private:
    std::thread thread_;
};

}  // namespace nuvolar::app
