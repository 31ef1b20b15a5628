/*
 * Presents one group of the menu as a flat list and translates menu notifications into the row
 * signals that Qt views need. entries_ is the number of entry rows the views have been told about;
 * comparing it with the menu's current count shows whether a row came, went or just changed. The
 * pending row has no stored position: it always sits at entries_, so it moves along with the
 * entries.
 */
#include "dialogs/setup/EntryListModel.h"

#include "components/QtText.h"
#include "components/menu/ColumnMenuAccessible.h"

#include <algorithm>
#include <cstdlib>

namespace nuvolar::dialogs {

using config::MenuChange;

EntryListModel::EntryListModel(config::MenuModel& menu, QObject* parent)
    : QAbstractListModel(parent), menu_(menu), entries_(menu.entryCount(group_))
{
    subscription_ = menu.subscribe([this](const MenuChange& change) { menuChanged(change); });
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_ + (hasPendingRow() ? 1 : 0);
}

QString EntryListModel::lineText(int row) const
{
    // Must come first: the pending row's number is one past the last entry, so there is no entry
    // to read for it.
    if (isPendingRow(row)) {
        return *pending_;
    }
    return components::toQString(menu_.entry(group_, row).description);
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return lineText(index.row());
    case Qt::AccessibleTextRole: return components::ColumnMenuItemAccessible::spokenCaption(lineText(index.row()));
    default: return {};
    }
}

void EntryListModel::showGroup(int group)
{
    // The group, the count and the pending row change together inside the reset, so no view sees
    // the new group with the old count.
    beginResetModel();
    group_ = group;
    entries_ = menu_.entryCount(group);
    pending_.reset();
    endResetModel();
}

void EntryListModel::addPendingRow(const QString& text)
{
    if (hasPendingRow()) {
        return;
    }
    beginInsertRows({}, entries_, entries_);
    pending_ = text;
    endInsertRows();
}

void EntryListModel::dropPendingRow()
{
    if (!hasPendingRow()) {
        return;
    }
    beginRemoveRows({}, entries_, entries_);
    pending_.reset();
    endRemoveRows();
}

void EntryListModel::menuChanged(const MenuChange& change)
{
    switch (change.kind) {
    case MenuChange::Kind::Entry:
        // A line shows just the description, so other fields need no update. Exists can also
        // change the number of entries, which entriesChanged() checks.
        if (change.group == group_ &&
            (change.field == MenuChange::Field::Description || change.field == MenuChange::Field::Exists)) {
            entriesChanged(change.slot, change.slot);
        }
        break;
    case MenuChange::Kind::Entries:
        if (change.group == group_) {
            entriesChanged(change.slot, change.last);
        }
        break;
    case MenuChange::Kind::Groups:
        if (change.touches(group_, 0)) {
            showGroup(group_);
        }
        break;
    case MenuChange::Kind::GroupCaption:
    case MenuChange::Kind::GroupInUse: break;
    }
}

// Slots `first` to `last` changed. The operations that change the number
// of entries put one in or take one out at `first` and move the rest.
void EntryListModel::entriesChanged(int first, int last)
{
    const int count = menu_.entryCount(group_);
    if (count == entries_) {
        linesChanged(first, last);
    } else if (std::abs(count - entries_) == 1 && first <= std::min(count, entries_)) {
        countChanged(first, count);
    } else {
        // Unlike showGroup(), this reset keeps the pending row, which then follows the new last
        // entry.
        beginResetModel();
        entries_ = count;
        endResetModel();
    }
}

// One line more or less at `first`; the lines after it move with their
// entries.
void EntryListModel::countChanged(int first, int count)
{
    if (count > entries_) {
        beginInsertRows({}, first, first);
        entries_ = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, first, first);
        entries_ = count;
        endRemoveRows();
    }
}

void EntryListModel::linesChanged(int first, int last)
{
    // Changed slots may reach past the entries: with 4 entries and `last` 9, rows up to 3 are
    // reported. In an empty group the end is -1 and nothing is emitted.
    const int end = std::min(last, entries_ - 1);
    if (first <= end) {
        emit dataChanged(index(first), index(end));
    }
}

}  // namespace nuvolar::dialogs
