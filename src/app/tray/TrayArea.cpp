#include "app/tray/TrayArea.h"

#include "app/tray/TrayButton.h"
#include "components/help/HelpContext.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace nuvolar::app {

namespace {

int devicePixels(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

TrayArea::TrayArea(platform::NotificationArea& area, QWidget* parent) : QWidget(parent), area_(area)
{
    setObjectName(QStringLiteral("trayArea"));
    setAccessibleName(QStringLiteral("Notification area"));
    components::setHelpContext(this, kHelpContext);
    hide();
}

// The buttons go first: the area's items are not looked at while the bar
// is being taken apart.
TrayArea::~TrayArea()
{
    qDeleteAll(buttons_);
    buttons_.clear();
    setRunning(false);
}

void TrayArea::setRunning(bool running)
{
    wanted_ = running;
    if (running) {
        start();
    } else if (area_.isRunning()) {
        area_.stop();
    }
}

void TrayArea::start()
{
    if (area_.isRunning()) return;
    platform::NotificationArea::Listener listener;
    listener.added = [this](platform::TrayItem& item) { add(item); };
    listener.changed = [this](platform::TrayItem& item) { change(item); };
    listener.removed = [this](platform::TrayItem& item) { remove(item); };
    const auto barWindow = static_cast<std::uint64_t>(window()->winId());
    watchWindow();
    area_.start(std::move(listener), barWindow, devicePixels(kIconSize, window()->devicePixelRatioF()));
}

void TrayArea::watchWindow()
{
    QWindow* handle = window()->windowHandle();
    if (handle == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = handle;
    if (handle != nullptr) handle->installEventFilter(this);
}

bool TrayArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::PlatformSurface) {
        const auto type = static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType();
        if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            // The bar may be on its way out (Qt closes its window from the
            // widget's destructor): it is not told of the row's new width.
            const QScopedValueRollback<bool> quiet(windowGoing_, true);
            area_.stop();
        } else if (wanted_) {
            // Once the new window is all made.
            QTimer::singleShot(0, this, [this] {
                if (wanted_) start();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TrayArea::wantedWidth() const { return wantedWidth_; }

std::vector<TrayButton*> TrayArea::shownButtons() const
{
    std::vector<TrayButton*> shown;
    for (TrayButton* button : buttons_) {
        if (button->isWanted()) shown.push_back(button);
    }
    return shown;
}

TrayButton* TrayArea::buttonOf(const platform::TrayItem& item) const
{
    const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                                 [&item](const TrayButton* button) { return &button->item() == &item; });
    return it == buttons_.end() ? nullptr : *it;
}

void TrayArea::add(platform::TrayItem& item)
{
    auto* button = new TrayButton(item, kIconSize, this);
    connect(button, &TrayButton::menuOpening, this, [this] {
        if (menuOpening_) menuOpening_();
    });
    buttons_.push_back(button);
    arrange();
}

void TrayArea::change(platform::TrayItem& item)
{
    TrayButton* button = buttonOf(item);
    if (button == nullptr) return;
    const bool wasWanted = !button->isHidden();
    button->refresh();
    if (button->isWanted() != wasWanted) arrange();
}

void TrayArea::remove(platform::TrayItem& item)
{
    TrayButton* button = buttonOf(item);
    if (button == nullptr) return;
    std::erase(buttons_, button);
    delete button;
    arrange();
}

// Left to right in the order the icons came; the bar is told when the
// row's width changed, and lays itself out (which moves this widget).
void TrayArea::arrange()
{
    int x = 0;
    for (TrayButton* button : buttons_) {
        button->setVisible(button->isWanted());
        if (!button->isWanted()) continue;
        button->move(x, 0);
        x += kIconSize + kSpacing;
    }
    const int width = std::max(x - kSpacing, 0);
    resize(std::max(width, 1), kIconSize);
    setVisible(width > 0);
    if (width != wantedWidth_) {
        wantedWidth_ = width;
        if (widthChanged_ && !windowGoing_) widthChanged_();
    }
    if (!windowGoing_) placeEmbedded();
}

// The embedded icons' windows lie in the bar's window, in device pixels.
void TrayArea::placeEmbedded()
{
    if (buttons_.empty()) return;
    QWidget* top = window();
    const qreal ratio = top->devicePixelRatioF();
    // Never makes the bar's window: placing follows it, while it exists.
    const auto parent = static_cast<std::uint64_t>(top->internalWinId());
    if (parent == 0) return;
    for (TrayButton* button : buttons_) {
        if (!button->isWanted() || isHidden()) {
            button->item().place(parent, 0, 0, 0);
            continue;
        }
        const QPoint at = button->mapTo(top, QPoint(0, 0));
        button->item().place(parent, devicePixels(at.x(), ratio), devicePixels(at.y(), ratio),
                             devicePixels(kIconSize, ratio));
    }
}

void TrayArea::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeEmbedded();
}

bool TrayArea::event(QEvent* event)
{
    // Shown or hidden with the bar's layout; and on a screen of another
    // scale the windows take the new size.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
        event->type() == QEvent::ScreenChangeInternal) {
        placeEmbedded();
    }
    return QWidget::event(event);
}

}  // namespace nuvolar::app
