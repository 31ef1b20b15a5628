#pragma once

#include "components/BarWindow.h"
#include "components/Prevchek.h"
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
class TW95Meter;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

class BarHints;
class BarPanel;
class StatusArea;
class TGauge;

// Where the bar's commands (the Start menu, the quick menus, the exit
// commands, the reminder and alarm) attach to the bar's controls. The
// composition root fills them in; an empty hook does nothing. Positions are
// the pointer's, in screen coordinates.
struct BarHooks {
    std::function<void()> StartClick;
    // Any button released over Start or CSht; the commands act on the right one.
    std::function<void(Qt::MouseButton, QPoint)> StartMouseUp;
    std::function<void()> p0Click;  // a click on CSht
    std::function<void(Qt::MouseButton, QPoint)> CShtMouseUp;
    // Any button pressed over Lbl: the right one opens its menu LblPop (the
    // X server's pointer mapping makes that the other physical button while
    // the buttons are swapped).
    std::function<void(Qt::MouseButton, QPoint)> LblMouseDown;
    std::function<void()> LblClick;
    std::function<void()> RemDblClick;
    // The close query: true lets the bar close. Without one the bar closes.
    std::function<bool()> FormCloseQuery;
    // The bar's first showing, run once just before the bar first appears.
    std::function<void()> FormShow;
    // The alarm check of the clock timer, run while an alarm is set.
    std::function<void()> AlarmCheck;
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
class TfrmMain : public QWidget, public components::BarWindow {
    Q_OBJECT
public:
    static constexpr int kTmrInterval = 3000;
    static constexpr int kClkInterval = 1000;
    // Rows of a slid-out bar that stay on the screen.
    static constexpr int kVisibleRowsWhenOut = 2;
    static constexpr int kHelpContext = 1;
    static constexpr const char* kStartHint = "Click here to begin";
    static constexpr const char* kCShtHint = "Shutdown Windows";
    static constexpr const char* kGgHint = "Free system resources";
    static constexpr const char* kLblHint = "Right Click for configuration menu";

    // Builds the form's design: every control at its design place, the
    // timers stopped, the single-copy guard `Once` ready to run.
    TfrmMain(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
             std::string applicationTitle, QWidget* parent = nullptr);
    ~TfrmMain() override;
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // The creation handler, run after the single-copy check let this copy
    // go on: caption and title, the application's activation and hint
    // handlers, the bare time in the clock, ReferenceHeight and LayoutBar.
    void FormCreate();

    BarHooks& hooks() { return hooks_; }
    // The master-password question of the font choice; without one a
    // protected font choice is refused.
    void setPasswordGate(components::PasswordGate* gate) { gate_ = gate; }
    // Pushes each window move out to the screen at once (the window
    // system's flush); without one, moves go out with the event loop.
    void setMoveFlush(std::function<void()> flush) { moveFlush_ = std::move(flush); }

    // components::BarWindow
    void holdShown() override;
    void SlideIn() override;
    void LayoutBar() override;
    QWidget* form() override { return this; }
    int barTop() const override;
    int Tag() const override { return tag_; }
    void setTag(int tag) override { tag_ = tag; }
    std::string remCaption() const override;
    void setRemCaption(const std::string& caption) override;
    void setRemColors(std::uint32_t background, std::uint32_t text) override;
    void repaintRemNow() override;
    void setBusyCursor(bool busy) override;

    void SlideOut();
    void TmrTimer();
    void ClkTimer();
    void FormActivate() { LayoutBar(); }
    void FormMouseMove();
    void PnlClick();
    void Lbl1MouseMove();
    void Lbl1DblClick();
    // The application-wide activation handlers.
    void AppActivate() { SlideIn(); }
    void AppDeactivate();

    // The progress meter in place of the reminder panel during loads and saves.
    void ShowProgress(bool show, int percent);
    // The bar's font: the clock's, the Start button's caption's and Rem's.
    void setBarFont(const config::FontSpec& font);
    void setReferenceHeight(int height) { ReferenceHeight = height; }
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

    BarPanel* Pnl;
    QToolButton* Start;
    QLabel* Lbl1;
    QLabel* Rem;
    QLabel* Lbl;
    TGauge* Gg;
    QToolButton* CSht;
    components::TW95Meter* IOGauge;
    QTimer* Tmr;
    QTimer* Clk;
    components::TOneInstance Once;

    int ReferenceHeight = 0;
    bool KeepShown = false;
    // Rem's Tag: the reminder's flash phase, 0 or -1.
    int RemTag = 0;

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
