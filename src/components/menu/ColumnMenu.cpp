#include "components/menu/ColumnMenu.h"

#include "components/menu/ColumnMenuKeys.h"
#include "components/help/HelpContext.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace nuvolar::components {

ColumnMenu::ColumnMenu(QWidget* parent) : QWidget(parent, Qt::Popup), painter_(*this)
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
    typedKeys_ = new TypedKeys([](const QWidget& window) { return qobject_cast<const ColumnMenu*>(&window) != nullptr; },
                               [this] { closeChain(); }, this);
}

ColumnMenu::~ColumnMenu() { qApp->removeEventFilter(this); }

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

ColumnMenu* ColumnMenu::submenu(const QAction* item) const { return submenus_.value(item); }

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

bool ColumnMenu::columnBreak(const QAction* item) const { return breaks_.contains(item); }

void ColumnMenu::setStartsAtOnce(QAction* item, bool on)
{
    if (on) {
        atOnce_.insert(item);
    } else {
        atOnce_.remove(item);
    }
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
    showAt(popupTopLeft(point, size, area));
}

void ColumnMenu::prepareFirstOpening()
{
    layOut();
    winId();
}

void ColumnMenu::setActiveAction(QAction* item)
{
    if (active_ == item) {
        return;
    }
    active_ = item;
    update();
    // Screen readers follow the highlight as the keyboard focus, as in Qt's
    // own menus.
    const int index = shownIndex(item);
    if (index >= 0 && isVisible() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

std::vector<QAction*> ColumnMenu::shownItems() const
{
    layOut();
    return shown_;
}

void ColumnMenu::activateItem(QAction* item)
{
    if (item != nullptr && shownIndex(item) >= 0) {
        setActiveAction(selectable(item) ? item : nullptr);
        activateByKeyboard(item);
    }
}

QRect ColumnMenu::actionGeometry(const QAction* item) const
{
    const int index = shownIndex(item);
    return index < 0 ? QRect() : layout_.items[index].rect;
}

QAction* ColumnMenu::actionAt(const QPoint& position) const
{
    layOut();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (layout_.items[i].rect.contains(position)) {
            return shown_[i];
        }
    }
    return nullptr;
}

int ColumnMenu::columnCount() const
{
    layOut();
    return layout_.columns;
}

std::vector<int> ColumnMenu::barLines() const
{
    layOut();
    return layout_.barLines;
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
        if (menuTakesKey(*key)) {
            event->accept();
            return true;
        }
    }
    // Tab is the menu's own key, not a move between widgets.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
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
        if (isHelpKey(*key)) {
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
    case QEvent::EnabledChange: invalidateLayout(); break;
    default: break;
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

void ColumnMenu::layOut() const
{
    if (itemsOnDemand_) {
        const std::function<void()> addItems = std::move(itemsOnDemand_);
        itemsOnDemand_ = nullptr;
        addItems();
    }
    if (layoutValid_) {
        return;
    }
    layoutValid_ = true;
    shown_.clear();
    std::vector<const QAction*> captioned;
    for (QAction* item : actions()) {
        if (!item->isVisible()) {
            continue;
        }
        shown_.push_back(item);
        if (!isSeparator(item)) {
            captioned.push_back(item);
        }
    }
    painter_.measureShared(captioned);

    ColumnLayoutInput input;
    input.margins = painter_.margins();
    input.areaHeight = screenArea().height();
    for (QAction* item : shown_) {
        input.items.push_back({painter_.itemSize(*item, stateOf(item)), breaks_.contains(item)});
    }
    layout_ = layoutColumns(input);
    size_ = painter_.menuSize(layout_.size);
}

MenuItemState ColumnMenu::stateOf(const QAction* item) const
{
    const ColumnMenu* sub = submenu(item);
    MenuItemState state;
    state.separator = isSeparator(item);
    state.submenu = sub != nullptr;
    state.enabled = isEnabled() && item->isEnabled() && (!sub || sub->isEnabled());
    state.selected = item == active_ && !state.separator;
    state.sunken = state.selected && mouseDown_;
    return state;
}

int ColumnMenu::shownIndex(const QAction* item) const
{
    layOut();
    const auto at = std::find(shown_.begin(), shown_.end(), item);
    return at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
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
    QPainter canvas(this);
    painter_.paintBackground(canvas);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const QRect& rect = layout_.items[i].rect;
        if (event->rect().intersects(rect)) {
            painter_.paintItem(canvas, *shown_[i], stateOf(shown_[i]), rect);
        }
    }
    painter_.paintBarLinesAndFrame(canvas, layout_.barLines);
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
    // An open menu keeps every key to itself, as a grabbed popup should.
    event->accept();
    if (holdsTypedKeys()) {
        rootMenu()->typedKeys_->hold(*event);
        return;
    }
    const KeyResponse response = respondToKey(*event, keyView());
    if (!handOnKeyboard(response, *event)) {
        follow(response);
    }
}

void ColumnMenu::keyReleaseEvent(QKeyEvent* event)
{
    if (holdsTypedKeys()) {
        rootMenu()->typedKeys_->hold(*event);
    }
    event->accept();
}

bool ColumnMenu::holdsTypedKeys() const
{
    const ColumnMenu* root = this;
    while (root->parentMenu_) {
        root = root->parentMenu_;
    }
    return root->typedKeys_->holding();
}

// Only a menu whose opener listens hands the keyboard on; any other keeps
// the keys as a plain menu does (a stray letter does nothing).
bool ColumnMenu::handOnKeyboard(const KeyResponse& response, const QKeyEvent& key)
{
    ColumnMenu* root = rootMenu();
    const bool leave = response.leave && root->isSignalConnected(QMetaMethod::fromSignal(&ColumnMenu::keyboardLeft));
    const bool typed =
        response.typeAhead && root->isSignalConnected(QMetaMethod::fromSignal(&ColumnMenu::typedAhead));
    if (leave) {
        const QPointer<ColumnMenu> alive(root);
        closeChain();
        if (alive) {
            emit alive->keyboardLeft();
        }
    } else if (typed) {
        root->typeAhead(key);
    }
    return leave || typed;
}

// The menus keep the keyboard while the search's window comes up (the
// handler may run it as a modal dialog), and close once it has the keys.
void ColumnMenu::typeAhead(const QKeyEvent& key)
{
    const QPointer<ColumnMenu> alive(this);
    typedKeys_->begin(key);
    emit typedAhead(key.text());
    if (alive) {
        typedKeys_->end();
        closeChain();
    }
}

void ColumnMenu::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
    QAccessibleEvent started(this, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&started);
}

// A closed window loses its native window in Qt 6. A popup that makes a
// new one at every opening pays for making it each time, and Qt 6.4's focus
// tracking keeps one more connection per opening (it connects to each
// window that becomes active, and a window destroyed while active is never
// disconnected). So the menu only hides, whoever closes it (Qt closes open
// popups when another program takes the pointer, say), and keeps its
// native window.
void ColumnMenu::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

void ColumnMenu::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    submenuTimer_.stop();
    if (openSubmenu_) {
        openSubmenu_->hide();
    }
    if (parentMenu_ && parentMenu_->openSubmenu_ == this) {
        parentMenu_->openSubmenu_ = nullptr;
    }
    parentMenu_ = nullptr;
    active_ = nullptr;
    mouseDown_ = false;
    QWidget::hideEvent(event);
    QAccessibleEvent ended(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&ended);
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
        menu->hide();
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
        menu->hide();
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

QPoint ColumnMenu::submenuPosition(const QAction* item, const QSize& size) const
{
    const QRect local = actionGeometry(item);
    const QRect itemRect(mapToGlobal(local.topLeft()), local.size());
    return submenuTopLeft(itemRect, painter_.margins().top(), size, screenArea());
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
// message the command shows has the screen and the keyboard to itself; an
// item that starts at once only has them leave the screen before.
void ColumnMenu::choose(QAction* item)
{
    std::vector<QPointer<ColumnMenu>> chain;
    for (ColumnMenu* menu = this; menu; menu = menu->parentMenu_) {
        chain.emplace_back(menu);
    }
    const QPointer<QAction> chosen(item);
    const bool closeAfter = hideAtOnce(item);
    if (!closeAfter) {
        closeChain();
    }
    if (!chosen) {
        if (closeAfter) closeChain();
        return;
    }
    chosen->activate(QAction::Trigger);
    if (closeAfter && chain.front()) {
        chain.front()->closeChain();
    }
    for (const auto& menu : chain) {
        if (menu && chosen) {
            emit menu->triggered(chosen);
        }
    }
}

// Innermost first, as closeChain goes; false when the item closes the
// menus first.
bool ColumnMenu::hideAtOnce(const QAction* item)
{
    ColumnMenu* root = rootMenu();
    if (!atOnce_.contains(item) || !root->immediateHide_) {
        return false;
    }
    std::vector<std::uint64_t> windows;
    for (ColumnMenu* menu = root; menu; menu = menu->openSubmenu_) {
        if (menu->isVisible()) {
            windows.insert(windows.begin(), menu->winId());
        }
    }
    root->immediateHide_(windows);
    return true;
}

void ColumnMenu::activateByKeyboard(QAction* item)
{
    if (opensSubmenu(item)) {
        openSubmenuOf(item, true);
    } else if (item->isEnabled() && !submenu(item) && selectable(item)) {
        choose(item);
    }
}

MenuKeyView ColumnMenu::keyView() const
{
    layOut();
    MenuKeyView view;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const QAction* item = shown_[i];
        const PlacedItem& placed = layout_.items[i];
        const QChar accelerator = isSeparator(item) ? QChar() : acceleratorOf(item->text());
        view.stops.push_back({placed.column, placed.rect.center().y(), selectable(item), accelerator});
        if (item == active_) {
            view.current = static_cast<int>(i);
        }
    }
    view.currentOpensSubmenu = active_ && opensSubmenu(active_);
    view.inSubmenu = !parentMenu_.isNull();
    return view;
}

void ColumnMenu::follow(const KeyResponse& response)
{
    if (response.highlight >= 0) {
        setActiveAction(shown_[response.highlight]);
    }
    if (response.activate && active_) {
        activateByKeyboard(active_);
    }
    if (response.close) {
        hide();
    }
}

void ColumnMenu::selectFirst()
{
    setActiveAction(nullptr);
    const int first = stepInOrder(keyView().stops, -1, 1);
    if (first >= 0) {
        setActiveAction(shown_[first]);
    }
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

}  // namespace nuvolar::components
