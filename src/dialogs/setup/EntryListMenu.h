#pragma once

#include <QMenu>

#include <array>
#include <functional>

class QAction;

namespace nuvolar::dialogs {

// The setup dialog's context menu of its entry list: move the current entry
// up or down, delete it, or copy it to the end of any group in use. The
// dialog keeps the items' states up to date and carries out the commands.
class EntryListMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int kGroupCount = 10;

    struct Commands {
        std::function<void(int)> move;  // -1 up, +1 down
        std::function<void()> remove;
        std::function<void(int)> copyTo;  // the target group
    };

    EntryListMenu(Commands commands, QWidget* parent);

    QAction* moveUpItem() const { return moveUp_; }
    QAction* moveDownItem() const { return moveDown_; }
    QAction* deleteItem() const { return delete_; }
    QAction* copyToItem() const { return copyTo_; }
    // The "Copy to" item of a group (0 to 9).
    QAction* copyTargetItem(int group) const { return targets_.at(static_cast<std::size_t>(group)); }

    // Groups 2 to 9: the item shows while the group is in use, under its name.
    void showCopyTarget(int group, bool inUse, const QString& caption);

private:
    QAction* addCommand(QMenu& menu, const char* name, const char* caption);

    Commands commands_;
    QAction* moveUp_;
    QAction* moveDown_;
    QAction* delete_;
    QMenu* copyToMenu_;
    QAction* copyTo_;
    std::array<QAction*, kGroupCount> targets_{};
};

}  // namespace nuvolar::dialogs
