/*
 * Presents the groups in use as a flat list, keeping its own copy of their numbers in groups_, row
 * by row. Each notification is answered by reading the groups in use again and comparing them with
 * that copy, which still describes what the views show. The copy is replaced only between the
 * begin and end calls, as Qt requires of a model.
 */
#include "dialogs/setup/GroupListModel.h"

#include "components/QtText.h"
#include "components/menu/ColumnMenuAccessible.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace nuvolar::dialogs {

using config::MenuModel;

GroupListModel::GroupListModel(config::MenuModel& menu, QObject* parent)
    : QAbstractListModel(parent), menu_(menu), groups_(groupsInUse())
{
    subscription_ = menu.subscribe([this](const config::MenuChange& change) { menuChanged(change); });
}

std::vector<int> GroupListModel::groupsInUse() const
{
    // Desktop and StartUp are listed without asking whether they are in use, and the others follow
    // in ascending order. useChanged() relies on that order to place a new row.
    std::vector<int> groups{MenuModel::kDesktop, MenuModel::kStartUp};
    for (int group = MenuModel::kFirstMenuGroup; group <= MenuModel::kLastGroup; ++group) {
        if (menu_.groupInUse(group)) {
            groups.push_back(group);
        }
    }
    return groups;
}

int GroupListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

QVariant GroupListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which groupAt() returns -1, so the lookup before the
    // validity check does no harm.
    const int group = groupAt(index.row());
    if (!index.isValid() || group < 0) {
        return {};
    }
    const QString line =
        group == MenuModel::kDesktop ? QString::fromLatin1(kDesktopLine) : components::toQString(menu_.groupCaption(group));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return line;
    case Qt::AccessibleTextRole: return components::ColumnMenuItemAccessible::spokenCaption(line);
    default: return {};
    }
}

int GroupListModel::groupAt(int row) const
{
    return row >= 0 && row < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(row)] : -1;
}

int GroupListModel::rowOf(int group) const
{
    const auto found = std::find(groups_.begin(), groups_.end(), group);
    return found != groups_.end() ? static_cast<int>(std::distance(groups_.begin(), found)) : -1;
}

void GroupListModel::menuChanged(const config::MenuChange& change)
{
    switch (change.kind) {
    case config::MenuChange::Kind::GroupCaption: captionChanged(change.group); break;
    case config::MenuChange::Kind::GroupInUse: useChanged(change.group); break;
    case config::MenuChange::Kind::Groups: groupsChanged(); break;
    case config::MenuChange::Kind::Entry:
    case config::MenuChange::Kind::Entries: break;  // the list shows no entries
    }
}

void GroupListModel::captionChanged(int group)
{
    const int row = rowOf(group);
    if (row >= 0) {
        emit dataChanged(index(row), index(row));
    }
}

// One group came into use or went out of it: its line comes or goes.
void GroupListModel::useChanged(int group)
{
    const std::vector<int> now = groupsInUse();
    // The row to remove is looked up in the old list. If the row and the menu already agree,
    // neither branch runs and a repeated notification changes nothing.
    if (const int row = rowOf(group); row >= 0 && !menu_.groupInUse(group)) {
        beginRemoveRows({}, row, row);
        groups_ = now;
        endRemoveRows();
    } else if (row < 0 && menu_.groupInUse(group)) {
        // The place of a new row comes from the new list: with groups 2 and 5 shown after the two
        // fixed rows, group 4 goes in at row 3.
        const int at = static_cast<int>(std::distance(now.begin(), std::find(now.begin(), now.end(), group)));
        beginInsertRows({}, at, at);
        groups_ = now;
        endInsertRows();
    }
}

// Whole groups were added, removed or exchanged: the same groups in use
// only change their lines; others in use make a new list.
void GroupListModel::groupsChanged()
{
    std::vector<int> now = groupsInUse();
    // Equal numbers do not mean equal captions: after groups 2 and 3 are exchanged the list is the
    // same, but both lines have to be redrawn.
    if (now == groups_) {
        // With just the two fixed rows there is no row 2, and the range to report would be empty.
        if (rowCount() > kFirstMenuGroupRow) {
            emit dataChanged(index(kFirstMenuGroupRow), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    groups_ = std::move(now);
    endResetModel();
}

}  // namespace nuvolar::dialogs
