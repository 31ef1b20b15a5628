#pragma once

#include "config/MenuModel.h"

#include <QAbstractListModel>

#include <vector>

namespace nuvolar::dialogs {

// The setup page's group list as a view of the menu model: "Desktop", the
// StartUp group's caption, then the caption of every program group in use,
// in the order of their numbers. Groups in use are normally 2 to n without
// a gap, but a loaded file may leave gaps, so a line stands for the group
// groupAt() names, not for the group of its number.
//
// It follows the model's notifications: a renamed group changes its line,
// a group taken into or out of use inserts or removes its line, and a
// change of whole groups changes their lines, or resets the list when the
// groups in use are others afterwards.
class GroupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr const char* kDesktopLine = "Desktop";
    // Lines 0 and 1 are the Desktop and StartUp groups, which never move.
    static constexpr int kFirstMenuGroupRow = 2;

    explicit GroupListModel(config::MenuModel& menu, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The group that line `row` stands for; -1 for no line.
    int groupAt(int row) const;
    // The line of `group`; -1 when it is not in use.
    int rowOf(int group) const;

private:
    std::vector<int> groupsInUse() const;
    void menuChanged(const config::MenuChange& change);
    void captionChanged(int group);
    void useChanged(int group);
    void groupsChanged();

    const config::MenuModel& menu_;
    std::vector<int> groups_;  // line by line
    config::Subscription subscription_;
};

}  // namespace nuvolar::dialogs
