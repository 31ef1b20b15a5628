#pragma once

#include "app/commands/SessionWords.h"
#include "app/bar/BarFocusStop.h"
#include "components/BarWindow.h"
#include "components/SingleCopyGuard.h"
#include "config/FontSpec.h"
#include "config/Observers.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QContextMenuEvent;
class QLabel;
class QMouseEvent;
class QTimer;
class QToolButton;

namespace nuvolar::components {
class BarPanel;
class WindowList;
class ResourceGauge;
class PasswordGate;
class Prompts;
class SegmentedMeter;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

class BarHints;
class BarKeyboard;
struct BarLayoutInput;
class StatusArea;
class TrayArea;

// The bar: a borderless strip across the bottom of the screen, above every
// window, with the Start button, the clock, the reminder panel, the title
// label, the free-resources gauge and the shutdown button. When the pointer
// has left it, it slides down until only its top two rows are on the
// screen (more where the screen is scaled by a fraction, see RevealStrip);
// touching them brings it back. With "Stay visible" on it never slides out
// and the screen's bottom edge is reserved for it (setEdgeReservation).
//
// The controls are the bar's own. The parts that act on the bar (the Start
// menu, the quick menus, the exit commands, the reminder and alarm) hear
// about clicks through the signals below and change the bar through its
// methods. Positions of the controls count from the inside of the panel's
// border. The screen's size and the pointer come from the platform's
// desktop, so a test can change them; the clock, the gauge and the
// reminder's flashing (the status area) live in StatusArea.
class Bar : public QWidget, public components::BarWindow {
    Q_OBJECT
public:
    static constexpr int kHideDelayMs = 3000;
    static constexpr int kClockIntervalMs = 1000;
    static constexpr int kHelpContext = 1;
    static constexpr const char* kStartHint = "Click here to begin";
    static constexpr const char* kShutdownHint = session_words::kShutdownHint;
    static constexpr const char* kGaugeHint = "Free system resources";
    static constexpr const char* kTitleHint = "Right Click for configuration menu";
    // Names for screen readers of the controls that show no text of their own.
    static constexpr const char* kShutdownName = "Shutdown";
    static constexpr const char* kReminderName = "Reminder";
    static constexpr const char* kProgressName = "Progress";

    // True lets the bar close.
    using CloseQuery = std::function<bool()>;

    // Builds the bar's design: every control at its design place, the
    // timers stopped, the single-copy guard ready to run.
    Bar(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
        std::string applicationTitle, QWidget* parent = nullptr);
    ~Bar() override;
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    // The single-copy check, run once while the bar is created: true when
    // another copy of the program runs and was asked to come forward, so
    // this one must end. Otherwise later copies find this one.
    bool anotherCopyRuns();
    // What the program returns when anotherCopyRuns() said so.
    int endingExitCode() const { return singleCopyGuard_.exitCode(); }
    // Run after the single-copy check let this copy go on: caption and
    // title, the application's activation and hint handlers, the bare time
    // in the clock, the reference height and the layout.
    void initialize();

    // The master-password question of the font choice; without one a
    // protected font choice is refused.
    void setPasswordGate(components::PasswordGate* gate) { gate_ = gate; }
    // Pushes each window move out to the screen at once (the window
    // system's flush); without one, moves go out with the event loop.
    void setMoveFlush(std::function<void()> flush) { moveFlush_ = std::move(flush); }
    // The menu the Start button opens, for screen readers: they find it as
    // the button's child.
    void setStartMenu(QWidget& menu);
    // The menus of the Start button, the title label and the shutdown
    // button, found by screen readers as the controls' children.
    void setControlMenus(QWidget& startButtonMenu, QWidget& titleMenu, QWidget& shutdownMenu);

    // The keyboard on the bar (BarKeyboard): the bar's window takes it, on
    // the first focus stop of `part`. A part of the bar adds its stops
    // with setFocusPart; the bar's own controls are there from the start.
    void takeKeyboard(BarFocusPart part = BarFocusPart::Start);
    void setFocusPart(BarFocusPart part, BarFocusStops stops);
    BarKeyboard& keyboard() const { return *keyboard_; }
    // Where the title label's menu opens from the keyboard: its bottom-right
    // corner at the label's right end on the bar's top edge.
    QPoint titleMenuPlace() const;
    // Asked whoever closes the bar; without one the bar closes.
    void setCloseQuery(CloseQuery query) { closeQuery_ = std::move(query); }
    // The notification area, which the bar then holds: the layout gives it
    // the width it wants, left of the title label.
    void setTrayArea(TrayArea* tray);
    // Reserves the screen's bottom edge for the bar at `place` (logical
    // pixels, `scale` device pixels each), so that maximised windows end
    // above it, or gives it back (reserve false). Run while "Stay visible"
    // is on, whenever the bar's place changes, and once when it goes off.
    using EdgeReservation = std::function<void(const QRect& place, double scale, bool reserve)>;
    void setEdgeReservation(EdgeReservation reservation);

    // The window list, which takes the middle of the bar while the option
    // "Show task list" is on and a window manager publishes the windows;
    // the reminder panel then keeps the middle's right end only while it
    // has something to show. Otherwise (and without a list) the bar is laid
    // out as always. The bar takes `list` into its panel.
    void setTaskList(components::WindowList* list);
    components::WindowList* taskList() const;

    // components::BarWindow
    void holdShown() override;
    void slideIn() override;
    void layOut() override;
    QWidget* form() override { return this; }
    int barTop() const override;
    int startButtonLeft() const override;
    int shutdownButtonLeft() const override;
    std::string reminderCaption() const override;
    void setReminderCaption(const std::string& caption) override;
    void setReminderColors(std::uint32_t background, std::uint32_t text) override;
    void repaintReminderNow() override;
    void setTitleHint(const std::string& hint) override;
    void setShutdownEnabled(bool enabled) override;
    void setBusyCursor(bool busy) override;
    void holdFeedback() override { feedbackHeld_ = true; }
    void showFeedback() override;

    void slideOut();
    // The hide timer's tick: the bar slides out once the pointer has left
    // it upwards and nothing holds it shown.
    void slideOutWhenLeft();
    // The clock timer's tick.
    void tick();
    // The pointer over the panel: the hide timer runs, the bar comes in.
    void followPointer();
    // A click on the panel or the reminder panel.
    void holdShownAndLayOut();
    void showDateHint();
    void chooseFont();
    // The application-wide activation handlers.
    void applicationActivated() { slideIn(); }
    void releaseWhenDeactivated();

    // Whether the bar stays shown after the pointer has left it.
    bool keepsShown() const { return keepShown_; }
    // "Stay visible": the bar never slides out.
    bool staysVisible() const;
    // The slid-out bar's top, in screen coordinates.
    int slidOutTop() const;
    void setKeepShown(bool keep) { keepShown_ = keep; }
    // The screen's layout or resolution changed while the bar runs (RandR):
    // the reference height follows the new height and the bar is laid out
    // at the new bottom edge at once.
    void followScreenChange();
    // The screen height the bar was laid out for.
    int referenceHeight() const { return referenceHeight_; }
    void setReferenceHeight(int height) { referenceHeight_ = height; }

    // What the status area shows and reads on every tick.
    void setClockText(const QString& text);
    bool isClockShown() const;
    void setClockHint(const QString& hint);
    void setStartEnabled(bool enabled);
    bool isGaugeShown() const;
    void setGaugeValue(int percent, const QColor& colour);
    // The reminder's flash phase, 0 or -1.
    int reminderFlashPhase() const { return flashPhase_; }
    void setReminderFlashPhase(int phase) { flashPhase_ = phase; }

    // The progress meter in place of the reminder panel during loads and saves.
    void showProgress(bool show, int percent);
    // The bar's font: the clock's, the Start button's caption's and the
    // reminder panel's.
    void setBarFont(const config::FontSpec& font);
    // Starts the clock timer, its ticks kept on the second boundaries.
    void startClock();
    // A later copy of the program asked this one to come forward.
    void comeForward();
    // Where the system information menu opens: at the right end of the
    // reminder panel, level with the title label's top (screen coordinates).
    QPoint systemInfoMenuPlace() const;

    // The two resting places, with the platform's current screen height.
    bool isShown() const;
    bool isSlidOut() const;
    int screenHeight() const;
    // Where the primary screen's top edge lies on the desktop.
    int screenTop() const;

    // The application's hint handler (installed by initialize()).
    BarHints* hints() const { return hints_.get(); }
    StatusArea& status() { return *status_; }

signals:
    void startClicked();
    // Any button released over the Start button or the shutdown button, or
    // pressed over the title label (the X server's pointer mapping makes
    // the right button the other physical one while the buttons are
    // swapped). Positions are the pointer's, in screen coordinates.
    void startButtonReleased(Qt::MouseButton button, QPoint globalPosition);
    void shutdownClicked();
    void shutdownButtonReleased(Qt::MouseButton button, QPoint globalPosition);
    void titlePressed(Qt::MouseButton button, QPoint globalPosition);
    void titleClicked();
    // Enter or Space on the Start button while it has the keyboard, and the
    // Menu key (or Shift+F10) on a control of the bar.
    void startChosenByKeyboard();
    void menuKeyPressed(BarFocusPart part);
    void reminderDoubleClicked();
    // The bar's first showing, just before the bar first appears.
    void firstShown();
    // A clock tick while an alarm is set.
    void alarmCheckDue();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildButtons(QWidget* client);
    void buildStatusControls(QWidget* client);
    void buildTimers();
    void buildKeyboardRoute();
    void activateTitle();
    void followOptions();
    void followStayVisible(bool on);
    void reserveEdge();
    void installApplicationHandlers();
    void watchPrimaryScreen();
    bool handleMouse(QObject* watched, QEvent* event);
    bool askedForMenu(QObject* watched, const QContextMenuEvent& event);
    void doubleClicked(QObject* watched);
    void released(QObject* watched, const QMouseEvent& mouse);
    bool isPanel(const QObject* watched) const;
    void moveTop(int top);
    void alignClock();
    bool animation() const;
    bool pointerAboveBar() const;
    void showTaskList(bool shown);
    bool taskListTakesMiddle() const;
    int reminderWantedWidth(const BarLayoutInput& in) const;
    bool isTaskListControl(const QWidget& control) const;

    platform::Platform platform_;
    config::ConfigState& state_;
    std::string title_;
    components::SingleCopyGuard singleCopyGuard_;
    components::PasswordGate* gate_ = nullptr;
    std::function<void()> moveFlush_;
    CloseQuery closeQuery_;
    EdgeReservation edgeReservation_;
    QRect reservedPlace_;  // where the edge is reserved for; empty for none
    double reservedScale_ = 0;
    std::unique_ptr<StatusArea> status_;
    std::unique_ptr<BarHints> hints_;
    BarKeyboard* keyboard_ = nullptr;
    config::Subscription options_;
    QMetaObject::Connection primaryScreenGeometry_;

    components::BarPanel* panel_ = nullptr;
    QToolButton* startButton_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* reminderPanel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    components::ResourceGauge* gauge_ = nullptr;
    QToolButton* shutdownButton_ = nullptr;
    components::SegmentedMeter* progressMeter_ = nullptr;
    QPointer<components::WindowList> taskList_;
    bool progressShown_ = false;
    QTimer* hideTimer_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    TrayArea* tray_ = nullptr;

    QPointer<QObject> pressed_;  // the control a left click began on
    int referenceHeight_ = 0;
    bool keepShown_ = false;
    int flashPhase_ = 0;
    bool busy_ = false;
    // Held launch feedback (holdFeedback): what showFeedback() puts on the screen.
    bool feedbackHeld_ = false;
    std::optional<bool> heldBusy_;
    std::optional<std::string> heldCaption_;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> heldColors_;  // background, text
    bool repaintHeld_ = false;
    bool slideInHeld_ = false;
    bool shownOnce_ = false;
};

}  // namespace nuvolar::app
