/*
 * Builds the bar's window and controls, slides it in and out at the bottom of the screen and turns
 * raw mouse events into the form's handlers. The constructor creates the controls, FormCreate()
 * sets the title, the reference screen height and the first layout, and startClock() starts the
 * regular ticks. Mouse events reach eventFilter() and end in the form's own methods or in hooks
 * that may be left empty. StatusArea does the work of a tick and calls back into the bar. The hide
 * timer, KeepShown and the pointer's place together decide when the bar slides out.
 */
#include "app/TfrmMain.h"

#include "app/BarGlyphs.h"
#include "app/BarHints.h"
#include "app/BarLayout.h"
#include "app/BarPanel.h"
#include "app/StatusArea.h"
#include "app/TGauge.h"
#include "components/ClassicColors.h"
#include "components/ClassicFonts.h"
#include "components/HelpContext.h"
#include "components/W95Meter.h"
#include "config/ConfigState.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace nuvolar::app {

namespace {

// The form's design font, kept by the title label and the gauge when the
// bar's font changes.
constexpr int kDesignFontPixels = 11;
const char* const kDesignFontFamily = "MS Sans Serif";

// Design places, in the panel's client coordinates.
const QRect kStartDesign(6, 1, 66, 22);
// The two text labels have a point instead of a rectangle, since their size follows their text.
const QPoint kLbl1Design(78, 5);
const QRect kRemDesign(96, 2, 81, 21);
const QPoint kLblDesign(248, 5);
const QRect kGgDesign(210, 4, 35, 17);
const QRect kCShtDesign(395, 1, 25, 22);
// ShowProgress() keeps the height given here but takes the place and width from the reminder
// panel.
const QRect kIOGaugeDesign(100, 34, 90, 21);
constexpr std::int16_t kIOGaugeSegment = 6;
const QColor kIOGaugeBlue(0, 0, 255);
const QColor kTitleBlue(0, 0, 255);

QToolButton* flatButton(QWidget* parent, const char* name, const QRect& place)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // Without focus, a click on a button does not take the keyboard focus from another control of
    // the bar.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(BarGlyphs::kSize, BarGlyphs::kSize));
    button->setGeometry(place);
    return button;
}

QLabel* textLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Captions are shown literally; Qt would otherwise guess the format and could render a text
    // with tags as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Geometry changes of a control only when it really moves, so the clock's
// tick, which lays the bar out every second, costs nothing when nothing
// moved.
bool place(QWidget* widget, const QRect& rect)
{
    if (widget->geometry() == rect) return false;
    widget->setGeometry(rect);
    return true;
}

}  // namespace

// StatusArea's constructor just stores its arguments, so it can be given the bar before the
// controls exist. Its other methods need buildControls() to have run.
TfrmMain::TfrmMain(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
                   std::string applicationTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Once(platform.instance, prompts),
      platform_(platform),
      state_(state),
      title_(std::move(applicationTitle)),
      status_(std::make_unique<StatusArea>(*this, platform, prompts, state))
{
    setObjectName(QStringLiteral("frmMain"));
    // A dock on X11: Qt is told here, and the composition root writes the
    // window type and states itself before the first showing (see
    // platform/linux/DockWindow.h). The bar's tips show whether or not the
    // bar is the active window, as docks rarely are.
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Without mouse tracking Qt reports moves only while a button is down, and merely pointing at
    // the bar would not slide it in.
    setMouseTracking(true);
    components::setHelpContext(this, kHelpContext);
    setWindowIcon(BarGlyphs::formIcon());
    setFont(StatusArea::toQFont(state_.font));
    Once.SetActivatePrevious(true);
    Once.SetDisplayMessage(false);
    buildControls();
    // Must follow buildControls(), as it sets the visibility of the clock label and the gauge at
    // once.
    followOptions();
}

TfrmMain::~TfrmMain()
{
    // The hint handler and the busy cursor are the application's; leave it
    // as it was before the bar.
    if (hints_) qApp->removeEventFilter(hints_.get());
    // Takes back the one override cursor that setBusyCursor() may have left in force.
    if (busy_) QGuiApplication::restoreOverrideCursor();
}

void TfrmMain::buildControls()
{
    Pnl = new BarPanel(this);
    Pnl->setObjectName(QStringLiteral("Pnl"));
    QWidget* client = Pnl->client();
    for (QWidget* surface : {static_cast<QWidget*>(Pnl), client}) {
        surface->setMouseTracking(true);
        // The filter sits on the panel and on its client area, since a mouse event goes to
        // whichever of the two lies under the pointer.
        surface->installEventFilter(this);
    }
    buildButtons(client);
    buildStatusControls(client);

    Tmr = new QTimer(this);
    Tmr->setObjectName(QStringLiteral("Tmr"));
    Tmr->setInterval(kTmrInterval);
    connect(Tmr, &QTimer::timeout, this, &TfrmMain::TmrTimer);
    Clk = new QTimer(this);
    Clk->setObjectName(QStringLiteral("Clk"));
    Clk->setInterval(kClkInterval);
    Clk->setTimerType(Qt::PreciseTimer);
    connect(Clk, &QTimer::timeout, this, &TfrmMain::ClkTimer);
}

void TfrmMain::buildButtons(QWidget* client)
{
    Start = flatButton(client, "Start", kStartDesign);
    Start->setText(QStringLiteral("&Start"));
    Start->setIcon(BarGlyphs::startGlyph());
    Start->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Start->setToolTip(QString::fromLatin1(kStartHint));
    // The hooks are looked up at the time of the click, so they can be set after the controls are
    // built.
    connect(Start, &QToolButton::clicked, this, [this] {
        if (hooks_.StartClick) hooks_.StartClick();
    });

    CSht = flatButton(client, "CSht", kCShtDesign);
    CSht->setIcon(BarGlyphs::shutdownGlyph());
    CSht->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CSht->setToolTip(QString::fromLatin1(kCShtHint));
    connect(CSht, &QToolButton::clicked, this, [this] {
        if (hooks_.p0Click) hooks_.p0Click();
    });
    for (QWidget* button : {static_cast<QWidget*>(Start), static_cast<QWidget*>(CSht)})
        button->installEventFilter(this);
}

void TfrmMain::buildStatusControls(QWidget* client)
{
    const QFont designFont = components::classicFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPixels);

    Lbl1 = textLabel(client, "Lbl1");
    Lbl1->setAlignment(Qt::AlignCenter);
    Lbl1->move(kLbl1Design);

    Rem = textLabel(client, "Rem");
    Rem->setAlignment(Qt::AlignCenter);
    Rem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Rem->setLineWidth(1);
    Rem->setAutoFillBackground(true);
    Rem->setGeometry(kRemDesign);
    Rem->setMouseTracking(true);
    setRemColors(config::colors::clBtnFace, config::colors::clBlack);

    Lbl = textLabel(client, "Lbl");
    // The title label and the gauge get a font of their own, so setBarFont(), which changes the
    // window's font, does not reach them through inheritance.
    Lbl->setFont(designFont);
    QPalette blue = Lbl->palette();
    blue.setColor(QPalette::WindowText, kTitleBlue);
    Lbl->setPalette(blue);
    Lbl->setToolTip(QString::fromLatin1(kLblHint));
    Lbl->move(kLblDesign);

    Gg = new TGauge(client);
    Gg->setObjectName(QStringLiteral("Gg"));
    Gg->setFont(designFont);
    Gg->setGeometry(kGgDesign);
    Gg->setToolTip(QString::fromLatin1(kGgHint));

    IOGauge = new components::TW95Meter(client);
    IOGauge->setObjectName(QStringLiteral("IOGauge"));
    IOGauge->setGeometry(kIOGaugeDesign);
    IOGauge->SetSegmentWidth(kIOGaugeSegment);
    IOGauge->SetSegmentColor(kIOGaugeBlue);

    Lbl1->setMouseTracking(true);
    for (QWidget* control : {static_cast<QWidget*>(Lbl1), static_cast<QWidget*>(Rem), static_cast<QWidget*>(Lbl),
                             static_cast<QWidget*>(Gg)})
        control->installEventFilter(this);
}

// "Show Time" and "Show % Free" show and hide the clock and the gauge, from
// a load as from a click.
void TfrmMain::followOptions()
{
    Lbl1->setVisible(state_.options[config::Option::ShowTime]);
    Gg->setVisible(state_.options[config::Option::ShowPercentFree]);
    // The callback uses this bar's labels, so the subscription kept in options_ must not outlive
    // them. Changes of any kind other than Checked are ignored.
    options_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.kind != config::OptionChange::Kind::Checked) return;
        if (change.option == config::Option::ShowTime) Lbl1->setVisible(change.value);
        if (change.option == config::Option::ShowPercentFree) Gg->setVisible(change.value);
    });
}

void TfrmMain::FormCreate()
{
    setWindowTitle(QString::fromStdString(title_));
    state_.ConfigChanged = false;
    installApplicationHandlers();
    status_->showBareTime();
    Lbl->setText(QString::fromStdString(title_));
    Lbl->adjustSize();
    // The title's size and the reference height are both inputs of LayoutBar(), so they are set
    // before it runs.
    ReferenceHeight = screenHeight();
    LayoutBar();
}

void TfrmMain::installApplicationHandlers()
{
    // With this bar as the context object, Qt drops the connection when the bar is destroyed.
    // States other than active and inactive do nothing.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) AppActivate();
        if (state == Qt::ApplicationInactive) AppDeactivate();
    });
    // The situation is gathered afresh at each call, so a changed screen height, reminder height
    // or cursor size is taken into account.
    hints_ = std::make_unique<BarHints>([this](QWidget& control, QPoint pointer) {
        HintSituation situation;
        situation.barControl = &control == Start || &control == Rem || &control == Lbl || &control == Gg ||
                               &control == Lbl1 || &control == CSht;
        situation.screenAtReference = screenHeight() == ReferenceHeight;
        situation.remHeight = Rem->height();
        situation.pointerScreenY = pointer.y();
        situation.cursorHeight = platform_.desktop.cursorHeight();
        return situation;
    });
    qApp->installEventFilter(hints_.get());
}

int TfrmMain::screenHeight() const { return platform_.desktop.screenSize().height; }

int TfrmMain::barTop() const { return y(); }

// Compares the exact position: on a screen 768 high, a bar 30 high is shown at y 738. Part-way
// through a slide, a bar can be neither shown nor slid out.
bool TfrmMain::isShown() const { return y() == screenHeight() - height(); }

bool TfrmMain::isSlidOut() const { return y() == screenHeight() - kVisibleRowsWhenOut; }

bool TfrmMain::animation() const { return state_.options[config::Option::Animation]; }

// Only the height counts: a pointer level with the bar is not above it, however far to the side it
// is.
bool TfrmMain::pointerAboveBar() const { return platform_.desktop.pointerPosition().y < y(); }

void TfrmMain::LayoutBar()
{
    // Collects the current sizes and places into a plain record, lets layoutBar() compute the
    // arrangement and then applies it. The widgets are read before any of them moves, so the
    // result does not depend on the order of the place() calls.
    BarLayoutInput in;
    in.screenWidth = platform_.desktop.screenSize().width;
    in.referenceHeight = ReferenceHeight;
    in.start = Start->geometry();
    in.cShtWidth = CSht->width();
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false
    // while the bar has not been shown yet, and the first layout in FormCreate() would leave the
    // gauge and the clock out.
    in.ggVisible = !Gg->isHidden();
    in.ggWidth = Gg->width();
    in.lblWidth = Lbl->width();
    in.lblHeight = Lbl->height();
    in.lbl1Visible = !Lbl1->isHidden();
    in.lbl1Left = Lbl1->x();
    in.lbl1Width = Lbl1->width();
    in.lbl1Height = Lbl1->height();
    const BarLayoutResult out = layoutBar(in, Gg->x());

    bool moved = place(this, out.bar);
    // The results are joined with |= so that every place() call runs; a short-circuiting || would
    // stop placing controls after the first one that moved.
    moved |= place(Pnl, QRect(QPoint(0, 0), out.bar.size()));
    moved |= place(CSht, QRect(QPoint(out.cShtLeft, CSht->y()), CSht->size()));
    moved |= place(Gg, QRect(QPoint(out.ggLeft, Gg->y()), Gg->size()));
    moved |= place(Lbl, QRect(QPoint(out.lblLeft, out.lblTop), Lbl->size()));
    moved |= place(Rem, QRect(out.remLeft, Rem->y(), out.remWidth, Rem->height()));
    moved |= place(Lbl1, QRect(QPoint(Lbl1->x(), out.lbl1Top), Lbl1->size()));
    // Qt repaints what moved by itself; the whole bar is repainted only
    // when its arrangement changed, which looks the same as always.
    if (moved) update();
}

void TfrmMain::moveTop(int top)
{
    move(x(), top);
    // Called after each step of a slide, because the loops in SlideOut() and SlideIn() do not
    // return to the event loop between steps.
    if (moveFlush_) moveFlush_();
}

void TfrmMain::SlideOut()
{
    const int screen = screenHeight();
    const int out = screen - kVisibleRowsWhenOut;
    // A bar already out needs no move, unless the screen height has changed since ReferenceHeight
    // was taken.
    if (y() == out && screen == ReferenceHeight) return;
    for (const int top : slidePath(y(), out, SlideDirection::Down, animation())) moveTop(top);
}

void TfrmMain::SlideIn()
{
    const int screen = screenHeight();
    if (y() == screen - height() && screen == ReferenceHeight) return;
    const int shown = animation() ? screen - height() : ReferenceHeight - height();
    for (const int top : slidePath(y(), shown, SlideDirection::Up, animation())) moveTop(top);
}

void TfrmMain::holdShown()
{
    // Stopping the timer alone would not last, because the next mouse move over a panel starts it
    // again. KeepShown is what then keeps TmrTimer() from hiding the bar.
    Tmr->stop();
    KeepShown = true;
    SlideIn();
}

void TfrmMain::FormMouseMove()
{
    // A running timer is left alone: restarting it at every move would keep putting off its next
    // check.
    if (!Tmr->isActive()) Tmr->start();
    SlideIn();
}

void TfrmMain::TmrTimer()
{
    // If any condition fails, the timer keeps running and tries again at its next timeout, so the
    // bar leaves some time after the pointer does.
    if (screenHeight() == ReferenceHeight && pointerAboveBar() && !KeepShown) {
        SlideOut();
        Tmr->stop();
    }
}

void TfrmMain::AppDeactivate()
{
    if (screenHeight() == ReferenceHeight && pointerAboveBar()) {
        // Switching to another application ends the hold set by holdShown() or PnlClick(), but
        // only with the pointer above the bar. With the pointer level with the bar or below its
        // top edge, the hold remains.
        KeepShown = false;
        SlideOut();
    }
}

void TfrmMain::PnlClick()
{
    Tmr->stop();
    KeepShown = true;
    // Laid out before sliding, so that SlideIn() works with the bar's current height.
    LayoutBar();
    SlideIn();
}

void TfrmMain::ClkTimer()
{
    status_->ClkTimer();
    // Comes after the tick's work, so the time that work took is already part of the next
    // interval.
    alignClock();
}

// The first tick comes a whole interval after the start, the later ones
// just after each second of the wall clock begins, so the clock changes
// with the second and never drifts behind it.
void TfrmMain::startClock()
{
    // alignClock() leaves a shortened interval behind, so a restart sets the full one again.
    Clk->setInterval(kClkInterval);
    Clk->start();
}

void TfrmMain::alignClock()
{
    constexpr int kPastTheSecond = 5;
    const auto sinceEpoch = platform_.clock.now().time_since_epoch();
    const auto intoSecond = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % kClkInterval;
    // With an interval of 1000 ms, a tick that ends 400 ms into the second waits 1000 - 400 + 5 =
    // 605 ms. The extra 5 ms lets a slightly early timer still land in the new second rather than
    // show the old one again. Setting the interval of a running timer also restarts its wait.
    Clk->setInterval(kClkInterval - static_cast<int>(intoSecond) + kPastTheSecond);
}

void TfrmMain::Lbl1MouseMove() { status_->Lbl1MouseMove(); }

void TfrmMain::Lbl1DblClick() { status_->Lbl1DblClick(gate_); }

void TfrmMain::comeForward()
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // Activating the window does not move it, so a bar that had slid out would otherwise stay out
    // of sight.
    SlideIn();
}

std::string TfrmMain::remCaption() const { return Rem->text().toStdString(); }

void TfrmMain::setRemCaption(const std::string& caption) { Rem->setText(QString::fromStdString(caption)); }

void TfrmMain::setRemColors(std::uint32_t background, std::uint32_t text)
{
    QPalette colours = Rem->palette();
    const QColor back = components::classicColor(background, colours);
    colours.setColor(QPalette::Window, back);
    // The text colour is fitted to the background actually used, so the background has to be
    // worked out first. The colour shown may therefore differ from the one passed in.
    colours.setColor(QPalette::WindowText, components::readableTextColor(text, back, colours));
    Rem->setPalette(colours);
}

void TfrmMain::repaintRemNow() { Rem->repaint(); }

void TfrmMain::setBusyCursor(bool busy)
{
    // One screen cursor, as on the classic desktop: the last word counts.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        // Qt keeps override cursors on a stack. The check above makes sure that one push is
        // matched by one pop, so two calls with true need just one with false.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void TfrmMain::ShowProgress(bool show, int percent)
{
    if (show) {
        Rem->hide();
        // The meter takes the reminder panel's place and width at every call, so it follows a
        // layout that changed while work was going on.
        IOGauge->setGeometry(Rem->x(), Rem->y(), Rem->width(), IOGauge->height());
        const auto before = IOGauge->Percent();
        IOGauge->SetPercent(static_cast<std::int16_t>(percent));
        // A value that did not change draws nothing by itself.
        if (IOGauge->Percent() == before) IOGauge->repaint();
    } else {
        // The meter is not hidden but parked at the bar's lower edge, where the window cuts it
        // off, and emptied for the next use.
        IOGauge->move(IOGauge->x(), height());
        IOGauge->SetPercent(0);
        Rem->show();
        // Paints at once instead of waiting for the event loop, which the caller may not return to
        // soon.
        Rem->repaint();
    }
}

void TfrmMain::setBarFont(const config::FontSpec& font)
{
    setFont(StatusArea::toQFont(font));
    // A new font changes the clock's size, so the bar needs a new layout afterwards;
    // StatusArea::chooseFont() ends with one.
    Lbl1->adjustSize();
    Start->update();
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_) return;
    // Set before the hook runs, so a further show event raised from inside the hook does not call
    // it again.
    shownOnce_ = true;
    if (hooks_.FormShow) hooks_.FormShow();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Without a hook the bar may close; a hook that returns false keeps it open.
    const bool mayClose = hooks_.FormCloseQuery ? hooks_.FormCloseQuery() : true;
    event->setAccepted(mayClose);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Only these four event types get through, which is what makes the cast to QMouseEvent in
        // handleMouse() valid.
        return handleMouse(watched, event);
    default:
        return false;
    }
}

// The controls' mouse handlers, as the form assigns them. Only the panel,
// the reminder panel and the clock follow the pointer (mouse tracking), and
// only the panels start the hide timer. Apart from the two buttons, the
// controls have no mouse handling of their own, so their events end here:
// passed on, a click on the title label would also be a click on the panel
// behind it.
bool TfrmMain::handleMouse(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool panel = watched == Pnl || watched == Pnl->client() || watched == Rem;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (panel) FormMouseMove();
        if (watched == Lbl1) Lbl1MouseMove();
        break;
    case QEvent::MouseButtonPress:
        if (watched == Lbl && hooks_.LblMouseDown)
            hooks_.LblMouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // Remembers where a left press began; released() compares it with the control that gets
        // the release.
        if (mouse->button() == Qt::LeftButton) pressed_ = watched;
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click, release. Clearing the pressed control keeps the
        // last release from counting as a second click, though the first release has already made
        // one.
        pressed_ = nullptr;
        if (mouse->button() == Qt::LeftButton) doubleClicked(watched);
        break;
    case QEvent::MouseButtonRelease:
        released(watched, *mouse);
        break;
    default:
        break;
    }
    // The two buttons get their events as well, because QToolButton needs them to draw itself
    // pressed and to emit clicked().
    return watched != Start && watched != CSht;
}

void TfrmMain::doubleClicked(QObject* watched)
{
    if (watched == Lbl1) Lbl1DblClick();
    if (watched == Rem && hooks_.RemDblClick) hooks_.RemDblClick();
}

// A click is a left press and release on the same control, released over it.
void TfrmMain::released(QObject* watched, const QMouseEvent& mouse)
{
    const QPoint global = mouse.globalPosition().toPoint();
    // The buttons' mouse-up hooks run for every mouse button and wherever the release happens,
    // before the test for a left click below.
    if (watched == Start && hooks_.StartMouseUp) hooks_.StartMouseUp(mouse.button(), global);
    if (watched == CSht && hooks_.CShtMouseUp) hooks_.CShtMouseUp(mouse.button(), global);
    if (mouse.button() != Qt::LeftButton) return;
    const QWidget* control = static_cast<QWidget*>(watched);
    // Qt sends the release to the control that was pressed even when the pointer has left it, so
    // the position is checked too: pressing, dragging off and letting go is no click.
    const bool clicked = pressed_ == watched && control->rect().contains(mouse.position().toPoint());
    // Cleared before the handlers run, so that nothing they start finds an old press.
    pressed_ = nullptr;
    if (!clicked) return;
    if (watched == Pnl || watched == Pnl->client() || watched == Rem) PnlClick();
    if (watched == Lbl && hooks_.LblClick) hooks_.LblClick();
}

}  // namespace nuvolar::app
