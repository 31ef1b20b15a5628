#include "app/bar/Bar.h"

#include "app/bar/BarGlyphs.h"
#include "app/bar/BarHints.h"
#include "app/bar/BarKeyboard.h"
#include "app/bar/BarLayout.h"
#include "app/bar/RevealStrip.h"
#include "components/controls/BarPanel.h"
#include "components/menu/MenuOwnerAccessible.h"
#include "components/controls/ResourceGauge.h"
#include "app/bar/StatusArea.h"
#include "app/tray/TrayArea.h"
#include "app/tray/TrayButton.h"
#include "components/MakeControl.h"
#include "components/look/ClassicColors.h"
#include "components/look/ClassicFonts.h"
#include "components/help/HelpContext.h"
#include "components/controls/SegmentedMeter.h"
#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowList.h"
#include "config/ConfigState.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace nuvolar::app {

namespace {

// The bar's design font, kept by the title label and the gauge when the
// bar's font changes.
constexpr int kDesignFontPixels = 11;
const char* const kDesignFontFamily = "MS Sans Serif";

// Design places, in the panel's client coordinates.
const QRect kStartDesign(6, 1, 66, 22);
const QPoint kClockDesign(78, 5);
const QRect kReminderDesign(96, 2, 81, 21);
const QPoint kTitleDesign(248, 5);
const QRect kGaugeDesign(210, 4, 35, 17);
const QRect kShutdownDesign(395, 1, 25, 22);
const QRect kProgressDesign(100, 34, 90, 21);
constexpr std::int16_t kProgressSegment = 6;
// Beside the window list the reminder panel is as wide as its text and
// this much more, at least its design width, at most half the middle.
constexpr int kReminderPadding = 12;

QToolButton* flatButton(QWidget* parent, const char* name, const QRect& place)
{
    auto* button = components::makeControl<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(BarGlyphs::kSize, BarGlyphs::kSize));
    button->setGeometry(place);
    return button;
}

QLabel* textLabel(QWidget* parent, const char* name)
{
    auto* label = components::makeControl<QLabel>(parent, name);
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

Bar::Bar(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state,
         std::string applicationTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      platform_(platform),
      state_(state),
      title_(std::move(applicationTitle)),
      singleCopyGuard_(platform.instance, prompts),
      status_(std::make_unique<StatusArea>(*this, platform, prompts, state, [this] { emit alarmCheckDue(); }))
{
    setObjectName(QStringLiteral("bar"));
    // A dock on X11: Qt is told here, and the composition root writes the
    // window type and states itself before the first showing (see
    // platform/linux/DockWindow.h). The bar's tips show whether or not the
    // bar is the active window, as docks rarely are.
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    components::setHelpContext(this, kHelpContext);
    setFont(StatusArea::toQFont(state_.font()));
    singleCopyGuard_.setActivatePrevious(true);
    singleCopyGuard_.setDisplayMessage(false);
    buildControls();
    followOptions();
}

Bar::~Bar()
{
    // The hint handler and the busy cursor are the application's; leave it
    // as it was before the bar.
    if (hints_) qApp->removeEventFilter(hints_.get());
    if (busy_) QGuiApplication::restoreOverrideCursor();
}

void Bar::buildControls()
{
    panel_ = components::makeControl<components::BarPanel>(this, "panel");
    QWidget* client = panel_->client();
    for (QWidget* surface : {static_cast<QWidget*>(panel_), client}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    buildButtons(client);
    buildStatusControls(client);
    buildTimers();
    buildKeyboardRoute();
}

// The bar's own focus stops, left to right. The clock's and the reminder
// panel's commands are their double clicks; the title label's is its menu
// (with Ctrl held, the system information, as Ctrl and a click).
void Bar::buildKeyboardRoute()
{
    keyboard_ = new BarKeyboard(*this, platform_.desktop);
    const auto one = [](QWidget* control, std::function<void()> activate, std::function<void()> openMenu) {
        return [=] { return std::vector<BarFocusStop>{{control, activate, openMenu}}; };
    };
    keyboard_->setPart(BarFocusPart::Start, one(startButton_, [this] { emit startChosenByKeyboard(); },
                                               [this] { emit menuKeyPressed(BarFocusPart::Start); }));
    keyboard_->setPart(BarFocusPart::Clock, one(clock_, [this] { chooseFont(); }, {}));
    keyboard_->setPart(BarFocusPart::Reminder, one(reminderPanel_, [this] { emit reminderDoubleClicked(); }, {}));
    keyboard_->setPart(BarFocusPart::Title, one(titleLabel_, [this] { activateTitle(); },
                                               [this] { emit menuKeyPressed(BarFocusPart::Title); }));
    keyboard_->setPart(BarFocusPart::Shutdown, one(shutdownButton_, [this] { emit shutdownClicked(); },
                                                  [this] { emit menuKeyPressed(BarFocusPart::Shutdown); }));
}

void Bar::activateTitle()
{
    if (platform_.desktop.keyDown(platform::Key::Control)) {
        emit titleClicked();
    } else {
        emit menuKeyPressed(BarFocusPart::Title);
    }
}

void Bar::takeKeyboard(BarFocusPart part)
{
    holdShown();
    keyboard_->enter(part);
}

void Bar::setFocusPart(BarFocusPart part, BarFocusStops stops) { keyboard_->setPart(part, std::move(stops)); }

QPoint Bar::titleMenuPlace() const { return {titleLabel_->mapToGlobal(QPoint(titleLabel_->width(), 0)).x(), y()}; }

void Bar::buildTimers()
{
    hideTimer_ = new QTimer(this);
    hideTimer_->setObjectName(QStringLiteral("hideTimer"));
    hideTimer_->setInterval(kHideDelayMs);
    connect(hideTimer_, &QTimer::timeout, this, &Bar::slideOutWhenLeft);
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setInterval(kClockIntervalMs);
    clockTimer_->setTimerType(Qt::PreciseTimer);
    connect(clockTimer_, &QTimer::timeout, this, &Bar::tick);
}

void Bar::setTrayArea(TrayArea* tray)
{
    tray_ = tray;
    tray_->setParent(panel_->client());
    // Each icon is a stop of the keyboard's route, between the middle and
    // the title label.
    keyboard_->setPart(BarFocusPart::Tray, [tray] {
        std::vector<BarFocusStop> stops;
        for (TrayButton* button : tray->shownButtons()) {
            stops.push_back({button, [button] { button->activate(); }, [button] { button->openMenuHere(); }});
        }
        return stops;
    });
    layOut();
}

void Bar::setStartMenu(QWidget& menu)
{
    components::MenuOwnerAccessible::linkMenu(*startButton_, menu, components::MenuOwnerAccessible::Opening::OnClick);
}

void Bar::setControlMenus(QWidget& startButtonMenu, QWidget& titleMenu, QWidget& shutdownMenu)
{
    components::MenuOwnerAccessible::linkMenu(*startButton_, startButtonMenu);
    components::MenuOwnerAccessible::linkMenu(*titleLabel_, titleMenu);
    components::MenuOwnerAccessible::linkMenu(*shutdownButton_, shutdownMenu);
}

void Bar::buildButtons(QWidget* client)
{
    startButton_ = flatButton(client, "startButton", kStartDesign);
    startButton_->setText(QStringLiteral("&Start"));
    startButton_->setIcon(BarGlyphs::startGlyph());
    startButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    startButton_->setToolTip(QString::fromLatin1(kStartHint));
    connect(startButton_, &QToolButton::clicked, this, &Bar::startClicked);

    shutdownButton_ = flatButton(client, "shutdownButton", kShutdownDesign);
    shutdownButton_->setIcon(BarGlyphs::shutdownGlyph());
    shutdownButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    shutdownButton_->setToolTip(QString::fromLatin1(kShutdownHint));
    // A glyph has nothing to read aloud; the button is named for screen readers.
    shutdownButton_->setAccessibleName(QString::fromLatin1(kShutdownName));
    connect(shutdownButton_, &QToolButton::clicked, this, &Bar::shutdownClicked);
    for (QWidget* button : {static_cast<QWidget*>(startButton_), static_cast<QWidget*>(shutdownButton_)})
        button->installEventFilter(this);
}

void Bar::buildStatusControls(QWidget* client)
{
    const QFont designFont = components::classicFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPixels);

    clock_ = textLabel(client, "clock");
    clock_->setAlignment(Qt::AlignCenter);
    clock_->move(kClockDesign);

    reminderPanel_ = textLabel(client, "reminderPanel");
    reminderPanel_->setAlignment(Qt::AlignCenter);
    reminderPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reminderPanel_->setLineWidth(1);
    reminderPanel_->setAutoFillBackground(true);
    reminderPanel_->setGeometry(kReminderDesign);
    reminderPanel_->setMouseTracking(true);
    setReminderColors(config::colors::clBtnFace, config::colors::clBlack);

    titleLabel_ = textLabel(client, "titleLabel");
    titleLabel_->setFont(designFont);
    QPalette blue = titleLabel_->palette();
    blue.setColor(QPalette::WindowText, components::plainColor(config::colors::clBlue));
    titleLabel_->setPalette(blue);
    titleLabel_->setToolTip(QString::fromLatin1(kTitleHint));
    titleLabel_->move(kTitleDesign);

    gauge_ = components::makeControl<components::ResourceGauge>(client, "gauge");
    gauge_->setFont(designFont);
    gauge_->setGeometry(kGaugeDesign);
    gauge_->setToolTip(QString::fromLatin1(kGaugeHint));

    progressMeter_ = components::makeControl<components::SegmentedMeter>(client, "progressMeter");
    progressMeter_->setGeometry(kProgressDesign);
    progressMeter_->setSegmentWidth(kProgressSegment);
    progressMeter_->setSegmentColor(components::plainColor(config::colors::clBlue));
    progressMeter_->setAccessibleName(QString::fromLatin1(kProgressName));
    setReminderCaption({});

    clock_->setMouseTracking(true);
    for (QWidget* control : {static_cast<QWidget*>(clock_), static_cast<QWidget*>(reminderPanel_),
                             static_cast<QWidget*>(titleLabel_), static_cast<QWidget*>(gauge_)})
        control->installEventFilter(this);
}

// "Show Time" and "Show % Free" show and hide the clock and the gauge, from
// a load as from a click.
void Bar::followOptions()
{
    clock_->setVisible(state_.options[config::Option::ShowTime]);
    gauge_->setVisible(state_.options[config::Option::ShowPercentFree]);
    options_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.kind != config::OptionChange::Kind::Checked) return;
        if (change.option == config::Option::ShowTime) clock_->setVisible(change.value);
        if (change.option == config::Option::ShowPercentFree) gauge_->setVisible(change.value);
        if (change.option == config::Option::StayVisible) followStayVisible(change.value);
        if (change.option == config::Option::ShowTaskList) showTaskList(change.value);
    });
}

bool Bar::staysVisible() const { return state_.options[config::Option::StayVisible]; }

// On, the bar comes in and the edge is reserved; off, the edge is given
// back and the bar slides as before.
void Bar::followStayVisible(bool on)
{
    if (on) {
        slideIn();
        reserveEdge();
    } else if (edgeReservation_ && !reservedPlace_.isEmpty()) {
        edgeReservation_(reservedPlace_, reservedScale_, false);
        reservedPlace_ = QRect();
    }
}

void Bar::setEdgeReservation(EdgeReservation reservation)
{
    edgeReservation_ = std::move(reservation);
    if (staysVisible()) reserveEdge();
}

// Only a new place is sent: the layout runs on every tick of the clock.
void Bar::reserveEdge()
{
    if (!edgeReservation_ || !staysVisible() || !isShown()) return;
    const double scale = devicePixelRatioF();
    if (geometry() == reservedPlace_ && scale == reservedScale_) return;
    reservedPlace_ = geometry();
    reservedScale_ = scale;
    edgeReservation_(reservedPlace_, reservedScale_, true);
}

bool Bar::anotherCopyRuns()
{
    return singleCopyGuard_.thisCopyMustEnd([this] { comeForward(); });
}

void Bar::initialize()
{
    setWindowTitle(QString::fromStdString(title_));
    state_.configChanged = false;
    installApplicationHandlers();
    status_->showBareTime();
    status_->showFirstReading();
    titleLabel_->setText(QString::fromStdString(title_));
    titleLabel_->adjustSize();
    referenceHeight_ = screenHeight();
    layOut();
}

void Bar::installApplicationHandlers()
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) applicationActivated();
        if (state == Qt::ApplicationInactive) releaseWhenDeactivated();
    });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        watchPrimaryScreen();
        followScreenChange();
    });
    watchPrimaryScreen();
    hints_ = std::make_unique<BarHints>([this](QWidget& control, QPoint pointer) {
        HintSituation situation;
        situation.barControl = &control == startButton_ || &control == reminderPanel_ || &control == titleLabel_ ||
                               &control == gauge_ || &control == clock_ || &control == shutdownButton_ ||
                               isTaskListControl(control);
        situation.barControl = situation.barControl || (tray_ != nullptr && tray_->isAncestorOf(&control));
        situation.screenAtReference = screenHeight() == referenceHeight_;
        situation.reminderHeight = reminderPanel_->height();
        situation.pointerScreenY = pointer.y();
        situation.cursorHeight = platform_.desktop.cursorHeight();
        const platform::ScreenSize screen = platform_.desktop.screenSize();
        const platform::ScreenPoint origin = platform_.desktop.screenOrigin();
        situation.screen = QRect(origin.x, origin.y, screen.width, screen.height);
        return situation;
    });
    qApp->installEventFilter(hints_.get());
}

// Qt learns of RandR changes from the X server and updates its screens; the
// bar takes the new size from the platform as always.
void Bar::watchPrimaryScreen()
{
    disconnect(primaryScreenGeometry_);
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        primaryScreenGeometry_ = connect(primary, &QScreen::geometryChanged, this, &Bar::followScreenChange);
    }
}

void Bar::followScreenChange()
{
    referenceHeight_ = screenHeight();
    layOut();
}

int Bar::screenHeight() const { return platform_.desktop.screenSize().height; }

int Bar::screenTop() const { return platform_.desktop.screenOrigin().y; }

int Bar::barTop() const { return y(); }

int Bar::startButtonLeft() const { return startButton_->mapToGlobal(QPoint(0, 0)).x(); }

int Bar::shutdownButtonLeft() const { return shutdownButton_->mapToGlobal(QPoint(0, 0)).x(); }

bool Bar::isShown() const { return y() == screenTop() + screenHeight() - height(); }

int Bar::slidOutTop() const
{
    const int screen = screenHeight();
    return screenTop() + screen - revealRows(screen, devicePixelRatioF());
}

bool Bar::isSlidOut() const { return y() == slidOutTop(); }

bool Bar::animation() const { return state_.options[config::Option::Animation]; }

bool Bar::pointerAboveBar() const { return platform_.desktop.pointerPosition().y < y(); }

void Bar::layOut()
{
    BarLayoutInput in;
    in.screenWidth = platform_.desktop.screenSize().width;
    in.referenceHeight = referenceHeight_;
    in.start = startButton_->geometry();
    in.shutdownWidth = shutdownButton_->width();
    in.gaugeVisible = !gauge_->isHidden();
    in.gaugeWidth = gauge_->width();
    in.titleWidth = titleLabel_->width();
    in.titleHeight = titleLabel_->height();
    in.clockVisible = !clock_->isHidden();
    in.clockLeft = clock_->x();
    in.clockWidth = clock_->width();
    in.clockHeight = clock_->height();
    in.trayWidth = tray_ != nullptr ? tray_->wantedWidth() : 0;
    in.taskListShown = taskListTakesMiddle();
    if (in.taskListShown) in.reminderWantedWidth = reminderWantedWidth(in);
    const BarLayoutResult out = layOutBar(in, gauge_->x());
    // Laid out on the primary screen, wherever that lies on the desktop.
    const platform::ScreenPoint origin = platform_.desktop.screenOrigin();
    const QRect barPlace = out.bar.translated(origin.x, origin.y);

    bool moved = place(this, barPlace);
    moved |= place(panel_, QRect(QPoint(0, 0), out.bar.size()));
    moved |= place(shutdownButton_, QRect(QPoint(out.shutdownLeft, shutdownButton_->y()), shutdownButton_->size()));
    moved |= place(gauge_, QRect(QPoint(out.gaugeLeft, gauge_->y()), gauge_->size()));
    moved |= place(titleLabel_, QRect(QPoint(out.titleLeft, out.titleTop), titleLabel_->size()));
    moved |= place(reminderPanel_,
                   QRect(out.reminderLeft, reminderPanel_->y(), out.reminderWidth, reminderPanel_->height()));
    moved |= place(clock_, QRect(QPoint(clock_->x(), out.clockTop), clock_->size()));
    if (in.trayWidth > 0) {
        const int trayTop = (out.bar.height() - TrayArea::kIconSize) / 2;
        moved |= place(tray_, QRect(out.trayLeft, trayTop, in.trayWidth, TrayArea::kIconSize));
    }
    // A list that does not take the middle (no window manager publishes the
    // windows) is left there without room, following the windows.
    // Without room it covers nothing, so its first placing, when it is made
    // after the bar's first frame, leaves the bar as it was painted.
    if (taskList_ != nullptr) {
        const bool listMoved = place(taskList_, QRect(out.taskListLeft, reminderPanel_->y(), out.taskListWidth,
                                                      reminderPanel_->height()));
        moved |= listMoved && out.taskListWidth > 0;
    }
    // Qt repaints what moved by itself; the whole bar is repainted only
    // when its arrangement changed, which looks the same as always.
    if (moved) update();
    reserveEdge();
}

// The list stands where the reminder panel stood, and what shows of the
// panel between its buttons is the panel: the pointer there brings the bar
// in, a click there holds it, as on the reminder panel.
void Bar::setTaskList(components::WindowList* list)
{
    taskList_ = list;
    list->setParent(panel_->client());
    list->setMouseTracking(true);
    list->installEventFilter(this);
    connect(list, &components::WindowList::roomChanged, this, &Bar::layOut);
    // Each window's button is a stop of the keyboard's route, between the
    // clock and the reminder panel, and so is the button of the windows
    // that have no room; hidden ones are passed over.
    keyboard_->setPart(BarFocusPart::TaskList, [list = QPointer<components::WindowList>(list)] {
        std::vector<BarFocusStop> stops;
        if (list == nullptr) return stops;
        for (components::WindowButton* button : list->buttons()) {
            stops.push_back({button, [button] { button->click(); }, [button] { button->openMenuHere(); }});
        }
        QToolButton* more = list->moreButton();
        stops.push_back({more, [more] { more->click(); }, {}});
        return stops;
    });
    showTaskList(state_.options[config::Option::ShowTaskList]);
}

components::WindowList* Bar::taskList() const { return taskList_; }

bool Bar::taskListTakesMiddle() const
{
    return taskList_ != nullptr && !taskList_->isHidden() && taskList_->takesRoom();
}

void Bar::showTaskList(bool shown)
{
    if (taskList_ == nullptr) return;
    // Placed first, a list that shows without room paints nothing.
    if (shown && taskList_->isHidden()) layOut();
    taskList_->setVisible(shown);
    layOut();
}

// What the reminder panel needs beside the window list: room for its text
// or for the progress meter, nothing when it has nothing to show. It never
// takes more than half the middle, so a long text leaves the list room.
int Bar::reminderWantedWidth(const BarLayoutInput& in) const
{
    int wanted = 0;
    if (progressShown_) {
        wanted = kProgressDesign.width();
    } else if (!reminderPanel_->text().isEmpty()) {
        wanted = std::max(kReminderDesign.width(), reminderPanel_->fontMetrics().horizontalAdvance(reminderPanel_->text()) +
                                                       2 * reminderPanel_->frameWidth() + kReminderPadding);
    }
    BarLayoutInput alone = in;
    alone.taskListShown = false;
    return std::min(wanted, layOutBar(alone, gauge_->x()).reminderWidth / 2);
}

bool Bar::isTaskListControl(const QWidget& control) const
{
    return taskList_ != nullptr && (&control == taskList_ || taskList_->isAncestorOf(&control));
}

void Bar::moveTop(int top)
{
    move(x(), top);
    if (moveFlush_) moveFlush_();
}

void Bar::slideOut()
{
    if (staysVisible()) return;
    const int screen = screenHeight();
    const int out = slidOutTop();
    if (y() == out && screen == referenceHeight_) return;
    for (const int top : slidePath(y(), out, SlideDirection::Down, animation())) moveTop(top);
}

void Bar::slideIn()
{
    if (feedbackHeld_) {
        slideInHeld_ = true;
        return;
    }
    const int screen = screenHeight();
    const int edge = screenTop();
    if (y() == edge + screen - height() && screen == referenceHeight_) return;
    const int shown = edge + (animation() ? screen - height() : referenceHeight_ - height());
    for (const int top : slidePath(y(), shown, SlideDirection::Up, animation())) moveTop(top);
}

void Bar::holdShown()
{
    hideTimer_->stop();
    keepShown_ = true;
    slideIn();
}

void Bar::followPointer()
{
    if (!hideTimer_->isActive()) hideTimer_->start();
    slideIn();
}

void Bar::slideOutWhenLeft()
{
    if (screenHeight() == referenceHeight_ && pointerAboveBar() && !keepShown_) {
        slideOut();
        hideTimer_->stop();
    }
}

void Bar::releaseWhenDeactivated()
{
    if (screenHeight() == referenceHeight_ && pointerAboveBar()) {
        keepShown_ = false;
        slideOut();
    }
}

void Bar::holdShownAndLayOut()
{
    hideTimer_->stop();
    keepShown_ = true;
    layOut();
    slideIn();
}

void Bar::tick()
{
    status_->tick();
    alignClock();
}

// The first tick comes a whole interval after the start, the later ones
// just after each second of the wall clock begins, so the clock changes
// with the second and never drifts behind it.
void Bar::startClock()
{
    clockTimer_->setInterval(kClockIntervalMs);
    clockTimer_->start();
}

void Bar::alignClock()
{
    constexpr int kPastTheSecond = 5;
    const auto sinceEpoch = platform_.clock.now().time_since_epoch();
    const auto intoSecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % kClockIntervalMs;
    clockTimer_->setInterval(kClockIntervalMs - static_cast<int>(intoSecond) + kPastTheSecond);
}

void Bar::showDateHint() { status_->showDateHint(); }

void Bar::chooseFont() { status_->chooseFont(gate_); }

void Bar::comeForward()
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    slideIn();
}

std::string Bar::reminderCaption() const
{
    if (heldCaption_) return *heldCaption_;
    return reminderPanel_->text().toStdString();
}

void Bar::setReminderCaption(const std::string& caption)
{
    if (feedbackHeld_) {
        heldCaption_ = caption;
        return;
    }
    reminderPanel_->setText(QString::fromStdString(caption));
    reminderPanel_->setAccessibleName(caption.empty() ? QString::fromLatin1(kReminderName) : reminderPanel_->text());
    // Beside the window list the panel is as wide as its text.
    if (taskListTakesMiddle()) layOut();
}

void Bar::setReminderColors(std::uint32_t background, std::uint32_t text)
{
    if (feedbackHeld_) {
        heldColors_ = {background, text};
        return;
    }
    QPalette colours = reminderPanel_->palette();
    const QColor back = components::classicColor(background, colours);
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, components::readableTextColor(text, back, colours));
    reminderPanel_->setPalette(colours);
}

void Bar::repaintReminderNow()
{
    if (feedbackHeld_) {
        repaintHeld_ = true;
        return;
    }
    reminderPanel_->repaint();
}

void Bar::setTitleHint(const std::string& hint) { titleLabel_->setToolTip(QString::fromStdString(hint)); }

void Bar::setShutdownEnabled(bool enabled) { shutdownButton_->setEnabled(enabled); }

void Bar::setClockText(const QString& text)
{
    clock_->setText(text);
    clock_->setAccessibleName(text.trimmed());
    clock_->adjustSize();
}

bool Bar::isClockShown() const { return !clock_->isHidden(); }

void Bar::setClockHint(const QString& hint) { clock_->setToolTip(hint); }

void Bar::setStartEnabled(bool enabled) { startButton_->setEnabled(enabled); }

bool Bar::isGaugeShown() const { return !gauge_->isHidden(); }

void Bar::setGaugeValue(int percent, const QColor& colour)
{
    gauge_->setForeColor(colour);
    gauge_->setProgress(percent);
    gauge_->setAccessibleName(QString::number(gauge_->progress()) + QLatin1Char('%'));
}

QPoint Bar::systemInfoMenuPlace() const
{
    return {reminderPanel_->mapToGlobal(QPoint(reminderPanel_->width(), 0)).x(),
            titleLabel_->mapToGlobal(QPoint(0, 0)).y()};
}

void Bar::setBusyCursor(bool busy)
{
    if (feedbackHeld_) {
        heldBusy_ = busy;
        return;
    }
    // One screen cursor, as on the classic desktop: the last word counts.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void Bar::showFeedback()
{
    feedbackHeld_ = false;
    if (heldBusy_) setBusyCursor(*heldBusy_);
    if (heldCaption_) setReminderCaption(*heldCaption_);
    if (heldColors_) setReminderColors(heldColors_->first, heldColors_->second);
    if (repaintHeld_) repaintReminderNow();
    if (slideInHeld_) slideIn();
    heldBusy_.reset();
    heldCaption_.reset();
    heldColors_.reset();
    repaintHeld_ = false;
    slideInHeld_ = false;
}

void Bar::showProgress(bool show, int percent)
{
    // Beside the window list the panel makes room for the meter.
    if (show != progressShown_) {
        progressShown_ = show;
        if (taskListTakesMiddle()) layOut();
    }
    if (show) {
        reminderPanel_->hide();
        progressMeter_->setGeometry(reminderPanel_->x(), reminderPanel_->y(), reminderPanel_->width(),
                                    progressMeter_->height());
        const auto before = progressMeter_->percent();
        progressMeter_->setPercent(static_cast<std::int16_t>(percent));
        // A value that did not change draws nothing by itself.
        if (progressMeter_->percent() == before) progressMeter_->repaint();
    } else {
        progressMeter_->move(progressMeter_->x(), height());
        progressMeter_->setPercent(0);
        reminderPanel_->show();
        reminderPanel_->repaint();
    }
}

void Bar::setBarFont(const config::FontSpec& font)
{
    setFont(StatusArea::toQFont(font));
    clock_->adjustSize();
    startButton_->update();
}

bool Bar::event(QEvent* event)
{
    // Activation lays the bar out, so a screen that changed meanwhile shows.
    if (event->type() == QEvent::WindowActivate) layOut();
    // The pointer onto the bar is a move over it even where no move comes:
    // Qt passes on no move to the place where it last saw the pointer, so
    // a pointer that comes back to that very place (the screen's last row,
    // where users push it) would find the slid-out bar deaf.
    if (event->type() == QEvent::Enter) followPointer();
    return QWidget::event(event);
}

void Bar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    emit firstShown();
}

void Bar::closeEvent(QCloseEvent* event)
{
    const bool mayClose = closeQuery_ ? closeQuery_() : true;
    event->setAccepted(mayClose);
}

bool Bar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return handleMouse(watched, event);
    case QEvent::ContextMenu: return askedForMenu(watched, static_cast<QContextMenuEvent&>(*event));
    default: return false;
    }
}

// The Menu key on a control that has the keyboard, or a screen reader's
// "showMenu": the control's menu, as from the keyboard. The mouse's right
// button has its own handling above.
bool Bar::askedForMenu(QObject* watched, const QContextMenuEvent& event)
{
    if (event.reason() == QContextMenuEvent::Mouse) return true;
    if (watched == startButton_) emit menuKeyPressed(BarFocusPart::Start);
    if (watched == titleLabel_) emit menuKeyPressed(BarFocusPart::Title);
    if (watched == shutdownButton_) emit menuKeyPressed(BarFocusPart::Shutdown);
    return true;
}

// The controls' mouse handlers. Only the panel,
// the reminder panel and the clock follow the pointer (mouse tracking), and
// only the panels start the hide timer. Apart from the two buttons, the
// controls have no mouse handling of their own, so their events end here:
// passed on, a click on the title label would also be a click on the panel
// behind it.
bool Bar::handleMouse(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (isPanel(watched)) followPointer();
        if (watched == clock_) showDateHint();
        break;
    case QEvent::MouseButtonPress:
        if (watched == titleLabel_) emit titlePressed(mouse->button(), mouse->globalPosition().toPoint());
        if (mouse->button() == Qt::LeftButton) pressed_ = watched;
        break;
    case QEvent::MouseButtonDblClick:
        pressed_ = nullptr;
        if (mouse->button() == Qt::LeftButton) doubleClicked(watched);
        break;
    case QEvent::MouseButtonRelease: released(watched, *mouse); break;
    default: break;
    }
    return watched != startButton_ && watched != shutdownButton_;
}

void Bar::doubleClicked(QObject* watched)
{
    if (watched == clock_) chooseFont();
    if (watched == reminderPanel_) emit reminderDoubleClicked();
}

bool Bar::isPanel(const QObject* watched) const
{
    return watched == panel_ || watched == panel_->client() || watched == reminderPanel_ ||
           (taskList_ != nullptr && watched == taskList_);
}

// A click is a left press and release on the same control, released over it.
void Bar::released(QObject* watched, const QMouseEvent& mouse)
{
    const QPoint global = mouse.globalPosition().toPoint();
    if (watched == startButton_) emit startButtonReleased(mouse.button(), global);
    if (watched == shutdownButton_) emit shutdownButtonReleased(mouse.button(), global);
    if (mouse.button() != Qt::LeftButton) return;
    const QWidget* control = static_cast<QWidget*>(watched);
    const bool clicked = pressed_ == watched && control->rect().contains(mouse.position().toPoint());
    pressed_ = nullptr;
    if (!clicked) return;
    if (isPanel(watched)) holdShownAndLayOut();
    if (watched == titleLabel_) emit titleClicked();
}

}  // namespace nuvolar::app
