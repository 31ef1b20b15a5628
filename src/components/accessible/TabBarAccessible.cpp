#include "components/accessible/TabBarAccessible.h"

#include "components/menu/ColumnMenuAccessible.h"

#include <QTabBar>

namespace nuvolar::components {

TabBarAccessible::TabBarAccessible(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}

TabBarAccessible::~TabBarAccessible()
{
    for (QAccessibleInterface* tab : tabItems_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tab));
}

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
    if (index >= count) return QAccessibleWidget::child(index - count);
    while (static_cast<int>(tabItems_.size()) <= index) {
        auto* made = new TabAccessible(tabs(), static_cast<int>(tabItems_.size()));
        QAccessible::registerAccessibleInterface(made);
        tabItems_.push_back(made);
    }
    return tabItems_[static_cast<std::size_t>(index)];
}

int TabBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < tabItems_.size(); ++i) {
        if (tabItems_[i] == child) return static_cast<int>(i) < tabs()->count() ? static_cast<int>(i) : -1;
    }
    const int own = QAccessibleWidget::indexOfChild(child);
    return own < 0 ? -1 : tabs()->count() + own;
}

QAccessibleInterface* TabBarAccessible::focusChild() const
{
    return tabs()->hasFocus() && tabs()->currentIndex() >= 0 ? child(tabs()->currentIndex()) : nullptr;
}

TabAccessible::TabAccessible(QTabBar* tabs, int index) : tabs_(tabs), index_(index) {}

bool TabAccessible::isValid() const { return tabs_ != nullptr && index_ < tabs_->count(); }

QWindow* TabAccessible::window() const { return tabs_ != nullptr ? tabs_->window()->windowHandle() : nullptr; }

QAccessibleInterface* TabAccessible::parent() const
{
    return tabs_ != nullptr ? QAccessible::queryAccessibleInterface(tabs_.data()) : nullptr;
}

QString TabAccessible::text(QAccessible::Text kind) const
{
    if (!isValid()) return {};
    switch (kind) {
    case QAccessible::Name: return ColumnMenuItemAccessible::spokenCaption(tabs_->tabText(index_));
    case QAccessible::Description: return tabs_->tabToolTip(index_);
    default: return {};
    }
}

QRect TabAccessible::rect() const
{
    if (!isValid()) return {};
    const QRect local = tabs_->tabRect(index_);
    return {tabs_->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State TabAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool current = tabs_->currentIndex() == index_;
    state.selectable = true;
    state.focusable = tabs_->focusPolicy() != Qt::NoFocus;
    state.selected = current;
    state.focused = current && tabs_->hasFocus();
    state.disabled = !tabs_->isEnabled() || !tabs_->isTabEnabled(index_);
    state.invisible = !tabs_->isVisible() || !tabs_->isTabVisible(index_);
    return state;
}

void* TabAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TabAccessible::actionNames() const
{
    return isValid() && !state().disabled ? QStringList{pressAction()} : QStringList{};
}

void TabAccessible::doAction(const QString& actionName)
{
    if (actionNames().contains(actionName)) tabs_->setCurrentIndex(index_);
}

}  // namespace nuvolar::components
