#pragma once

#include "config/MenuModel.h"

#include <QAbstractListModel>
#include <QString>

#include <optional>

namespace nuvolar::dialogs {

// The setup page's entry list as a view of one group of the menu model:
// line i is the description of slot i, for the slots that hold an entry.
//
// A new entry that "A&dd Item" started is not in the model until it is
// confirmed; meanwhile it shows as one pending line after the entries.
//
// It follows the model's notifications: an entry put in or taken out of
// the group inserts or removes its line, changed entries change their
// lines, and a change of the whole group resets the list.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(config::MenuModel& menu, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int group() const { return group_; }
    // Shows the entries of `group` (0 to 9), without a pending line.
    void showGroup(int group);

    // The lines that stand for entries of the model.
    int entryCount() const { return entries_; }
    bool hasPendingRow() const { return pending_.has_value(); }
    bool isPendingRow(int row) const { return hasPendingRow() && row == entries_; }
    // The pending line, shown with `text` after the entries.
    void addPendingRow(const QString& text);
    void dropPendingRow();

private:
    QString lineText(int row) const;
    void menuChanged(const config::MenuChange& change);
    void entriesChanged(int first, int last);
    void countChanged(int first, int count);
    void linesChanged(int first, int last);

    const config::MenuModel& menu_;
    int group_ = config::MenuModel::kDesktop;
    int entries_ = 0;
    std::optional<QString> pending_;
    config::Subscription subscription_;
};

}  // namespace nuvolar::dialogs
