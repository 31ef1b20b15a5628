#include "dialogs/desk/ReminderAlarm.h"

#include "components/BarWindow.h"
#include "components/controls/LongTime.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QTime>

namespace nuvolar::dialogs {

namespace {

using components::kHelp;
using components::kOk;
using components::MessageKind;
namespace colors = config::colors;

// Caption suffixes follow the application's title.
constexpr const char* kReminderCaption = " Reminder";
constexpr const char* kReminderPrompt = "Enter Reminder text:\n(Enter blank to remove reminder)";
constexpr const char* kAlarmCaption = " Alarm";
constexpr const char* kAlarmPrompt = "\nEnter alarm time:\n(Enter blank to remove alarm)";
constexpr const char* kMessageCaption = "Alarm's Message";
constexpr const char* kMessagePrompt = "\nEnter alarm's message:";

const components::Message kNoMessage{MessageKind::Information, "\nNo message entered.\n", kOk, 0, ""};

// The time of day on the local clock, as the bar's clock shows it.
QTime localTimeOfDay(std::chrono::system_clock::time_point now)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).time();
}

bool sameSecond(const QTime& clock, const config::TimeOfDay& alarm)
{
    return clock.hour() == alarm.hours && clock.minute() == alarm.minutes && clock.second() == alarm.seconds;
}

// The alarm's time as the bar's clock would show it.
std::string shownTime(const config::TimeOfDay& time)
{
    return components::longTimeText(QTime(time.hours, time.minutes, time.seconds), QLocale::system()).toStdString();
}

// What the user typed: the classic forms ("7", "7:30", "7:30 PM"), or the
// form the box offered, the locale's long time.
std::optional<config::TimeOfDay> typedTime(const std::string& typed)
{
    if (auto time = config::TimeOfDay::parse(typed)) return time;
    const QTime local = components::parseLongTime(QString::fromStdString(typed), QLocale::system());
    if (!local.isValid()) return std::nullopt;
    return config::TimeOfDay{local.hour(), local.minute(), local.second()};
}

}  // namespace

ReminderAlarm::ReminderAlarm(const platform::Platform& platform, components::Prompts& prompts,
                             components::PasswordGate& gate, components::BarWindow& bar, config::ConfigState& state,
                             std::string applicationTitle, AlarmMark alarmMark)
    : platform_(platform),
      prompts_(prompts),
      gate_(gate),
      bar_(bar),
      state_(state),
      rules_(state),
      applicationTitle_(std::move(applicationTitle)),
      alarmMark_(std::move(alarmMark)),
      colorDialogColor_(colors::clBlack)
{}

bool ReminderAlarm::gatePasses() { return !rules_.deskSettingsAsk() || gate_.passes(); }

void ReminderAlarm::editReminder()
{
    if (!gatePasses()) {
        return;
    }
    const auto text =
        prompts_.inputQuery(applicationTitle_ + kReminderCaption, kReminderPrompt, bar_.reminderCaption());
    if (!text) {
        return;
    }
    state_.setReminderText(*text);
    bar_.setReminderCaption(*text);
    bar_.setReminderColors(colors::clBtnFace, colors::clBlack);
}

void ReminderAlarm::chooseReminderColor()
{
    bar_.holdShown();
    if (!gatePasses()) {
        return;
    }
    // The colour dialog speaks 0xRRGGBB; the configuration keeps 0x00BBGGRR.
    const auto chosen = prompts_.chooseColor(config::plainColorToRgb(colorDialogColor_), kColorHelpContext);
    if (!chosen) {
        return;
    }
    colorDialogColor_ = config::rgbToPlainColor(*chosen);
    state_.setReminderColor(colorDialogColor_);
}

void ReminderAlarm::editAlarm()
{
    const auto typed =
        prompts_.inputQuery(applicationTitle_ + kAlarmCaption, kAlarmPrompt, shownTime(state_.alarmTime()));
    if (!typed) {
        return;
    }
    const bool on = !typed->empty();
    showAlarmMark(on);
    if (on) {
        const auto time = readAlarmTime(*typed);
        if (!time) {
            // Left on, the alarm would go off at a time nobody chose (midnight
            // on a new bar); it stays as it was before the command.
            showAlarmMark(state_.isAlarmSet());
            return;
        }
        state_.setAlarmTime(*time);
    }
    state_.setAlarmSet(on);
    if (on) {
        askAlarmMessage();
    }
}

void ReminderAlarm::showAlarmMark(bool on)
{
    if (alarmMark_) {
        alarmMark_(on);
    }
}

// A text that is no time is reported and ends the command; the alarm keeps
// its previous time, and the next "A&larm..." opens with it to correct it.
std::optional<config::TimeOfDay> ReminderAlarm::readAlarmTime(const std::string& typed)
{
    const auto time = typedTime(typed);
    if (!time) {
        prompts_.message({MessageKind::Error, config::TimeOfDay::conversionError(typed), kOk, 0, ""});
    }
    return time;
}

void ReminderAlarm::askAlarmMessage()
{
    const auto message = prompts_.inputQuery(kMessageCaption, kMessagePrompt, state_.alarmMessage());
    if (message) {
        state_.setAlarmMessage(*message);
    } else {
        prompts_.message(kNoMessage);
    }
}

void ReminderAlarm::checkAlarm()
{
    if (!state_.isAlarmSet()) {
        return;
    }
    const auto now = platform_.clock.now();
    if (!sameSecond(localTimeOfDay(now), state_.alarmTime())) {
        return;
    }
    const auto second = std::chrono::floor<std::chrono::seconds>(now);
    if (lastAlarm_ == second) {
        return;
    }
    // Marked before the message opens: the ticks that come while it is
    // open must find the alarm already given.
    lastAlarm_ = second;
    platform_.desktop.beep(platform::Beep::Asterisk);
    prompts_.message({MessageKind::Information, alarmText(), kOk | kHelp, kAlarmHelpContext, ""});
}

std::string ReminderAlarm::alarmText() const
{
    std::string text = "\n" + applicationTitle_ + " alarm at:\n" + shownTime(state_.alarmTime()) + "\n";
    if (!state_.alarmMessage().empty()) {
        text += "\nMessage:\n" + state_.alarmMessage() + "\n";
    }
    return text;
}

}  // namespace nuvolar::dialogs
