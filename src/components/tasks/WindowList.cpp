/*
 * Keeps a row of buttons in step with the window manager's windows and turns clicks and menu
 * choices into window commands. Showing the list starts the watch, whose changes come in through
 * follow() and lead to a full rebuild or to an update of one button, the active mark or an icon.
 * buttons_ and shown_ run in parallel: the same index means the same window in both, so they must
 * be replaced together. What flashes is worked out from shown_, the active window and
 * acknowledged_.
 */
#include "components/tasks/WindowList.h"

#include "components/help/HelpContext.h"
#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowIconImage.h"
#include "components/tasks/WindowListLayout.h"
#include "components/tasks/WindowMenus.h"

#include <QEvent>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace nuvolar::components {

using platform::TaskWindow;
using platform::TaskWindows;
using platform::WindowCommand;

namespace {

// The pointer leads into the given vector and is good only until that vector changes or goes away.
const TaskWindow* findIn(const std::vector<TaskWindow>& windows, std::uint64_t window)
{
    const auto found =
        std::find_if(windows.begin(), windows.end(), [window](const TaskWindow& shown) { return shown.id == window; });
    return found == windows.end() ? nullptr : &*found;
}

// The fallback icon comes from the window's class: a new class, a new look-up.
bool sameClass(const TaskWindow& one, const TaskWindow& other)
{
    return one.windowClass == other.windowClass && one.instanceName == other.instanceName;
}

}  // namespace

WindowList::WindowList(TaskWindows& windows, QWidget* parent) : QWidget(parent), windows_(windows)
{
    setObjectName(QStringLiteral("windowList"));
    setAccessibleName(QString::fromLatin1(kName));
    setHelpContext(this, kHelpContext);
    more_ = new QToolButton(this);
    more_->setObjectName(QStringLiteral("moreWindows"));
    more_->setAutoRaise(true);
    more_->setFocusPolicy(Qt::TabFocus);
    more_->setArrowType(Qt::UpArrow);
    more_->setToolTip(QString::fromLatin1(kMoreName));
    more_->setAccessibleName(QString::fromLatin1(kMoreName));
    more_->hide();
    connect(more_, &QToolButton::clicked, this, &WindowList::openMoreMenu);
    // Only the interval is set here; showAttention() starts and stops the timer.
    flashTimer_.setInterval(kFlashIntervalMs);
    connect(&flashTimer_, &QTimer::timeout, this, &WindowList::flash);
}

WindowList::~WindowList()
{
    // The watch's callback holds this list's address, so it must not outlive the list.
    if (following_) windows_.stopWatching();
}

QMenu* WindowList::openMenu() const { return menu_ && menu_->isVisible() ? menu_.data() : nullptr; }

void WindowList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event can come again without a hide that ended the watch, as when a minimised
    // top-level window is restored; the windows are then already followed.
    if (following_) return;
    // Set before rebuild(), which takes the windows to be none while this is false.
    following_ = true;
    windows_.watch([this](TaskWindows::Change change, std::uint64_t window) { follow(change, window); });
    rebuild();
}

// Hidden (the option is off), the list lets the windows go: nothing is
// read or drawn for them.
void WindowList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // When the window system hides the window, as on minimising it, Qt still counts the widget as
    // visible, and the watch goes on.
    if (!following_ || isVisible()) return;
    // Cleared first, so that the rebuild below sees an empty list and drops the buttons.
    following_ = false;
    windows_.stopWatching();
    flashTimer_.stop();
    rebuild();
}

void WindowList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}

void WindowList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) layOutButtons();
}

void WindowList::follow(TaskWindows::Change change, std::uint64_t window)
{
    switch (change) {
    case TaskWindows::Change::List: rebuild(); break;
    case TaskWindows::Change::Active: showActive(); break;
    case TaskWindows::Change::Window: updateWindow(window); break;
    case TaskWindows::Change::Icon:
        // The change may concern a window without a button, such as one leftOut_ holds back; the
        // look-ups then find nothing and it is ignored.
        if (WindowButton* button = find(window)) {
            if (const TaskWindow* shown = shownWindow(window)) refreshIcon(*button, *shown);
        }
        break;
    }
}

// The buttons follow the list: kept for windows still there (in their new
// order), made for new ones, dropped for those gone.
void WindowList::rebuild()
{
    std::vector<TaskWindow> listed = following_ ? windows_.windows() : std::vector<TaskWindow>{};
    if (leftOut_) {
        std::erase_if(listed, [this](const TaskWindow& window) { return leftOut_(window.id); });
    }
    std::vector<WindowButton*> kept;
    kept.reserve(listed.size());
    // buttonFor() looks up the old buttons and the old window data, so buttons_ and shown_ must
    // stay as they were until this loop is done.
    for (const TaskWindow& window : listed) kept.push_back(buttonFor(window));
    for (WindowButton* button : buttons_) {
        if (std::find(kept.begin(), kept.end(), button) != kept.end()) continue;
        // Forgotten with its button, so that a later window with the same id starts with no
        // acknowledgement.
        acknowledged_.erase(button->window());
        button->hide();
        // Deletion waits for the event loop, so a button is not destroyed while one of its own
        // signals is still being handled. It is hidden at once because the layout no longer
        // reaches it.
        button->deleteLater();
    }
    buttons_ = std::move(kept);
    shown_ = std::move(listed);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        present(*buttons_[i], shown_[i]);
        // Chaining each button to the one before makes Tab follow the list's order, also after
        // windows have changed places.
        if (i > 0) setTabOrder(buttons_[i - 1], buttons_[i]);
    }
    showActive();
    layOutButtons();
    if (takesRoom() != tookRoom_) {
        // Stored before the signal, so a rebuild set off by a receiver does not announce the same
        // change again.
        tookRoom_ = takesRoom();
        emit roomChanged();
    }
}

WindowButton* WindowList::buttonFor(const TaskWindow& window)
{
    if (WindowButton* existing = find(window.id)) {
        const TaskWindow* before = shownWindow(window.id);
        // A kept button needs a new icon here only when the class differs; title and minimised
        // state are brought up to date by present().
        if (before != nullptr && !sameClass(*before, window)) refreshIcon(*existing, window);
        return existing;
    }
    auto* button = new WindowButton(window.id, this);
    button->setObjectName(QStringLiteral("windowButton"));
    refreshIcon(*button, window);
    // Noted at the press because by the time of the click the active window may be another;
    // clicked() uses it up.
    connect(button, &WindowButton::pressed, this, [this] { activeAtPress_ = windows_.activeWindow(); });
    connect(button, &WindowButton::clicked, this, [this, button] { clicked(*button); });
    connect(button, &WindowButton::menuRequested, this,
            [this, button](QPoint at) { openWindowMenu(button->window(), at); });
    return button;
}

WindowButton* WindowList::find(std::uint64_t window) const
{
    const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                    [window](const WindowButton* button) { return button->window() == window; });
    return found == buttons_.end() ? nullptr : *found;
}

const TaskWindow* WindowList::shownWindow(std::uint64_t window) const { return findIn(shown_, window); }

void WindowList::updateWindow(std::uint64_t window)
{
    // The index equals buttons_.size() when no button matches, which is tested below before it is
    // used.
    const auto index = std::find_if(buttons_.begin(), buttons_.end(),
                                    [window](const WindowButton* button) { return button->window() == window; }) -
                       buttons_.begin();
    const std::vector<TaskWindow> listed = windows_.windows();
    const TaskWindow* now = findIn(listed, window);
    if (now == nullptr || index >= static_cast<std::ptrdiff_t>(buttons_.size())) return;
    TaskWindow& before = shown_[static_cast<std::size_t>(index)];
    WindowButton& button = *buttons_[static_cast<std::size_t>(index)];
    // Compared before the stored data is overwritten, or the two classes would be the same.
    if (!sameClass(before, *now)) refreshIcon(button, *now);
    before = *now;
    present(button, before);
    showAttention();
}

void WindowList::present(WindowButton& button, const TaskWindow& window)
{
    button.setTitle(QString::fromStdString(window.title));
    button.setMinimized(window.minimized);
    // Once the request is over, its acknowledgement goes too, so the next request flashes again.
    if (!window.demandsAttention) acknowledged_.erase(window.id);
}

void WindowList::refreshIcon(WindowButton& button, const TaskWindow& window)
{
    QIcon icon = iconFromWindowIcons(windows_.icons(window.id), WindowButton::kIconExtent, devicePixelRatioF());
    // The fallback is asked only when the window's own icons yield nothing; with no fallback set,
    // the button has no icon.
    if (icon.isNull() && fallbackIcon_) icon = fallbackIcon_(window);
    button.setIcon(icon);
}

void WindowList::showActive()
{
    const std::uint64_t active = windows_.activeWindow();
    // The active marks come first, as showAttention() reads them. If the active window has no
    // button, all buttons become inactive.
    for (WindowButton* button : buttons_) button->setActive(button->window() == active);
    if (const TaskWindow* shown = shownWindow(active); shown != nullptr && shown->demandsAttention) {
        // Say window 7 asks while 3 is active: it flashes. Activating 7 puts it in the set, so
        // going back to 3 does not start the flash again although 7 may still be asking.
        acknowledged_.insert(active);
    }
    showAttention();
}

// A button flashes while its window asks for attention, is not active and
// has not been since it asked; the flash timer runs only while one does.
void WindowList::showAttention()
{
    bool anyFlashing = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const TaskWindow& window = shown_[i];
        const bool flashing = window.demandsAttention && !buttons_[i]->isActive() && acknowledged_.count(window.id) == 0;
        buttons_[i]->setAttention(flashing);
        anyFlashing = anyFlashing || flashing;
    }
    if (anyFlashing && !flashTimer_.isActive()) {
        // Starting from dark makes the direct flash() call below light the button now, not an
        // interval later. A button that joins while the timer runs falls in with the common phase
        // at the next tick.
        flashLit_ = false;
        flashTimer_.start();
        flash();
    } else if (!anyFlashing) {
        flashTimer_.stop();
    }
}

void WindowList::flash()
{
    flashLit_ = !flashLit_;
    for (WindowButton* button : buttons_) button->setFlashLit(flashLit_);
}

void WindowList::layOutButtons()
{
    WindowListLayoutInput in;
    in.width = width();
    in.count = static_cast<int>(buttons_.size());
    in.maximumWidth = kMaximumButtonWidth;
    in.withTextWidth = kWithTextWidth;
    in.iconOnlyWidth = kIconOnlyWidth;
    in.moreWidth = kMoreWidth;
    in.gap = kGap;
    const WindowListLayoutResult out = layOutWindowList(in);
    for (int i = 0; i < in.count; ++i) {
        WindowButton* button = buttons_[static_cast<std::size_t>(i)];
        // The first out.shown buttons get a place and the rest are hidden; openMoreMenu() relies
        // on this to tell which windows to list.
        const bool placed = i < out.shown;
        if (placed) {
            button->setGeometry(out.buttonLeft(i, kGap), 0, out.buttonWidth, height());
            button->setIconOnly(out.iconOnly);
        }
        button->setVisible(placed);
    }
    more_->setGeometry(out.moreLeft, 0, kMoreWidth, height());
    more_->setVisible(out.more);
}

void WindowList::clicked(WindowButton& button)
{
    // With window 7 active at the press, a click on its button minimises it; had 3 been active, it
    // would activate 7. The note is then cleared, so it serves one click.
    const bool wasActive = activeAtPress_ == button.window();
    activeAtPress_ = 0;
    windows_.command(button.window(), wasActive ? WindowCommand::Minimize : WindowCommand::Activate);
}

void WindowList::openWindowMenu(std::uint64_t window, QPoint at)
{
    const TaskWindow* shown = shownWindow(window);
    if (shown == nullptr) return;
    // The command callback captures the id and not the pointer, as shown_ may be rebuilt while the
    // menu is open.
    popUp(makeWindowMenu(this, *shown, [this, window](WindowCommand command) { windows_.command(window, command); }),
          at);
}

void WindowList::openMoreMenu()
{
    std::vector<MoreMenuLine> lines;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents.
        if (!buttons_[i]->isHidden()) continue;
        lines.push_back({shown_[i].id, buttons_[i]->title(), buttons_[i]->icon(), buttons_[i]->isActive()});
    }
    // Unlike a click on a button, a choice here activates the window even if it is the active one.
    popUp(makeMoreMenu(this, lines, [this](std::uint64_t window) { windows_.command(window, WindowCommand::Activate); }),
          more_->mapToGlobal(QPoint(0, 0)));
}

// Menus open upwards from the list's top edge, as the bar's other menus
// do (QMenu alone would keep it on the screen by covering the bar).
void WindowList::popUp(QMenu* menu, QPoint at)
{
    // The earlier menu is closed before its pointer is replaced, so the list has one menu open at
    // a time.
    if (menu_) menu_->close();
    menu_ = menu;
    emit menuOpening();
    // Only the x of the asked place counts. With the list's top at 1040 and a menu 200 high, the
    // menu starts at 840 and ends where the list begins.
    menu->popup(QPoint(at.x(), mapToGlobal(QPoint(0, 0)).y() - menu->sizeHint().height()));
}

}  // namespace nuvolar::components
