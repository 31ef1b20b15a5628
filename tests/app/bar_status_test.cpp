/*
 * Checks what the bar does on each clock tick, and how a font is chosen from the clock. The tests
 * mostly set the fake clock or the free resources, call tick by hand and read the widgets, so no
 * real second has to pass. A slid-out bar is a case of its own: the visible parts stand still
 * while start protection and alarm checks go on. FontChoiceTest adds a recording password gate, so
 * a test can tell whether a password was asked for before the font dialog opened.
 */
#include "BarFormFixture.h"

#include "components/controls/ResourceGauge.h"
#include "app/bar/StatusArea.h"
#include "components/look/ClassicColors.h"
#include "fakes/widgets/RecordingGate.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace nuvolar::app::testing {
namespace {

using StatusTest = BarFormFixture;
using config::colors::clBtnFace;
using config::colors::clLime;
using config::colors::clRed;
using config::colors::clYellow;

// A free-resources level and the colour number expected for it; classicColor turns that number
// into the colour the gauge reports.
struct GaugeCase {
    int percent;
    std::uint32_t colour;
};

// Before the first tick the gauge already shows the level: no empty "0%".
TEST_F(StatusTest, TheGaugeShowsTheLevelFromTheBarsCreation)
{
    // The fixture's bar already exists, so a second platform is needed whose level is set before
    // its bar is created. 37 differs from an empty gauge and falls in the yellow range.
    fakes::FakePlatform fresh;
    fresh.figures.setFreeResourcesPercent(platform::ResourceKind::System, 37);
    config::ConfigState freshState(fresh.files.helpFile(), passwordHashing);
    Bar created(fresh.platform, prompts, freshState, "Nuvolar 1.10");
    created.initialize();
    const auto* createdGauge = widget_testing::child<components::ResourceGauge>(created, "gauge");
    EXPECT_EQ(createdGauge->progress(), 37);
    EXPECT_EQ(createdGauge->foreColor(), components::classicColor(clYellow));
}

TEST_F(StatusTest, GaugeShowsTheLevelInItsColour)
{
    // The pairs sit on both sides of each limit: 50 and above is lime, 21 to 49 yellow, 20 and
    // below red. Going from 20 to 100 also checks that the gauge recovers from red.
    for (const GaugeCase& c : {GaugeCase{50, clLime}, GaugeCase{49, clYellow}, GaugeCase{21, clYellow},
                               GaugeCase{20, clRed}, GaugeCase{100, clLime}, GaugeCase{0, clRed}}) {
        SCOPED_TRACE(c.percent);
        setFreeResources(c.percent);
        bar.tick();
        EXPECT_EQ(gauge()->progress(), c.percent);
        EXPECT_EQ(gauge()->foreColor(), components::classicColor(c.colour));
    }
}

TEST_F(StatusTest, Protect20DisablesStartAtTwentyPercentOrLess)
{
    // The checks below rest on the option being on by default, so the test stops here if it is
    // not.
    ASSERT_TRUE(state.options[config::Option::Protect20]);
    setFreeResources(20);
    bar.tick();
    EXPECT_FALSE(startButton()->isEnabled());
    // One percent above the limit is enough to enable the button again; there is no wider margin
    // for coming back.
    setFreeResources(21);
    bar.tick();
    EXPECT_TRUE(startButton()->isEnabled());

    setOption(config::Option::Protect20, false);
    setFreeResources(3);
    bar.tick();
    EXPECT_TRUE(startButton()->isEnabled());
}

TEST_F(StatusTest, StartProtectionGoesOnWhileTheBarIsOut)
{
    bar.slideOut();
    // The gauge is not updated while the bar is out, so the protection has to read the level
    // itself and not what the gauge shows.
    setFreeResources(10);
    bar.tick();
    EXPECT_FALSE(startButton()->isEnabled());
}

TEST_F(StatusTest, ClockShowsTheBareTimeUntilTheFirstTickThenTwoSpacesMore)
{
    EXPECT_EQ(clock()->text(), QStringLiteral("09:30:00"));
    fake.clock.advance(std::chrono::seconds(1));
    // The two trailing spaces come with the tick's text, not with the one set at creation.
    bar.tick();
    EXPECT_EQ(clock()->text(), QStringLiteral("09:30:01  "));
}

TEST_F(StatusTest, ClockStandsStillWhileTheBarIsOut)
{
    // This first tick gives the clock its padded form, so the comparison below is not upset by the
    // change of format.
    bar.tick();
    const QString before = clock()->text();
    const int progress = gauge()->progress();
    bar.slideOut();
    fake.clock.advance(std::chrono::seconds(5));
    setFreeResources(33);
    bar.tick();
    EXPECT_EQ(clock()->text(), before);
    EXPECT_EQ(gauge()->progress(), progress);

    bar.slideIn();
    bar.tick();
    // The text is taken from the clock and not counted up by ticks: only one tick runs after the
    // bar is back, yet all five seconds are made up.
    EXPECT_EQ(clock()->text(), QStringLiteral("09:30:05  "));
    EXPECT_EQ(gauge()->progress(), 33);
}

TEST_F(StatusTest, ClockHintIsTodaysDate)
{
    // The date is read after a mouse move over the clock, which is when the hint has to be in
    // place.
    sendMouse(clock(), QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(clock()->toolTip(), QStringLiteral("Monday, March 3, 1997"));
}

TEST_F(StatusTest, ClockTimerTicksOnTheSecondsAfterItsFirstInterval)
{
    EXPECT_FALSE(clockTimer()->isActive());
    fake.clock.advance(std::chrono::milliseconds(250));
    bar.startClock();
    EXPECT_TRUE(clockTimer()->isActive());
    // startClock begins with a full second even though the clock stands 250 ms into one; it is the
    // tick that lines the timer up, with 1000 - 250 = 750 ms left.
    EXPECT_EQ(clockTimer()->interval(), 1000);
    bar.tick();
    // 750 ms to the next second, and a little past it.
    EXPECT_GE(clockTimer()->interval(), 750);
    EXPECT_LT(clockTimer()->interval(), 800);
    clockTimer()->stop();
}

TEST_F(StatusTest, ReminderFlashesBetweenItsColourAndTheButtonFace)
{
    bar.setReminderCaption("Call Anna");
    state.setReminderColor(clYellow);
    // The phase starts at 0, so the first tick moves it to -1 and the reminder's colour appears
    // only on the second.
    bar.tick();  // phase -1: button face, black text
    EXPECT_EQ(bar.reminderFlashPhase(), -1);
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), components::classicColor(clBtnFace));
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    bar.tick();  // phase 0: the reminder colour, its inverse as text
    EXPECT_EQ(bar.reminderFlashPhase(), 0);
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(StatusTest, ReminderWithoutTextKeepsItsColours)
{
    bar.setReminderColors(config::colors::clAqua, config::colors::clBlack);
    // Two ticks pass through both phases, so neither the lit nor the dark one may touch a panel
    // without text.
    bar.tick();
    bar.tick();
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), QColor(0, 255, 255));
}

TEST_F(StatusTest, ReminderDoesNotFlashWhileTheBarIsOut)
{
    bar.setReminderCaption("Call Anna");
    bar.slideOut();
    bar.tick();
    // The phase itself must stand still, not just the colours.
    EXPECT_EQ(bar.reminderFlashPhase(), 0);
}

TEST_F(StatusTest, AlarmCheckRunsOnEveryTickWhileAnAlarmIsSet)
{
    int checks = 0;
    QObject::connect(&bar, &Bar::alarmCheckDue, [&] { ++checks; });
    bar.tick();
    EXPECT_EQ(checks, 0);
    state.setAlarmSet(true);
    bar.tick();
    bar.slideOut();
    bar.tick();
    // The first tick came before the alarm was set and does not count; the two after it do, one
    // with the bar in and one with it out.
    EXPECT_EQ(checks, 2);
}

TEST(StatusRules, FlashStepAlternatesAndComplementsTheColour)
{
    const StatusArea::Flash lit = StatusArea::flashStep(-1, false, clYellow);
    EXPECT_EQ(lit.phase, 0);
    EXPECT_TRUE(lit.recolour);
    EXPECT_EQ(lit.background, clYellow);
    // The text colour is the complement of the whole 32-bit number. On the panel this shows as the
    // inverse, with yellow (255, 255, 0) giving blue (0, 0, 255).
    EXPECT_EQ(lit.text, ~clYellow);
    const StatusArea::Flash dark = StatusArea::flashStep(0, false, clYellow);
    EXPECT_EQ(dark.phase, -1);
    EXPECT_EQ(dark.background, clBtnFace);
    EXPECT_EQ(dark.text, config::colors::clBlack);
    EXPECT_FALSE(StatusArea::flashStep(0, true, clYellow).recolour);
}

TEST(StatusRules, LongTimeFormatLeavesOutTheTimeZone)
{
    EXPECT_EQ(StatusArea::longTimeFormat(QLocale::c()), QStringLiteral("HH:mm:ss"));
    const QString us = StatusArea::longTimeFormat(QLocale(QLocale::English, QLocale::UnitedStates));
    // In Qt's time formats the letter t stands for the time zone, which the long format of a
    // locale normally includes.
    EXPECT_FALSE(us.contains(QLatin1Char('t')));
    EXPECT_TRUE(us.contains(QStringLiteral("ss")));
    const QDateTime afternoon(QDate(1997, 3, 3), QTime(15, 4, 5));
    EXPECT_EQ(StatusArea::timeText(afternoon, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("3:04:05 PM"));
}

class FontChoiceTest : public BarFormFixture {
protected:
    // The gate is a member of this class, so it exists by the time the constructor's body hands
    // its address to the bar.
    FontChoiceTest() { bar.setPasswordGate(&gate); }

    void setMasterPassword() { ASSERT_TRUE(state.setMasterPassword("secret")); }

    fakes::RecordingGate gate;
};

TEST_F(FontChoiceTest, ChosenFontBecomesTheBarsFont)
{
    const config::FontSpec chosen{"Arial", 12, true, false, false, false};
    prompts.fontAnswers.push_back(chosen);
    // The bar starts slid out with its hide timer running, so the double click has to bring it in
    // and stop the timer, or the bar could slide away under the dialog.
    bar.slideOut();
    hideTimer()->start();
    sendMouse(clock(), QEvent::MouseButtonDblClick, Qt::LeftButton);

    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(bar.keepsShown());
    EXPECT_FALSE(hideTimer()->isActive());
    ASSERT_EQ(prompts.fontCalls.size(), 1u);
    EXPECT_EQ(prompts.fontCalls[0].initial, config::FontSpec{});
    EXPECT_EQ(prompts.fontCalls[0].minPointSize, 6);
    EXPECT_EQ(prompts.fontCalls[0].maxPointSize, 14);
    EXPECT_EQ(prompts.fontCalls[0].helpContext, 23);
    EXPECT_EQ(state.font(), chosen);
    EXPECT_TRUE(state.configChanged);
    EXPECT_EQ(reminderPanel()->font().pointSize(), 12);
    EXPECT_TRUE(reminderPanel()->font().bold());
    // No master password is set here, so the dialog opens without a question.
    EXPECT_EQ(gate.asked, 0);
}

TEST_F(FontChoiceTest, CancelChangesNothing)
{
    // No font answer is queued, which stands for a cancelled dialog: it was opened once, but the
    // font and the changed flag stay as they were.
    bar.chooseFont();
    EXPECT_EQ(prompts.fontCalls.size(), 1u);
    EXPECT_EQ(state.font(), config::FontSpec{});
    EXPECT_FALSE(state.configChanged);
}

TEST_F(FontChoiceTest, WrongPasswordKeepsTheFontDialogClosed)
{
    setMasterPassword();
    gate.answers.push_back(false);
    bar.chooseFont();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_TRUE(prompts.fontCalls.empty());
    // The gate's answer has to be back at None after the refusal, so that it cannot count for a
    // later question.
    EXPECT_EQ(gate.answer(), components::GateAnswer::None);
}

TEST_F(FontChoiceTest, RightPasswordOpensTheFontDialog)
{
    setMasterPassword();
    // No answer is queued for the gate, and the recording gate then lets the caller through.
    bar.chooseFont();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_EQ(prompts.fontCalls.size(), 1u);
}

// The question follows whether "Apply to Exit Nuvolar" is available, not
// whether it is ticked.
TEST_F(FontChoiceTest, NoQuestionWhileTheExitSwitchIsUnavailable)
{
    setMasterPassword();
    // A master password is set, so only the disabled password options can be what suppresses the
    // question.
    state.options.setPasswordOptionsEnabled(false);
    bar.chooseFont();
    EXPECT_EQ(gate.asked, 0);
    EXPECT_EQ(prompts.fontCalls.size(), 1u);
}

}  // namespace
}  // namespace nuvolar::app::testing
