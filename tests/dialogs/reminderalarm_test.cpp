#include "dialogs/desk/ReminderAlarm.h"

#include "config/ConfigState.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace nuvolar::dialogs {
namespace {

using components::Answer;
using components::kHelp;
using components::kOk;
using components::MessageKind;
using config::Option;
using config::TimeOfDay;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace colors = config::colors;
using namespace std::chrono_literals;

// Prompts whose next message box lets the test run code while it is open,
// as the clock timer does while a modal box waits for the user.
class TickingPrompts : public fakes::ScriptedPrompts {
public:
    std::function<void()> whileOpen;

    Answer message(const components::Message& shown) override
    {
        if (auto tick = std::exchange(whileOpen, {})) {
            tick();
        }
        return ScriptedPrompts::message(shown);
    }
};

// Writes each question into the bar's log, so its place among the bar's
// calls shows.
class LoggingGate : public fakes::RecordingGate {
public:
    explicit LoggingGate(std::vector<std::string>& log) : log_(log) {}
    bool passes() override
    {
        log_.push_back("gate");
        return RecordingGate::passes();
    }

private:
    std::vector<std::string>& log_;
};

class ReminderAlarmTest : public ::testing::Test {
protected:
    void protect()
    {
        state.setStoredMasterPassword("secret");
        state.options.setPasswordOptionsEnabled(true);
    }
    // "A&larm..." answered with a time and, when given, a message.
    void setAlarm(const std::string& time, std::optional<std::string> message = std::nullopt)
    {
        prompts.inputAnswers.push_back(time);
        prompts.inputAnswers.push_back(std::move(message));
        commands.editAlarm();
    }
    void tickAt(int day, int hour, int minute, int second, std::chrono::milliseconds into = 0ms)
    {
        fake.clock.setUtc(1997, 3, day, hour, minute, second);
        fake.clock.advance(into);
        commands.checkAlarm();
    }
    std::size_t alarmsGiven() const { return fake.desktop.beeps().size(); }

    fakes::FakePlatform fake;
    TickingPrompts prompts;
    fakes::FakeBarWindow bar;
    LoggingGate gate{bar.log};
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    std::vector<bool> marks;
    ReminderAlarm commands{
        fake.platform, prompts, gate, bar, state, "Nuvolar 1.10", [this](bool on) { marks.push_back(on); }};
};

TEST_F(ReminderAlarmTest, ReminderTextReplacesTheCaptionAndShowsOnButtonFace)
{
    bar.caption = "Old note";
    state.setReminderText("Old note");
    prompts.inputAnswers.push_back("Call the dentist");
    commands.editReminder();

    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, "Nuvolar 1.10 Reminder");
    EXPECT_EQ(prompts.inputs[0].prompt, "Enter Reminder text:\n(Enter blank to remove reminder)");
    EXPECT_EQ(prompts.inputs[0].initial, "Old note");
    EXPECT_EQ(bar.caption, "Call the dentist");
    EXPECT_EQ(state.reminderText(), "Call the dentist");
    EXPECT_EQ(bar.background, colors::clBtnFace);
    EXPECT_EQ(bar.textColor, colors::clBlack);
    EXPECT_TRUE(state.configChanged);
    EXPECT_EQ(gate.asked, 0);
}

TEST_F(ReminderAlarmTest, BlankReminderRemovesItAndCancelChangesNothing)
{
    state.setReminderText("Old note");
    state.configChanged = false;
    bar.caption = "Old note";
    prompts.inputAnswers.push_back(std::nullopt);
    commands.editReminder();
    EXPECT_EQ(bar.caption, "Old note");
    EXPECT_EQ(bar.background, colors::clYellow);
    EXPECT_FALSE(state.configChanged);

    prompts.inputAnswers.push_back("");
    commands.editReminder();
    EXPECT_EQ(bar.caption, "");
    EXPECT_EQ(state.reminderText(), "");
    EXPECT_EQ(bar.background, colors::clBtnFace);
    EXPECT_TRUE(state.configChanged);
}

// The reminder and its colour are guarded by "Apply to Exit Nuvolar" being
// available, on or off, and only with a master password.
TEST_F(ReminderAlarmTest, GateAskedOnlyWithPasswordAndApplyToExitAvailable)
{
    struct Case {
        bool password;
        bool available;
        bool checked;
        bool asks;
    };
    const Case cases[] = {
        {true, true, false, true},
        {true, true, true, true},
        {true, false, true, false},
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "password " << c.password << " available " << c.available << " checked " << c.checked);
        state.setStoredMasterPassword(c.password ? "secret" : "");
        state.options.setPasswordOptionsEnabled(c.available);
        state.options.set(Option::ApplyToExit, c.checked);
        gate.asked = 0;
        commands.editReminder();
        commands.chooseReminderColor();
        EXPECT_EQ(gate.asked, c.asks ? 2 : 0);
    }
}

TEST_F(ReminderAlarmTest, RefusedGateLeavesReminderTextAndColour)
{
    protect();
    state.setReminderText("Old note");
    bar.caption = "Old note";
    state.setReminderColor(colors::clAqua);
    state.configChanged = false;
    gate.answers = {false, false};
    prompts.inputAnswers.push_back("New note");
    prompts.colorAnswers.push_back(0x123456u);

    commands.editReminder();
    commands.chooseReminderColor();

    EXPECT_THAT(prompts.inputs, IsEmpty());
    EXPECT_THAT(prompts.colorCalls, IsEmpty());
    EXPECT_EQ(bar.caption, "Old note");
    EXPECT_EQ(state.reminderText(), "Old note");
    EXPECT_EQ(bar.background, colors::clYellow);
    EXPECT_EQ(state.reminderColor(), colors::clAqua);
    EXPECT_FALSE(state.configChanged);
    // The bar is held in sight before the password question.
    EXPECT_THAT(bar.log, ElementsAre("gate", "holdShown", "gate"));
}

// The dialog works in 0xRRGGBB, the configuration in 0x00BBGGRR; the dialog
// opens with what it last returned (black at first), not with the
// reminder's current colour.
TEST_F(ReminderAlarmTest, ColourDialogConvertsBothWaysAndStartsFromItsLastAnswer)
{
    state.setReminderColor(colors::clRed);
    prompts.colorAnswers = {0x123456u, std::nullopt, 0x00FF00u};

    commands.chooseReminderColor();
    EXPECT_EQ(state.reminderColor(), 0x563412u);
    EXPECT_TRUE(state.configChanged);

    state.configChanged = false;
    commands.chooseReminderColor();
    EXPECT_EQ(state.reminderColor(), 0x563412u);
    EXPECT_FALSE(state.configChanged);

    commands.chooseReminderColor();
    EXPECT_EQ(state.reminderColor(), colors::clLime);
    EXPECT_THAT(prompts.colorCalls, ElementsAre(0x000000u, 0x123456u, 0x123456u));
    EXPECT_EQ(bar.holdShownCount, 3);
}

TEST_F(ReminderAlarmTest, AlarmDialogsAndTheAlarmTheyLeave)
{
    state.setAlarmMessage("Old");
    setAlarm("14:05:30", "Tea is ready");

    ASSERT_EQ(prompts.inputs.size(), 2u);
    EXPECT_EQ(prompts.inputs[0].caption, "Nuvolar 1.10 Alarm");
    EXPECT_EQ(prompts.inputs[0].prompt, "\nEnter alarm time:\n(Enter blank to remove alarm)");
    // As the clock shows times (the tests run in the C locale: HH:mm:ss).
    EXPECT_EQ(prompts.inputs[0].initial, "00:00:00");
    EXPECT_EQ(prompts.inputs[1].caption, "Alarm's Message");
    EXPECT_EQ(prompts.inputs[1].prompt, "\nEnter alarm's message:");
    EXPECT_EQ(prompts.inputs[1].initial, "Old");
    EXPECT_TRUE(state.isAlarmSet());
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{14, 5, 30}));
    EXPECT_EQ(state.alarmMessage(), "Tea is ready");
    EXPECT_THAT(marks, ElementsAre(true));
    EXPECT_TRUE(state.configChanged);
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_EQ(gate.asked, 0);

    setAlarm("9:00");
    EXPECT_EQ(prompts.inputs[2].initial, "14:05:30");
}

TEST_F(ReminderAlarmTest, CancelledTimeChangesNothing)
{
    prompts.inputAnswers.push_back(std::nullopt);
    commands.editAlarm();
    EXPECT_FALSE(state.isAlarmSet());
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_FALSE(state.configChanged);
    EXPECT_EQ(prompts.inputs.size(), 1u);
}

TEST_F(ReminderAlarmTest, CancelledMessageKeepsTheAlarmWithThePreviousMessage)
{
    state.setAlarmMessage("Old");
    setAlarm("7:15", std::nullopt);

    EXPECT_TRUE(state.isAlarmSet());
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{7, 15, 0}));
    EXPECT_EQ(state.alarmMessage(), "Old");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "\nNo message entered.\n");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].buttons, kOk);
    EXPECT_EQ(prompts.messages[0].helpContext, 0);
    EXPECT_TRUE(state.configChanged);
}

TEST_F(ReminderAlarmTest, BlankTimeRemovesTheAlarmAndItsMark)
{
    setAlarm("14:05", "Tea");
    state.configChanged = false;
    prompts.inputAnswers.push_back("");
    commands.editAlarm();

    EXPECT_FALSE(state.isAlarmSet());
    EXPECT_THAT(marks, ElementsAre(true, false));
    EXPECT_EQ(prompts.inputs.size(), 3u);  // no message asked the second time
    EXPECT_TRUE(state.configChanged);
    tickAt(3, 14, 5, 0);
    EXPECT_EQ(alarmsGiven(), 0u);
}

// The error ends the command: nothing further is asked, the time stays as it
// was, and the alarm is set again only if it was set before.
TEST_F(ReminderAlarmTest, InvalidTimeIsReportedAndKeepsThePreviousAlarm)
{
    state.setAlarmTime({8, 0, 0});
    prompts.inputAnswers = {std::string("half past two"), std::string("never asked")};
    commands.editAlarm();

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "'half past two' is not a valid time");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].buttons, kOk);
    EXPECT_EQ(prompts.messages[0].helpContext, 0);
    EXPECT_EQ(prompts.inputs.size(), 1u);
    EXPECT_FALSE(state.isAlarmSet());
    EXPECT_THAT(marks, ElementsAre(true, false));
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{8, 0, 0}));

    state.setAlarmSet(true);
    marks.clear();
    prompts.inputAnswers = {std::string("25:99")};
    commands.editAlarm();
    EXPECT_TRUE(state.isAlarmSet());
    EXPECT_THAT(marks, ElementsAre(true, true));
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{8, 0, 0}));
}

// An alarm entered without seconds goes off when they are 00; with them,
// in that second only; a tick that skips the second misses it.
TEST_F(ReminderAlarmTest, GoesOffInTheAlarmsSecondOnly)
{
    struct Case {
        const char* typed;
        int hour, minute, second;
        bool goesOff;
    };
    const Case cases[] = {
        {"14:05", 14, 5, 0, true},     {"14:05", 14, 4, 59, false},   {"14:05", 14, 5, 1, false},
        {"14:05:30", 14, 5, 30, true}, {"14:05:30", 14, 5, 0, false}, {"2:05 pm", 14, 5, 0, true},
        {"2:05 am", 14, 5, 0, false},  {"14", 14, 0, 0, true},
    };
    int day = 3;  // a day of its own for each case, so no alarm was given that second
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << " at " << c.hour << ":" << c.minute << ":" << c.second);
        setAlarm(c.typed, "");
        fake.desktop.clearRecord();
        tickAt(day++, c.hour, c.minute, c.second, 999ms);
        EXPECT_EQ(alarmsGiven(), c.goesOff ? 1u : 0u);
    }
}

TEST_F(ReminderAlarmTest, AlarmMessageNamesTheTimeAndTheMessage)
{
    setAlarm("14:05", "Tea is ready");
    prompts.messages.clear();
    tickAt(3, 14, 5, 0);

    EXPECT_THAT(fake.desktop.beeps(), ElementsAre(platform::Beep::Asterisk));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "\nNuvolar 1.10 alarm at:\n14:05:00\n\nMessage:\nTea is ready\n");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].buttons, kOk | kHelp);
    EXPECT_EQ(prompts.messages[0].helpContext, 6);

    state.setAlarmMessage("");
    tickAt(4, 14, 5, 0);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, "\nNuvolar 1.10 alarm at:\n14:05:00\n");
}

// Ticks go on while the alarm's message is open; neither they nor a second
// tick within the same second give the alarm again. The next day it does.
TEST_F(ReminderAlarmTest, GoesOffOncePerSecondAndAgainTheNextDay)
{
    setAlarm("14:05", "Tea");
    prompts.messages.clear();
    prompts.whileOpen = [this] { tickAt(3, 14, 5, 0, 500ms); };
    tickAt(3, 14, 5, 0, 100ms);
    tickAt(3, 14, 5, 0, 900ms);
    tickAt(3, 14, 5, 1);
    EXPECT_EQ(alarmsGiven(), 1u);
    EXPECT_EQ(prompts.messages.size(), 1u);

    tickAt(4, 14, 5, 0, 300ms);
    EXPECT_EQ(alarmsGiven(), 2u);
    EXPECT_EQ(prompts.messages.size(), 2u);
}

}  // namespace
}  // namespace nuvolar::dialogs
