/*
 * Drives the parts of the bar that change with time. Each tick() reads the free resources once,
 * updates the Start button, runs the alarm check and, while the bar is in sight, refreshes the
 * reminder, clock, layout and gauge. The static functions hold the rules and depend only on their
 * arguments, while the members fetch the readings and pass the results to the bar. chooseFont()
 * stands apart from the ticks and may first ask for a password.
 */
#include "app/bar/StatusArea.h"

#include "app/bar/Bar.h"
#include "components/look/ClassicColors.h"
#include "components/controls/LongTime.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/password/PasswordRules.h"

#include <QCoreApplication>

#include <chrono>

namespace nuvolar::app {

StatusArea::StatusArea(Bar& bar, const platform::Platform& platform, components::Prompts& prompts,
                       config::ConfigState& state, std::function<void()> checkAlarm)
    : bar_(bar), platform_(platform), prompts_(prompts), state_(state), checkAlarm_(std::move(checkAlarm))
{}

// Each limit belongs to the lower colour: 50 is lime, 49 and 21 are yellow, 20 is red.
std::uint32_t StatusArea::gaugeColor(int percent)
{
    if (percent > kLowPercent) return config::colors::clLime;
    if (percent > kProtectPercent) return config::colors::clYellow;
    return config::colors::clRed;
}

bool StatusArea::startEnabled(bool protect20, int percent) { return !protect20 || percent > kProtectPercent; }

QString StatusArea::longTimeFormat(const QLocale& locale) { return components::longTimeFormat(locale); }

QString StatusArea::timeText(const QDateTime& when, const QLocale& locale)
{
    return components::longTimeText(when.time(), locale);
}

QString StatusArea::dateText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QString::fromLatin1(kDateFormat));
}

StatusArea::Flash StatusArea::flashStep(int phase, bool captionEmpty, std::uint32_t reminderColor)
{
    Flash flash;
    // The complement swaps 0 and -1, so the phase alternates from step to step. It turns even
    // without a caption, when the colours are left alone.
    flash.phase = ~phase;
    if (captionEmpty) return flash;
    flash.recolour = true;
    if (flash.phase == 0) {
        flash.background = reminderColor;
        // Every bit is inverted, the top byte's included: 0x000000FF gives 0xFFFFFF00.
        flash.text = ~reminderColor;
    } else {
        flash.background = config::colors::clBtnFace;
        flash.text = config::colors::clBlack;
    }
    return flash;
}

QFont StatusArea::toQFont(const config::FontSpec& request)
{
    QFont font(QString::fromStdString(request.name));
    // QFont accepts only point sizes above 0, so anything else becomes 8.
    font.setPointSize(request.pointSize > 0 ? request.pointSize : 8);
    font.setBold(request.bold);
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    return font;
}

QDateTime StatusArea::now() const
{
    const auto since = platform_.clock.now().time_since_epoch();
    // The time comes from the platform's clock, cut to whole milliseconds, so the clock text and
    // the date hint share one source.
    return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void StatusArea::showBareTime() { bar_.setClockText(timeText(now(), QLocale::system())); }

void StatusArea::showFirstReading()
{
    const int percent = platform_.figures.freeResourcesPercent(platform::ResourceKind::System);
    bar_.setGaugeValue(percent, components::classicColor(gaugeColor(percent)));
}

void StatusArea::tick()
{
    const int percent = platform_.figures.freeResourcesPercent(platform::ResourceKind::System);
    // This comes before the slid-out check, so the protection keeps working while the bar is out
    // of sight.
    bar_.setStartEnabled(startEnabled(state_.options[config::Option::Protect20], percent));

    if (state_.isAlarmSet()) {
        // Waiting events are handled in the middle of the tick, so their handlers may change the
        // bar or the state; isSlidOut() is read afterwards and sees the result.
        QCoreApplication::processEvents();
        if (checkAlarm_) checkAlarm_();
    }
    // Out of sight, the clock, the reminder and the gauge wait.
    if (bar_.isSlidOut()) return;

    flashReminder();
    if (bar_.isClockShown()) bar_.setClockText(timeText(now(), QLocale::system()) + QStringLiteral("  "));
    bar_.layOut();
    if (bar_.isGaugeShown()) bar_.setGaugeValue(percent, components::classicColor(gaugeColor(percent)));
}

void StatusArea::flashReminder()
{
    const Flash flash = flashStep(bar_.reminderFlashPhase(), bar_.reminderCaption().empty(), state_.reminderColor());
    // The phase is kept in the bar, so it must be written back even when no colours change, or the
    // next step would repeat this one.
    bar_.setReminderFlashPhase(flash.phase);
    if (flash.recolour) bar_.setReminderColors(flash.background, flash.text);
}

void StatusArea::showDateHint() { bar_.setClockHint(dateText(now(), QLocale::system())); }

void StatusArea::chooseFont(components::PasswordGate* gate)
{
    bar_.holdShown();
    if (dialogs::PasswordRules(state_).deskSettingsAsk()) {
        // Without a gate there is nobody to ask, and the font stays.
        if (gate == nullptr) return;
        // A failed check ends here with font and layout untouched; forget() is called on this path
        // only.
        if (!gate->passes()) {
            gate->forget();
            return;
        }
    }
    const auto chosen = prompts_.chooseFont(state_.font(), kSmallestFont, kLargestFont, kFontHelpContext);
    if (chosen) {
        state_.setFont(*chosen);
        // The font is read back from the state, so the bar shows what the state now holds.
        bar_.setBarFont(state_.font());
    }
    // Reached after a cancelled choice as well, but not after a refused password.
    bar_.layOut();
}

}  // namespace nuvolar::app
