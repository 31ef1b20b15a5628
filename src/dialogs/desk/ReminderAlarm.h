#pragma once

#include "config/TimeOfDay.h"
#include "dialogs/password/PasswordRules.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nuvolar::components {
class BarWindow;
class PasswordGate;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::dialogs {

// The bar's two desk aids: the reminder line in the reminder panel
// ("&Reminder..." and a double click on the panel for its colour) and the
// alarm ("A&larm..." and
// the check the clock timer runs every tick while an alarm is set). The bar
// owns one and calls it from its menu, panel and timer handlers.
class ReminderAlarm {
public:
    // Shows "A&larm..."'s check mark; may be empty when the menu sets the
    // mark itself from alarmSet after editAlarm() returns.
    using AlarmMark = std::function<void(bool)>;

    static constexpr int kColorHelpContext = 22;
    static constexpr int kAlarmHelpContext = 6;

    ReminderAlarm(const platform::Platform& platform, components::Prompts& prompts, components::PasswordGate& gate,
                  components::BarWindow& bar, config::ConfigState& state, std::string applicationTitle,
                  AlarmMark alarmMark = {});
    ReminderAlarm(const ReminderAlarm&) = delete;
    ReminderAlarm& operator=(const ReminderAlarm&) = delete;

    // "&Reminder...": asks for the reminder text; empty removes it.
    void editReminder();
    // Double click on the reminder panel: the colour of its lit half.
    void chooseReminderColor();
    // "A&larm...": the alarm's time (empty removes it) and its message.
    void editAlarm();
    // One clock tick while an alarm is set: goes off in the alarm's second.
    void checkAlarm();

private:
    bool gatePasses();
    void showAlarmMark(bool on);
    std::optional<config::TimeOfDay> readAlarmTime(const std::string& typed);
    void askAlarmMessage();
    std::string alarmText() const;

    const platform::Platform& platform_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    components::BarWindow& bar_;
    config::ConfigState& state_;
    PasswordRules rules_;
    std::string applicationTitle_;
    AlarmMark alarmMark_;
    // The colour dialog's colour, a plain classic colour value: it opens with
    // what it last returned, not with the reminder's current colour.
    std::uint32_t colorDialogColor_;
    // The second the alarm last went off. Ticks go on while its message is
    // open, and two of them can fall into one second; it goes off once.
    std::optional<std::chrono::sys_seconds> lastAlarm_;
};

}  // namespace nuvolar::dialogs
