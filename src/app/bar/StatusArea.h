#pragma once

#include "config/FontSpec.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>

namespace nuvolar::components {
class PasswordGate;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

class Bar;

// The part of the bar that changes by itself: the clock with its date hint,
// the free-resources gauge, the Start button's protection against low
// resources and the reminder's flashing, all driven by the clock timer; and
// the choice of the bar's font by a double click on the clock.
class StatusArea {
public:
    static constexpr int kProtectPercent = 20;  // Start is disabled at or below it
    static constexpr int kLowPercent = 49;      // yellow at or below it, lime above
    static constexpr int kFontHelpContext = 23;
    static constexpr int kSmallestFont = 6;
    static constexpr int kLargestFont = 14;
    static constexpr const char* kDateFormat = "dddd, MMMM d, yyyy";

    // `checkAlarm` runs on every tick while an alarm is set.
    StatusArea(Bar& bar, const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
               std::function<void()> checkAlarm);

    // The clock timer's tick.
    void tick();
    void showDateHint();
    void chooseFont(components::PasswordGate* gate);
    // The clock's text from the bar's creation until the first tick.
    void showBareTime();
    // The gauge's level and colour from the bar's creation, so that the
    // first second shows the real figure rather than an empty "0%".
    void showFirstReading();

    // The rules, for the ticks and for tests.
    static std::uint32_t gaugeColor(int percent);
    static bool startEnabled(bool protect20, int percent);
    // The locale's long time format without its time zone.
    static QString longTimeFormat(const QLocale& locale);
    static QString timeText(const QDateTime& when, const QLocale& locale);
    static QString dateText(const QDateTime& when, const QLocale& locale);

    // One flash step of the reminder panel: the new phase and, when the
    // panel has a caption, its new colours (classic colour values).
    struct Flash {
        int phase = 0;
        bool recolour = false;
        std::uint32_t background = 0;
        std::uint32_t text = 0;
    };
    static Flash flashStep(int phase, bool captionEmpty, std::uint32_t reminderColor);

    static QFont toQFont(const config::FontSpec& font);

private:
    QDateTime now() const;
    void flashReminder();

    Bar& bar_;
    platform::Platform platform_;
    components::Prompts& prompts_;
    config::ConfigState& state_;
    std::function<void()> checkAlarm_;
};

}  // namespace nuvolar::app
