#pragma once

#include "components/BarWindow.h"
#include "components/SingleCopyGuard.h"
#include "config/FontSpec.h"
#include "config/Observers.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QMouseEvent;
class QTimer;
class QToolButton;

namespace nuvolar::components {
class PasswordGate;
class Prompts;
class SegmentedMeter;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

class BarHints;
class BarPanel;
class StatusArea;
class ResourceGauge;

// Where the bar's commands (the Start menu, the quick menus, the exit
// commands, the reminder and alarm) attach to the bar's controls. The
// composition root fills them in; an empty hook does nothing. Positions are
// the pointer's, in screen coordinates.
struct BarHooks {
    std::function<void()> StartClick;
    // Any button released over Start or CSht; the commands act on the right one.
    std::function<void(Qt::MouseButton, QPoint)> startButtonReleased;
    std::function<void()> shutDown;  // a click on CSht
    std::function<void(Qt::MouseButton, QPoint)> shutdownButtonReleased;
    // Any button pressed over Lbl: the right one opens its menu LblPop (the
    // X server's pointer mapping makes that the other physical button while
    // the buttons are swapped).
    std::function<void(Qt::MouseButton, QPoint)> titlePressed;
    std::function<void()> openOnControlClick;
    std::function<void()> chooseReminderColor;
    // The close query: true lets the bar close. Without one the bar closes.
    std::function<bool()> closeQuery;
    // The bar's first showing, run once just before the bar first appears.
    std::function<void()> run;
    // The alarm check of the clock timer, run while an alarm is set.
    std::function<void()> checkAlarm;
};

// The bar form frmMain: a borderless strip across the bottom of the screen,
// above every window, with the Start button, the clock, the reminder panel,
// the title label, the free-resources gauge and the shutdown button. When
// the pointer has left it, it slides down until only its top two rows are
// on the screen; touching them brings it back.
//
// The controls are public fields under their form names. Positions of the
// controls count from the inside of the panel's border (Pnl's client area).
// The screen's size and the pointer come from the platform's desktop, so a
// test can change them; the clock, the gauge and the reminder's flashing
// (the status area) live in StatusArea.
class Bar : public QWidget, public components::BarWindow {
    Q_OBJECT
public:
    static constexpr int kHideDelayMs = 3000;
    static constexpr int kClockIntervalMs = 1000;
    // Rows of a slid-out bar that stay on the screen.
    static constexpr int kVisibleRowsWhenOut = 2;
    static constexpr int kHelpContext = 1;
    static constexpr const char* kStartHint = "Click here to begin";
    static constexpr const char* kShutdownHint = "Shutdown Windows";
    static constexpr const char* kGaugeHint = "Free system resources";
    static constexpr const char* kTitleHint = "Right Click for configuration menu";

    // Builds the form's design: every control at its design place, the
    // timers stopped, the single-copy guard `Once` ready to run.
    Bar(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
             std::string applicationTitle, QWidget* parent = nullptr);
    ~Bar() override;
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    // The creation handler, run after the single-copy check let this copy
    // go on: caption and title, the application's activation and hint
    // handlers, the bare time in the clock, ReferenceHeight and LayoutBar.
    void initialize();

    BarHooks& hooks() { return hooks_; }
    // The master-password question of the font choice; without one a
    // protected font choice is refused.
    void setPasswordGate(components::PasswordGate* gate) { gate_ = gate; }
    // Pushes each window move out to the screen at once (the window
    // system's flush); without one, moves go out with the event loop.
    void setMoveFlush(std::function<void()> flush) { moveFlush_ = std::move(flush); }

    // components::BarWindow
    void holdShown() override;
    void slideIn() override;
    void layOut() override;
    QWidget* form() override { return this; }
    int barTop() const override;
    int passwordAnswer() const override { return tag_; }
    void setPasswordAnswer(int tag) override { tag_ = tag; }
    std::string reminderCaption() const override;
    void setReminderCaption(const std::string& caption) override;
    void setReminderColors(std::uint32_t background, std::uint32_t text) override;
    void repaintReminderNow() override;
    void setBusyCursor(bool busy) override;

    void slideOut();
    void slideOutWhenLeft();
    void tick();
    void activated() { layOut(); }
    void followPointer();
    void holdShownAndLayOut();
    void showDateHint();
    void chooseFont();
    // The application-wide activation handlers.
    void applicationActivated() { slideIn(); }
    void releaseWhenDeactivated();

    // The progress meter in place of the reminder panel during loads and saves.
    void showProgress(bool show, int percent);
    // The bar's font: the clock's, the Start button's caption's and Rem's.
    void setBarFont(const config::FontSpec& font);
    void setReferenceHeight(int height) { referenceHeight_ = height; }
    // Starts the clock timer, its ticks kept on the second boundaries.
    void startClock();
    // A later copy of the program asked this one to come forward.
    void comeForward();

    // The two resting places, with the platform's current screen height.
    bool isShown() const;
    bool isSlidOut() const;
    int screenHeight() const;

    // The application's hint handler (installed by FormCreate).
    BarHints* hints() const { return hints_.get(); }
    StatusArea& status() { return *status_; }

    BarPanel* panel_;
    QToolButton* startButton_;
    QLabel* clock_;
    QLabel* reminderPanel_;
    QLabel* titleLabel_;
    ResourceGauge* gauge_;
    QToolButton* shutdownButton_;
    components::SegmentedMeter* progressMeter_;
    QTimer* hideTimer_;
    QTimer* clockTimer_;
    components::SingleCopyGuard singleCopyGuard_;

    int referenceHeight_ = 0;
    bool keepShown_ = false;
    // Rem's Tag: the reminder's flash phase, 0 or -1.
    int flashPhase_ = 0;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildButtons(QWidget* client);
    void buildStatusControls(QWidget* client);
    void followOptions();
    void installApplicationHandlers();
    bool handleMouse(QObject* watched, QEvent* event);
    void doubleClicked(QObject* watched);
    void released(QObject* watched, const QMouseEvent& mouse);
    void moveTop(int top);
    void alignClock();
    bool animation() const;
    bool pointerAboveBar() const;

    platform::Platform platform_;
    config::ConfigState& state_;
    std::string title_;
    BarHooks hooks_;
    components::PasswordGate* gate_ = nullptr;
    std::function<void()> moveFlush_;
    std::unique_ptr<StatusArea> status_;
    std::unique_ptr<BarHints> hints_;
    config::Subscription options_;
    QPointer<QObject> pressed_;  // the control a left click began on
    int tag_ = 0;
    bool busy_ = false;
    bool shownOnce_ = false;
};

}  // namespace nuvolar::app
