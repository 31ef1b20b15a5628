#include "app/ColumnMenu.h"

#include "components/HelpContext.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace nuvolar::app {

namespace {

// Room between two columns; the bar line runs down its middle.
constexpr int kColumnGap = 6;
// A submenu overlaps the item that opened it by this much, as classic
// cascading menus do, so the pointer crosses no gap on its way there.
constexpr int kSubmenuOverlap = 3;

// The accelerator of a caption: the letter after a single "&" ("&&" is a
// plain ampersand), case-folded so that typing either case finds it.
QChar acceleratorOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') {
            continue;
        }
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toCaseFolded();
    }
    return {};
}

// The caption as it reads on screen: accelerator marks gone, the part
// after a tab (a shortcut shown on the right) left out.
QString shownText(const QString& caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    const QString text = tab < 0 ? caption : caption.left(tab);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// A key the menu may take as an accelerator: a printable character typed
// alone or with Shift or Alt.
bool isAcceleratorKey(const QKeyEvent& key)
{
    const auto held = key.modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier);
    return held == Qt::NoModifier && key.text().size() == 1 && key.text()[0].isPrint();
}

}  // namespace

ColumnMenu::ColumnMenu(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    // A click outside the menus only closes them, as on the classic desktop;
    // replayed, a click on the Start button would open the menu again.
    setAttribute(Qt::WA_NoMouseReplay);
    setMouseTracking(true);
    setFont(QApplication::font("QMenu"));
    setPalette(QApplication::palette("QMenu"));
    submenuTimer_.setSingleShot(true);
    connect(&submenuTimer_, &QTimer::timeout, this, &ColumnMenu::syncSubmenu);
}

ColumnMenu::~ColumnMenu()
{
    qApp->removeEventFilter(this);
}

void ColumnMenu::setScreenArea(ScreenArea area)
{
    screenArea_ = std::move(area);
    for (const auto& sub : submenus_) {
        if (sub) {
            sub->setScreenArea(screenArea_);
        }
    }
    invalidateLayout();
}

QRect ColumnMenu::screenArea() const
{
    if (screenArea_) {
        return screenArea_();
    }
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    return shownOn ? shownOn->geometry() : QRect();
}

QAction* ColumnMenu::addSubmenu(const QString& caption, ColumnMenu* submenu)
{
    auto* item = new QAction(caption, this);
    submenus_.insert(item, submenu);
    if (!submenu->screenArea_) {
        submenu->screenArea_ = screenArea_;
    }
    addAction(item);
    return item;
}

ColumnMenu* ColumnMenu::submenu(const QAction* item) const
{
    return submenus_.value(item);
}

void ColumnMenu::setColumnBreak(QAction* item, bool on)
{
    if (on == breaks_.contains(item)) {
        return;
    }
    if (on) {
        breaks_.insert(item);
    } else {
        breaks_.remove(item);
    }
    invalidateLayout();
}

bool ColumnMenu::columnBreak(const QAction* item) const
{
    return breaks_.contains(item);
}

void ColumnMenu::popup(const QPoint& point)
{
    if (isVisible()) {
        closeChain();
    }
    emit aboutToShow();
    // The screen (or the items) may have changed since the last opening.
    invalidateLayout();
    const QSize size = sizeHint();
    const QRect area = screenArea();
    QPoint topLeft = point;
    if (topLeft.x() + size.width() > area.right() + 1) {
        topLeft.setX(area.right() + 1 - size.width());
    }
    topLeft.setX(std::max(topLeft.x(), area.left()));
    if (topLeft.y() + size.height() > area.bottom() + 1) {
        const bool fitsAbove = point.y() - size.height() >= area.top();
        topLeft.setY(fitsAbove ? point.y() - size.height() : area.bottom() + 1 - size.height());
    }
    topLeft.setY(std::max(topLeft.y(), area.top()));
    showAt(topLeft);
}

void ColumnMenu::setActiveAction(QAction* item)
{
    if (active_ == item) {
        return;
    }
    active_ = item;
    update();
}

QRect ColumnMenu::actionGeometry(const QAction* item) const
{
    const Placed* placed = placedFor(item);
    return placed ? placed->rect : QRect();
}

QAction* ColumnMenu::actionAt(const QPoint& position) const
{
    layOut();
    for (const Placed& placed : placed_) {
        if (placed.rect.contains(position)) {
            return placed.action;
        }
    }
    return nullptr;
}

int ColumnMenu::columnCount() const
{
    layOut();
    return columns_;
}

std::vector<int> ColumnMenu::barLines() const
{
    layOut();
    return barLines_;
}

QSize ColumnMenu::sizeHint() const
{
    layOut();
    return size_;
}

bool ColumnMenu::event(QEvent* event)
{
    // Keys the menu uses must reach it even where a shortcut of the
    // application would take them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isNavigationKey(key->key()) || isAcceleratorKey(*key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool ColumnMenu::eventFilter(QObject* watched, QEvent* event)
{
    // F1 is watched for on the application while the menu is open, ahead of
    // the program's own F1 handling, which knows only the focused control.
    if (event->type() == QEvent::KeyPress && QApplication::activePopupWidget() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat()) {
                requestHelp();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColumnMenu::actionEvent(QActionEvent* event)
{
    if (event->type() == QEvent::ActionRemoved) {
        QAction* item = event->action();
        submenus_.remove(item);
        breaks_.remove(item);
        if (active_ == item) {
            active_ = nullptr;
        }
    }
    invalidateLayout();
}

void ColumnMenu::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::EnabledChange:
        invalidateLayout();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void ColumnMenu::invalidateLayout()
{
    layoutValid_ = false;
    updateGeometry();
    if (isVisible()) {
        resize(sizeHint());
        update();
    }
}

// Items go down a column until an item marked as a break, or one that would
// not fit on the screen any more, starts the next column. Every column is as
// wide as its widest item; the menu is as high as its highest column.
void ColumnMenu::layOut() const
{
    if (layoutValid_) {
        return;
    }
    layoutValid_ = true;
    placed_.clear();
    barLines_.clear();

    const QList<QAction*> items = actions();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    shortcutWidth_ = 0;
    iconWidth_ = 0;
    hasCheckable_ = false;
    for (const QAction* item : items) {
        if (!item->isVisible() || isSeparator(item)) {
            continue;
        }
        hasCheckable_ = hasCheckable_ || item->isCheckable();
        if (!item->icon().isNull()) {
            iconWidth_ = std::max(iconWidth_, iconSize + 4);
        }
        const qsizetype tab = item->text().indexOf(u'\t');
        if (tab >= 0) {
            shortcutWidth_ = std::max(shortcutWidth_, metrics.horizontalAdvance(item->text().mid(tab + 1)));
        }
    }

    QStyleOption base;
    base.initFrom(this);
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &base, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, &base, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, &base, this);
    const int top = frame + vMargin;
    const int bottomLimit = screenArea().height() - (frame + vMargin);

    std::vector<int> widths;
    int y = top;
    int bottom = top;
    for (QAction* item : items) {
        if (!item->isVisible()) {
            continue;
        }
        const QSize size = itemSize(item);
        const bool columnStarted = !widths.empty() && y > top;
        if (widths.empty() || (columnStarted && (breaks_.contains(item) || y + size.height() > bottomLimit))) {
            widths.push_back(0);
            y = top;
        }
        placed_.push_back({item, QRect(0, y, size.width(), size.height()), static_cast<int>(widths.size()) - 1});
        widths.back() = std::max(widths.back(), size.width());
        y += size.height();
        bottom = std::max(bottom, y);
    }

    std::vector<int> lefts;
    int x = frame + hMargin;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (column > 0) {
            barLines_.push_back(x + kColumnGap / 2 - 1);
            x += kColumnGap;
        }
        lefts.push_back(x);
        x += widths[column];
    }
    for (Placed& placed : placed_) {
        placed.rect.moveLeft(lefts[placed.column]);
        placed.rect.setWidth(widths[placed.column]);
    }
    columns_ = static_cast<int>(widths.size());
    const QSize contents(x + hMargin + frame, bottom + vMargin + frame);
    size_ = style()->sizeFromContents(QStyle::CT_Menu, &base, contents, this);
}

QSize ColumnMenu::itemSize(QAction* item) const
{
    QStyleOptionMenuItem option;
    initItemOption(option, item);
    QSize contents(2, 2);
    if (!isSeparator(item)) {
        contents = QSize(option.fontMetrics.horizontalAdvance(shownText(item->text())), option.fontMetrics.height());
        if (!option.icon.isNull()) {
            const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
            contents.setHeight(std::max(contents.height(), iconSize));
        }
    }
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
}

void ColumnMenu::initItemOption(QStyleOptionMenuItem& option, QAction* item) const
{
    option.initFrom(this);
    option.palette = palette();
    option.state = QStyle::State_None;
    if (isActiveWindow()) {
        option.state |= QStyle::State_Active;
    }
    const ColumnMenu* sub = submenu(item);
    if (isEnabled() && item->isEnabled() && (!sub || sub->isEnabled())) {
        option.state |= QStyle::State_Enabled;
    } else {
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    const bool separator = isSeparator(item);
    if (item == active_ && !separator) {
        option.state |= QStyle::State_Selected;
        if (mouseDown_) {
            option.state |= QStyle::State_Sunken;
        }
    }
    option.font = item->font().resolve(font());
    option.fontMetrics = QFontMetrics(option.font);
    option.menuHasCheckableItems = hasCheckable_;
    option.checkType = item->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    option.checked = item->isChecked();
    if (separator) {
        option.menuItemType = QStyleOptionMenuItem::Separator;
    } else if (sub) {
        option.menuItemType = QStyleOptionMenuItem::SubMenu;
    } else {
        option.menuItemType = QStyleOptionMenuItem::Normal;
    }
    if (item->isIconVisibleInMenu()) {
        option.icon = item->icon();
    }
    option.text = separator ? QString() : item->text();
    option.reservedShortcutWidth = shortcutWidth_;
    option.maxIconWidth = iconWidth_;
    option.menuRect = rect();
}

const ColumnMenu::Placed* ColumnMenu::placedFor(const QAction* item) const
{
    layOut();
    for (const Placed& placed : placed_) {
        if (placed.action == item) {
            return &placed;
        }
    }
    return nullptr;
}

bool ColumnMenu::isSeparator(const QAction* item) const
{
    return item->isSeparator() || item->text() == QLatin1String("-");
}

bool ColumnMenu::selectable(const QAction* item) const
{
    if (!item->isVisible() || isSeparator(item)) {
        return false;
    }
    return item->isEnabled() || style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
}

bool ColumnMenu::opensSubmenu(const QAction* item) const
{
    const ColumnMenu* sub = submenu(item);
    return sub && item->isVisible() && item->isEnabled() && sub->isEnabled();
}

void ColumnMenu::paintEvent(QPaintEvent* event)
{
    layOut();
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Button));
    for (const Placed& placed : placed_) {
        if (!event->rect().intersects(placed.rect)) {
            continue;
        }
        QStyleOptionMenuItem option;
        initItemOption(option, placed.action);
        option.rect = placed.rect;
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.state = QStyle::State_None;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &frame, this);
    frame.midLineWidth = 0;
    const int inset = frame.lineWidth + style()->pixelMetric(QStyle::PM_MenuVMargin, &frame, this);
    for (const int x : barLines_) {
        // qDrawShadeLine centres its two stripes on the x it is given.
        qDrawShadeLine(&painter, x + 1, inset, x + 1, height() - inset - 1, palette(), true, 1, 0);
    }
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}

// The pointer is grabbed by the innermost open menu, so it gets every move
// and click and hands those over the menus below it to the menu underneath.
void ColumnMenu::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (ColumnMenu* target = menuAt(global)) {
        target->hoverInside(target->mapFromGlobal(global));
        return;
    }
    // Outside every menu the highlight stays only on the way to a submenu.
    if (!openSubmenu_) {
        setActiveAction(nullptr);
    }
}

void ColumnMenu::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (ColumnMenu* target = menuAt(global)) {
        target->pressInside(target->mapFromGlobal(global));
        return;
    }
    closeChain();
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* event)
{
    mouseDown_ = false;
    const QPoint global = event->globalPosition().toPoint();
    if (ColumnMenu* target = menuAt(global)) {
        target->releaseInside(target->mapFromGlobal(global));
    }
}

void ColumnMenu::keyPressEvent(QKeyEvent* event)
{
    submenuTimer_.stop();
    switch (event->key()) {
    case Qt::Key_Up:
        moveInOrder(-1);
        return;
    case Qt::Key_Down:
        moveInOrder(1);
        return;
    case Qt::Key_Right:
        if (active_ && opensSubmenu(active_)) {
            openSubmenuOf(active_, true);
        } else {
            moveToColumn(1);
        }
        return;
    case Qt::Key_Left:
        if (!moveToColumn(-1) && parentMenu_) {
            close();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (active_) {
            activateByKeyboard(active_);
        }
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    if (isAcceleratorKey(*event)) {
        chooseByAccelerator(event->text());
    }
    // An open menu keeps every key to itself, as a grabbed popup should.
    event->accept();
}

void ColumnMenu::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void ColumnMenu::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    submenuTimer_.stop();
    if (openSubmenu_) {
        openSubmenu_->close();
    }
    if (parentMenu_ && parentMenu_->openSubmenu_ == this) {
        parentMenu_->openSubmenu_ = nullptr;
    }
    parentMenu_ = nullptr;
    active_ = nullptr;
    mouseDown_ = false;
    QWidget::hideEvent(event);
    emit aboutToHide();
}

ColumnMenu* ColumnMenu::rootMenu()
{
    ColumnMenu* menu = this;
    while (menu->parentMenu_) {
        menu = menu->parentMenu_;
    }
    return menu;
}

ColumnMenu* ColumnMenu::menuAt(const QPoint& globalPosition)
{
    for (ColumnMenu* menu = this; menu; menu = menu->parentMenu_) {
        if (menu->isVisible() && menu->geometry().contains(globalPosition)) {
            return menu;
        }
    }
    return nullptr;
}

// Innermost first, so each popup hands the pointer and keyboard back to a
// menu that is still open, or to nobody.
void ColumnMenu::closeChain()
{
    ColumnMenu* menu = rootMenu();
    while (menu->openSubmenu_) {
        menu = menu->openSubmenu_;
    }
    while (menu) {
        ColumnMenu* below = menu->parentMenu_;
        menu->close();
        menu = below;
    }
}

void ColumnMenu::closeSubmenu()
{
    if (!openSubmenu_) {
        return;
    }
    ColumnMenu* menu = openSubmenu_;
    while (menu->openSubmenu_) {
        menu = menu->openSubmenu_;
    }
    while (menu && menu != this) {
        ColumnMenu* below = menu->parentMenu_;
        menu->close();
        menu = below;
    }
}

void ColumnMenu::openSubmenuOf(QAction* item, bool selectFirst)
{
    if (!opensSubmenu(item)) {
        return;
    }
    ColumnMenu* sub = submenu(item);
    submenuTimer_.stop();
    setActiveAction(item);
    if (openSubmenu_ != sub) {
        closeSubmenu();
        sub->parentMenu_ = this;
        openSubmenu_ = sub;
        emit sub->aboutToShow();
        sub->invalidateLayout();
        sub->showAt(submenuPosition(item, sub->sizeHint()));
    }
    if (selectFirst) {
        sub->selectFirst();
    }
}

// Beside the item, its first line level with the item; on the item's left
// when there is no room on its right, and moved up when it would run off
// the bottom of the screen.
QPoint ColumnMenu::submenuPosition(const QAction* item, const QSize& size) const
{
    const QRect area = screenArea();
    const QRect local = actionGeometry(item);
    const QRect itemRect(mapToGlobal(local.topLeft()), local.size());
    QStyleOption base;
    base.initFrom(this);
    const int inset = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &base, this) +
                      style()->pixelMetric(QStyle::PM_MenuVMargin, &base, this);

    int x = itemRect.right() + 1 - kSubmenuOverlap;
    if (x + size.width() > area.right() + 1) {
        x = itemRect.left() + kSubmenuOverlap - size.width();
    }
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    int y = itemRect.top() - inset;
    if (y + size.height() > area.bottom() + 1) {
        y = area.bottom() + 1 - size.height();
    }
    return {x, std::max(y, area.top())};
}

void ColumnMenu::showAt(const QPoint& topLeft)
{
    setGeometry(QRect(topLeft, sizeHint()));
    show();
}

// The pointer has reached the child: it stays open, and the item that
// opened it is highlighted again if the pointer crossed another on its way.
void ColumnMenu::keepOpenSubmenu(ColumnMenu* child)
{
    submenuTimer_.stop();
    for (QAction* item : actions()) {
        if (submenu(item) == child) {
            setActiveAction(item);
            return;
        }
    }
}

// After the pointer has rested on an item: open its submenu, or close one
// that another item opened.
void ColumnMenu::syncSubmenu()
{
    ColumnMenu* wanted = active_ && opensSubmenu(active_) ? submenu(active_) : nullptr;
    if (openSubmenu_ != wanted) {
        closeSubmenu();
    }
    if (wanted && !openSubmenu_) {
        openSubmenuOf(active_, false);
    }
}

void ColumnMenu::hoverInside(const QPoint& position)
{
    if (parentMenu_) {
        parentMenu_->keepOpenSubmenu(this);
    }
    QAction* item = actionAt(position);
    if (item && !selectable(item)) {
        item = nullptr;
    }
    if (!item) {
        if (!openSubmenu_) {
            setActiveAction(nullptr);
        }
        return;
    }
    setActiveAction(item);
    const ColumnMenu* wanted = opensSubmenu(item) ? submenu(item) : nullptr;
    if (wanted == openSubmenu_) {
        submenuTimer_.stop();
        return;
    }
    if (!submenuTimer_.isActive()) {
        submenuTimer_.start(std::max(0, style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, this)));
    }
}

void ColumnMenu::pressInside(const QPoint& position)
{
    submenuTimer_.stop();
    mouseDown_ = true;
    QAction* item = actionAt(position);
    if (item && !selectable(item)) {
        item = nullptr;
    }
    setActiveAction(item);
    if (item && opensSubmenu(item)) {
        openSubmenuOf(item, false);
    } else {
        closeSubmenu();
    }
    update();
}

void ColumnMenu::releaseInside(const QPoint& position)
{
    mouseDown_ = false;
    QAction* item = actionAt(position);
    if (item && selectable(item) && item->isEnabled() && !submenu(item)) {
        choose(item);
        return;
    }
    update();
}

// The menus close before the item's command runs, so that a dialog or a
// message the command shows has the screen and the keyboard to itself.
void ColumnMenu::choose(QAction* item)
{
    std::vector<QPointer<ColumnMenu>> chain;
    for (ColumnMenu* menu = this; menu; menu = menu->parentMenu_) {
        chain.emplace_back(menu);
    }
    const QPointer<QAction> chosen(item);
    closeChain();
    if (!chosen) {
        return;
    }
    chosen->activate(QAction::Trigger);
    for (const auto& menu : chain) {
        if (menu && chosen) {
            emit menu->triggered(chosen);
        }
    }
}

void ColumnMenu::activateByKeyboard(QAction* item)
{
    if (opensSubmenu(item)) {
        openSubmenuOf(item, true);
    } else if (item->isEnabled() && !submenu(item) && selectable(item)) {
        choose(item);
    }
}

void ColumnMenu::moveInOrder(int step)
{
    layOut();
    const int count = static_cast<int>(placed_.size());
    if (count == 0) {
        return;
    }
    int index = step > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        if (placed_[i].action == active_) {
            index = i;
        }
    }
    for (int tries = 0; tries < count; ++tries) {
        index = ((index + step) % count + count) % count;
        if (selectable(placed_[index].action)) {
            setActiveAction(placed_[index].action);
            return;
        }
    }
}

// Left and Right in a menu of several columns: to the item of the next
// column that stands nearest in height.
bool ColumnMenu::moveToColumn(int step)
{
    const Placed* current = placedFor(active_);
    if (!current || columns_ < 2) {
        return false;
    }
    const int column = current->column + step;
    const Placed* best = nullptr;
    int bestDistance = INT_MAX;
    for (const Placed& placed : placed_) {
        if (placed.column != column || !selectable(placed.action)) {
            continue;
        }
        const int distance = std::abs(placed.rect.center().y() - current->rect.center().y());
        if (distance < bestDistance) {
            best = &placed;
            bestDistance = distance;
        }
    }
    if (!best) {
        return false;
    }
    setActiveAction(best->action);
    return true;
}

// The one item with that accelerator is chosen (or its submenu opened);
// with several, the highlight moves to the next of them.
bool ColumnMenu::chooseByAccelerator(const QString& typed)
{
    const QChar key = typed[0].toCaseFolded();
    layOut();
    std::vector<QAction*> matches;
    for (const Placed& placed : placed_) {
        if (!isSeparator(placed.action) && acceleratorOf(placed.action->text()) == key) {
            matches.push_back(placed.action);
        }
    }
    if (matches.empty()) {
        return false;
    }
    if (matches.size() == 1) {
        setActiveAction(matches.front());
        activateByKeyboard(matches.front());
        return true;
    }
    auto current = std::find(matches.begin(), matches.end(), active_.data());
    const bool wrap = current == matches.end() || std::next(current) == matches.end();
    setActiveAction(wrap ? matches.front() : *std::next(current));
    return true;
}

void ColumnMenu::selectFirst()
{
    setActiveAction(nullptr);
    moveInOrder(1);
}

void ColumnMenu::requestHelp()
{
    int context = 0;
    for (ColumnMenu* menu = this; menu && context == 0; menu = menu->parentMenu_) {
        if (menu->active_) {
            context = components::helpContext(menu->active_);
        }
        if (context == 0) {
            context = components::helpContext(menu);
        }
    }
    const QPointer<ColumnMenu> root(rootMenu());
    closeChain();
    if (root) {
        emit root->helpRequested(context);
    }
}

}  // namespace nuvolar::app
