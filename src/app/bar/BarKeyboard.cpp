#include "app/bar/BarKeyboard.h"

#include "app/bar/FocusMarker.h"
#include "platform/Desktop.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace nuvolar::app {

namespace {

// A control laid out to no width (the reminder panel beside the window
// list, with nothing to show) is passed over like a hidden one.
bool isUsable(const BarFocusStop& stop, const QWidget& bar)
{
    return stop.control != nullptr && stop.control->isVisibleTo(&bar) && stop.control->isEnabled() &&
           stop.control->width() > 0;
}

bool isMenuKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && (key.modifiers() & Qt::ShiftModifier));
}

void run(const std::function<void()>& command)
{
    if (command) command();
}

}  // namespace

BarKeyboard::BarKeyboard(QWidget& bar, platform::Desktop& desktop)
    : QObject(&bar), bar_(bar), desktop_(desktop), marker_(new FocusMarker(&bar))
{}

BarKeyboard::~BarKeyboard() = default;

void BarKeyboard::setPart(BarFocusPart part, BarFocusStops stops) { parts_[static_cast<std::size_t>(part)] = std::move(stops); }

std::vector<BarFocusStop> BarKeyboard::stopsOf(BarFocusPart part) const
{
    std::vector<BarFocusStop> usable;
    if (const BarFocusStops& offered = parts_[static_cast<std::size_t>(part)]) {
        for (BarFocusStop& stop : offered()) {
            if (isUsable(stop, bar_)) usable.push_back(std::move(stop));
        }
    }
    return usable;
}

std::vector<BarFocusStop> BarKeyboard::stops() const
{
    std::vector<BarFocusStop> all;
    for (std::size_t part = 0; part < kBarFocusPartCount; ++part) {
        std::vector<BarFocusStop> some = stopsOf(static_cast<BarFocusPart>(part));
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

// The window that had the keyboard gets it back on Esc; the bar asks the
// window manager for it as a task list would (platform::Desktop).
void BarKeyboard::enter(BarFocusPart part)
{
    std::vector<BarFocusStop> first = stopsOf(part);
    if (first.empty()) first = stops();
    if (first.empty()) return;
    const std::uint64_t active = desktop_.activeWindow();
    const auto own = static_cast<std::uint64_t>(bar_.winId());
    if (active != own) previousWindow_ = active;
    const bool asked = request_ ? request_(own) : desktop_.activateWindow(own);
    if (!asked) bar_.activateWindow();
    moveTo(first.front());
}

void BarKeyboard::leave()
{
    end();
    const std::uint64_t previous = previousWindow_;
    previousWindow_ = 0;
    if (previous != 0) desktop_.activateWindow(previous);
}

void BarKeyboard::end()
{
    QWidget* control = current_;
    current_ = nullptr;
    marker_->mark(nullptr);
    if (control == nullptr) return;
    control->removeEventFilter(this);
    control->setFocusPolicy(currentPolicy_);
    if (control->hasFocus() || bar_.focusWidget() == control) control->clearFocus();
}

int BarKeyboard::currentIndex(const std::vector<BarFocusStop>& all) const
{
    const auto at = std::find_if(all.begin(), all.end(), [this](const BarFocusStop& stop) { return stop.control == current_; });
    return at == all.end() ? -1 : static_cast<int>(at - all.begin());
}

// A stop takes the focus even where its control never takes it by itself
// (a label, a flat button): screen readers hear of it, and the keys come
// here through the control.
void BarKeyboard::moveTo(const BarFocusStop& stop)
{
    if (stop.control != current_) {
        end();
        current_ = stop.control;
        currentPolicy_ = current_->focusPolicy();
        current_->setFocusPolicy(Qt::TabFocus);
        current_->installEventFilter(this);
    }
    marker_->mark(qobject_cast<QAbstractButton*>(current_.data()) != nullptr ? nullptr : current_.data());
    current_->setFocus(Qt::TabFocusReason);
}

void BarKeyboard::move(int step)
{
    const std::vector<BarFocusStop> all = stops();
    if (all.empty()) return;
    const int count = static_cast<int>(all.size());
    const int at = currentIndex(all);
    const int next = at < 0 ? 0 : ((at + step) % count + count) % count;
    moveTo(all[static_cast<std::size_t>(next)]);
}

bool BarKeyboard::takeKey(const QKeyEvent& key)
{
    const std::vector<BarFocusStop> all = stops();
    const int at = currentIndex(all);
    if (at < 0) return false;
    const BarFocusStop& stop = all[static_cast<std::size_t>(at)];
    if (isMenuKey(key)) {
        run(stop.openMenu);
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Tab: move(1); return true;
    case Qt::Key_Left:
    case Qt::Key_Backtab: move(-1); return true;
    case Qt::Key_Home: moveTo(all.front()); return true;
    case Qt::Key_End: moveTo(all.back()); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select: run(stop.activate); return true;
    case Qt::Key_Escape: leave(); return true;
    default: return false;
    }
}

// The route ends when another window becomes the active one, and when its
// control goes; a menu the route opened only borrows the keyboard.
bool BarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != current_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: return takeKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) end();
        return false;
    case QEvent::Hide:
    case QEvent::EnabledChange:
        if (!current_->isVisible() || !current_->isEnabled()) end();
        return false;
    default: return false;
    }
}

}  // namespace nuvolar::app
