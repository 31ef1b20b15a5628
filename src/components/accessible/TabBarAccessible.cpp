/*
 * Presents a tab row as one run of children: the tabs first, then the bar's own child widgets,
 * their indexes shifted by the tab count. Tab items are made on demand through tabItems_ and hold
 * an index, not a tab, so each describes whatever tab stands there now. Their text, rectangle,
 * state and actions depend on isValid(), because the tab count can shrink beneath them.
 */
#include "components/accessible/TabBarAccessible.h"

#include "components/menu/ColumnMenuAccessible.h"

#include <QTabBar>

namespace nuvolar::components {

TabBarAccessible::TabBarAccessible(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}

QTabBar* TabBarAccessible::tabs() const { return static_cast<QTabBar*>(widget()); }

QString TabBarAccessible::text(QAccessible::Text kind) const
{
    const QString own = QAccessibleWidget::text(kind);
    return kind == QAccessible::Name && own.isEmpty() ? QStringLiteral("Pages") : own;
}

int TabBarAccessible::childCount() const { return tabs()->count() + QAccessibleWidget::childCount(); }

QAccessibleInterface* TabBarAccessible::child(int index) const
{
    if (index < 0) return nullptr;
    const int count = tabs()->count();
    // With three tabs, index 4 is the bar's own child 1; indexOfChild() adds the count back.
    if (index >= count) return QAccessibleWidget::child(index - count);
    return tabItems_.at(index, [this](int tab) { return new TabAccessible(tabs(), tab); });
}

int TabBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int tab = tabItems_.indexOf(child);
    // An item beyond the present count answers -1, since its old index may now belong to one of
    // the bar's own children.
    if (tab >= 0) return tab < tabs()->count() ? tab : -1;
    const int own = QAccessibleWidget::indexOfChild(child);
    return own < 0 ? -1 : tabs()->count() + own;
}

QAccessibleInterface* TabBarAccessible::focusChild() const
{
    // An empty bar has current index -1, hence no focused child.
    return tabs()->hasFocus() && tabs()->currentIndex() >= 0 ? child(tabs()->currentIndex()) : nullptr;
}

TabAccessible::TabAccessible(QTabBar* tabs, int index) : ItemAccessible(tabs, index) {}

QTabBar* TabAccessible::tabs() const { return static_cast<QTabBar*>(owner()); }

// The null test must come first, as the count is read from the bar. Negative indexes are turned
// away earlier, in child().
bool TabAccessible::isValid() const { return tabs() != nullptr && index() < tabs()->count(); }

QString TabAccessible::text(QAccessible::Text kind) const
{
    if (!isValid()) return {};
    switch (kind) {
    case QAccessible::Name: return ColumnMenuItemAccessible::spokenCaption(tabs()->tabText(index()));
    case QAccessible::Description: return tabs()->tabToolTip(index());
    default: return {};
    }
}

QRect TabAccessible::rect() const { return isValid() ? onScreen(*tabs(), tabs()->tabRect(index())) : QRect(); }

QAccessible::State TabAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool current = tabs()->currentIndex() == index();
    state.selectable = true;
    state.focusable = tabs()->focusPolicy() != Qt::NoFocus;
    state.selected = current;
    state.focused = current && tabs()->hasFocus();
    state.disabled = !tabs()->isEnabled() || !tabs()->isTabEnabled(index());
    // This covers tabs hidden with setTabVisible(), not those merely scrolled out of the row.
    state.invisible = !tabs()->isVisible() || !tabs()->isTabVisible(index());
    return state;
}

QStringList TabAccessible::actionNames() const
{
    return isValid() && !state().disabled ? QStringList{pressAction()} : QStringList{};
}

void TabAccessible::doAction(const QString& actionName)
{
    // Checking against actionNames() makes a press on a disabled or vanished tab do nothing.
    if (actionNames().contains(actionName)) tabs()->setCurrentIndex(index());
}

}  // namespace nuvolar::components
