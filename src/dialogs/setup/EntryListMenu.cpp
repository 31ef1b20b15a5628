/*
 * Builds the context menu once, with an item for every possible copy target, and hands each chosen
 * command to the callbacks it was given. It changes no entries itself; later calls only show, hide
 * and rename the copy targets.
 */
#include "dialogs/setup/EntryListMenu.h"

#include "components/help/HelpContext.h"

#include <QAction>

#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 38;

}  // namespace

// Items appear in the order they are added: the two moves are created in the initialiser list, so
// the separator and Delete have to follow in the body.
EntryListMenu::EntryListMenu(Commands commands, QWidget* parent)
    : QMenu(parent),
      commands_(std::move(commands)),
      moveUp_(addCommand(*this, "moveUpItem", "Move &Up")),
      moveDown_(addCommand(*this, "moveDownItem", "Move &Down")),
      delete_(nullptr),
      copyToMenu_(nullptr),
      copyTo_(nullptr)
{
    setObjectName("entryListMenu");
    setAccessibleName("Items menu");
    components::setHelpContext(this, kHelpContext);
    addSeparator();
    delete_ = addCommand(*this, "deleteItem", "Delete");
    addSeparator();
    copyToMenu_ = addMenu("Copy to...");
    copyToMenu_->setObjectName("copyToMenu");
    copyToMenu_->setAccessibleName("Copy to");
    components::setHelpContext(copyToMenu_, kHelpContext);
    // The submenu's own action stands for its line in this menu, so its state governs the whole
    // submenu.
    copyTo_ = copyToMenu_->menuAction();
    copyTo_->setObjectName("copyToItem");
    components::setHelpContext(copyTo_, kHelpContext);

    connect(moveUp_, &QAction::triggered, this, [this] { commands_.move(-1); });
    connect(moveDown_, &QAction::triggered, this, [this] { commands_.move(+1); });
    connect(delete_, &QAction::triggered, this, [this] { commands_.remove(); });
    for (int group = 0; group < kGroupCount; ++group) {
        QAction* target = addCommand(*copyToMenu_, "", "");
        target->setObjectName(QStringLiteral("copyTo%1").arg(group));
        // The group is captured by value, as the loop variable is gone when the item is triggered.
        connect(target, &QAction::triggered, this, [this, group] { commands_.copyTo(group); });
        targets_[static_cast<std::size_t>(group)] = target;
    }
    targets_[0]->setText("Desktop");
    targets_[1]->setText("StartUp");
    for (int group = 2; group < kGroupCount; ++group) {
        targets_[static_cast<std::size_t>(group)]->setVisible(false);
    }
}

QAction* EntryListMenu::addCommand(QMenu& menu, const char* name, const char* caption)
{
    QAction* item = menu.addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromUtf8(name));
    components::setHelpContext(item, kHelpContext);
    return item;
}

// A group outside 0 to 9 makes copyTargetItem() throw. A hidden item keeps its last caption.
void EntryListMenu::showCopyTarget(int group, bool inUse, const QString& caption)
{
    QAction* target = copyTargetItem(group);
    target->setVisible(inUse);
    if (inUse) {
        target->setText(caption);
    }
}

}  // namespace nuvolar::dialogs
