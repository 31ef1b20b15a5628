/*
 * Makes the Start menu's items once, from a fixed table and a grid of created entries, and from
 * then on only rewrites their text, visibility and enabled state. Model changes come in through
 * modelChanged, which re-reads the affected slots or groups from the state, and option changes
 * through followOptions. A chosen entry travels the other way: its item carries an entry number,
 * which is handed to the chooseEntry callback. Slots without an entry are hidden, not removed, so
 * an item keeps its slot and number for good.
 */
#include "app/menus/StartMenuItems.h"

#include "app/commands/SessionWords.h"
#include "components/menu/ColumnMenu.h"
#include "components/QtText.h"
#include "components/help/HelpContext.h"
#include "config/ConfigState.h"

#include <QAction>

#include <stdexcept>

namespace nuvolar::app {

namespace {

using config::MenuModel;

// Entry items report their number to chooseEntry_, Command items run the handler in `click`, and a
// Label does neither.
enum class Kind { Submenu, Separator, Entry, Command, Label };

// One item of the menu's design, top to bottom. `inside` names the submenu
// that holds it (nullptr: the menu itself); `entryNumber` is an entry item's
// 30 x group + slot; `click` the command handler it runs.
struct FrameItem {
    const char* name;
    const char* caption;
    // Only the starting state for groups 2 to 9 and the Desktop entries: showModel overwrites
    // their caption and visibility from the model.
    bool visible;
    bool enabled;
    // 0 means that no context is set on the item.
    int helpContext;
    Kind kind;
    const char* inside;
    int entryNumber;
    // A pointer to member rather than a handler, so the table can be constant and the handler is
    // fetched from commands_ at the click.
    std::function<void()> StartMenuCommands::*click;
};

// Cannot be 0, which is the number of "desktop0".
constexpr int kNoEntry = -1;

// The order is both the order on the screen and the order of building, so a submenu's row must
// stand before the rows that name it in `inside`. The names are look-up keys: groupItem,
// desktopItem, groupMenu and followOptions find their items by them, so a renamed row must be
// renamed there too.
const FrameItem kFrame[] = {
    {"group2", "&Accessories", true, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group3", "&Main", true, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group4", "&Games", true, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group5", "", false, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group6", "", false, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group7", "", false, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group8", "", false, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"group9", "", false, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"groupsSeparator", "-", false, true, 0, Kind::Separator, nullptr, kNoEntry, nullptr},
    {"startUp", "&StartUp", true, true, 30, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"desktop0", "&Help", true, true, 30, Kind::Entry, nullptr, 0, nullptr},
    {"desktop1", "", false, true, 30, Kind::Entry, nullptr, 1, nullptr},
    {"desktop2", "", false, true, 30, Kind::Entry, nullptr, 2, nullptr},
    {"desktop3", "", false, true, 30, Kind::Entry, nullptr, 3, nullptr},
    {"desktop4", "", false, true, 30, Kind::Entry, nullptr, 4, nullptr},
    {"desktop5", "", false, true, 30, Kind::Entry, nullptr, 5, nullptr},
    {"desktop6", "", false, true, 30, Kind::Entry, nullptr, 6, nullptr},
    {"desktop7", "", false, true, 30, Kind::Entry, nullptr, 7, nullptr},
    {"desktop8", "", false, true, 30, Kind::Entry, nullptr, 8, nullptr},
    {"desktop9", "", false, true, 30, Kind::Entry, nullptr, 9, nullptr},
    {"desktop10", "", false, true, 30, Kind::Entry, nullptr, 10, nullptr},
    {"desktop11", "", false, true, 30, Kind::Entry, nullptr, 11, nullptr},
    {"desktop12", "", false, true, 30, Kind::Entry, nullptr, 12, nullptr},
    {"desktop13", "", false, true, 30, Kind::Entry, nullptr, 13, nullptr},
    {"desktop14", "", false, true, 30, Kind::Entry, nullptr, 14, nullptr},
    {"runSeparator", "-", true, true, 0, Kind::Separator, nullptr, kNoEntry, nullptr},
    {"run", "&Run...", true, true, 21, Kind::Command, nullptr, kNoEntry, &StartMenuCommands::openRunDialog},
    {"shutdownSeparator", "-", true, true, 0, Kind::Separator, nullptr, kNoEntry, nullptr},
    {"shutdown", "Sh&utdown...", true, true, 31, Kind::Submenu, nullptr, kNoEntry, nullptr},
    {"reboot", "Re&boot System", true, true, 31, Kind::Command, "shutdown", kNoEntry, &StartMenuCommands::reboot},
    {"restart", session_words::kRestartCaption, true, true, 31, Kind::Command, "shutdown", kNoEntry, &StartMenuCommands::restart},
    {"shutDown", "Sh&utdown", true, true, 31, Kind::Command, "shutdown", kNoEntry, &StartMenuCommands::shutDown},
    {"productName", "Nuvolar", true, false, 0, Kind::Label, nullptr, kNoEntry, nullptr},
};

// The submenu item of each group with created entries.
constexpr const char* kGroupSubmenus[MenuModel::kGroupCount] = {nullptr,  "startUp", "group2", "group3", "group4",
                                                                "group5", "group6",  "group7", "group8", "group9"};

constexpr int kEntryHelpContext = 30;
// The entries of the third group carry no help context of their own: F1
// on one of them goes on to the group's item in the menu above.
constexpr int kGroupWithoutEntryHelp = 4;

}  // namespace

// The order matters: the frame makes the submenus that the created entries go into, and showModel
// needs both kinds of item. Subscribing comes last, so no change can reach an item that is not
// made yet.
StartMenuItems::StartMenuItems(components::ColumnMenu& menu, config::ConfigState& state, const StartMenuCommands& commands,
                               std::function<void(int entryNumber)> chooseEntry)
    : menu_(menu), state_(state), commands_(commands), chooseEntry_(std::move(chooseEntry))
{
    buildFrame();
    createEntryItems();
    showModel();
    followOptions();
    modelSubscription_ = state_.menu.subscribe([this](const config::MenuChange& change) { modelChanged(change); });
    optionsSubscription_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.kind == config::OptionChange::Kind::Checked) {
            followOptions();
        }
    });
}

void StartMenuItems::buildFrame()
{
    for (const FrameItem& row : kFrame) {
        // at() throws if the submenu's row has not been built yet.
        components::ColumnMenu* holder = row.inside ? submenus_.at(row.inside) : &menu_;
        QAction* action = nullptr;
        if (row.kind == Kind::Submenu) {
            auto* submenu = new components::ColumnMenu(&menu_);
            submenu->setObjectName(QString::fromLatin1(row.name));
            submenus_.emplace(row.name, submenu);
            action = holder->addSubmenu(QString::fromUtf8(row.caption), submenu);
        } else {
            // The holding menu is the action's parent and so deletes it; addAction by itself takes
            // no ownership.
            action = new QAction(QString::fromUtf8(row.caption), holder);
            holder->addAction(action);
        }
        action->setObjectName(QString::fromLatin1(row.name));
        // This flag, not the "-" caption, is what makes Qt treat the item as a separator.
        action->setSeparator(row.kind == Kind::Separator);
        action->setVisible(row.visible);
        action->setEnabled(row.enabled);
        if (row.helpContext != 0) {
            components::setHelpContext(action, row.helpContext);
        }
        if (row.kind == Kind::Entry) {
            connectEntry(*holder, action, row.entryNumber);
        }
        if (row.click) {
            // The member pointer is captured, not the handler: a click on "run" looks up
            // commands_.openRunDialog at that moment, and an empty handler does nothing.
            const auto click = row.click;
            QObject::connect(action, &QAction::triggered, action, [this, click] {
                if (const auto& handler = commands_.*click) {
                    handler();
                }
            });
        }
        frame_.emplace(row.name, action);
    }
}

// Slot by slot, and within a slot group by group (StartUp first), as the
// bar creates them; each group's "(Empty)" line comes after its thirty.
void StartMenuItems::createEntryItems()
{
    for (int slot = 0; slot < MenuModel::kSlotsPerGroup; ++slot) {
        for (int group = MenuModel::kStartUp; group <= MenuModel::kLastGroup; ++group) {
            components::ColumnMenu* holder = groupMenu(group);
            auto* action = new QAction(holder);
            // Stays hidden until showEntry finds that the slot's entry exists.
            action->setVisible(false);
            // For example, group 2, slot 5 carries 30 x 2 + 5 = 65.
            connectEntry(*holder, action, config::EntryNumber(group, slot).value());
            holder->addAction(action);
            // Row 0 is not filled, because entryItem takes the Desktop group's items from the
            // frame.
            created_[group][slot] = action;
        }
    }
    for (int group = MenuModel::kStartUp; group <= MenuModel::kLastGroup; ++group) {
        components::ColumnMenu* holder = groupMenu(group);
        // The entries' help context is their menu's, which F1 on an item
        // without its own falls back to: one property for thirty items,
        // rather than one on each.
        if (group != kGroupWithoutEntryHelp) {
            components::setHelpContext(holder, kEntryHelpContext);
        }
        auto* empty = new QAction(QString::fromLatin1(MenuModel::kEmptyItemCaption), holder);
        empty->setObjectName(QStringLiteral("empty"));
        empty->setEnabled(false);
        // The same number as "desktop0", but nothing is connected to this line, so it starts no
        // entry.
        empty->setData(0);
        holder->addAction(empty);
        emptyItems_[group] = empty;
    }
}

// An entry starts a program: its menus leave the screen without waiting
// for the window system, and the program starts before they are closed.
void StartMenuItems::connectEntry(components::ColumnMenu& holder, QAction* item, int number)
{
    // The number is kept on the item, where StartMenu::entryNumber can read it too, and the
    // handler below reads it back when the item is triggered.
    item->setData(number);
    holder.setStartsAtOnce(item, true);
    QObject::connect(item, &QAction::triggered, item, [this, item] {
        if (chooseEntry_) chooseEntry_(entryNumber(item));
    });
}

// Goes through fifteen Desktop slots and nine groups of thirty, 285 entries in all.
void StartMenuItems::showModel()
{
    for (int group = 0; group < MenuModel::kGroupCount; ++group) {
        showWholeGroup(group);
    }
}

void StartMenuItems::showWholeGroup(int group)
{
    for (int slot = 0; slot < MenuModel::slotCount(group); ++slot) {
        showEntry(group, slot);
    }
    // Desktop has no submenu item, and StartUp's keeps the caption and visibility of its frame
    // row. groupItem would throw for either.
    if (group >= MenuModel::kFirstMenuGroup) {
        showGroup(group);
    }
}

void StartMenuItems::showEntry(int group, int slot)
{
    const config::MenuEntry& entry = state_.menu.entry(group, slot);
    QAction* action = entryItem(group, slot);
    action->setText(components::toQString(entry.description));
    // Set on each call, so an entry whose description changes from "-" to a name becomes an
    // ordinary item again.
    action->setSeparator(entry.description == "-");
    action->setVisible(entry.exists);
    // The "(Empty)" line is brought up to date with slot 0 only, once rather than thirty times
    // when a whole group is shown. Desktop has no such line.
    if (group != MenuModel::kDesktop && slot == 0) {
        emptyItems_[group]->setVisible(state_.menu.emptyItemVisible(group));
    }
}

// Only for groups 2 to 9; groupItem throws for the others.
void StartMenuItems::showGroup(int group)
{
    QAction* action = groupItem(group);
    action->setText(components::toQString(state_.menu.groupCaption(group)));
    action->setVisible(state_.menu.groupInUse(group));
}

void StartMenuItems::modelChanged(const config::MenuChange& change)
{
    using Field = config::MenuChange::Field;
    switch (change.kind) {
    case config::MenuChange::Kind::Entry:
        // A new command line changes nothing here, since the item shows only the description and
        // hands on only its number.
        if (change.field == Field::Description || change.field == Field::Exists) {
            showEntry(change.group, change.slot);
        }
        break;
    case config::MenuChange::Kind::GroupCaption:
    case config::MenuChange::Kind::GroupInUse:
        // Without this check a change to StartUp's caption or use would make showGroup throw.
        if (change.group >= MenuModel::kFirstMenuGroup) {
            showGroup(change.group);
        }
        break;
    case config::MenuChange::Kind::Entries:
        // `last` is included: slot 3 with last 5 rewrites slots 3, 4 and 5.
        for (int slot = change.slot; slot <= change.last; ++slot) {
            showEntry(change.group, slot);
        }
        break;
    case config::MenuChange::Kind::Groups:
        // Also up to and including `last`; each group's entries, "(Empty)" line and submenu item
        // are redone.
        for (int group = change.group; group <= change.last; ++group) {
            showWholeGroup(group);
        }
        break;
    }
}

// Reads both options whichever of them changed. StartMenu also asks whether "run" is enabled
// before it passes typed letters on to the search, so this governs that too.
void StartMenuItems::followOptions()
{
    item("run")->setEnabled(state_.options[config::Option::EnableRun]);
    item("shutdown")->setEnabled(state_.options[config::Option::ExitShutdown]);
}

// Knows the table's items only; created entries and "(Empty)" lines are reached through entryItem
// and emptyItem.
QAction* StartMenuItems::item(std::string_view name) const
{
    const auto found = frame_.find(name);
    return found == frame_.end() ? nullptr : found->second;
}

// StartUp, group 1, is refused although it has a submenu item; callers get that one with
// item("startUp"). Group 2 gives "group2".
QAction* StartMenuItems::groupItem(int group) const
{
    if (group < MenuModel::kFirstMenuGroup || group > MenuModel::kLastGroup) {
        throw std::out_of_range("not a start-menu group");
    }
    return item(kGroupSubmenus[group]);
}

// Slot 14 gives "desktop14". The range check keeps item() from returning nullptr for a bad slot,
// which callers would dereference.
QAction* StartMenuItems::desktopItem(int slot) const
{
    if (slot < 0 || slot >= MenuModel::kDesktopSlots) {
        throw std::out_of_range("not a Desktop slot");
    }
    return item("desktop" + std::to_string(slot));
}

QAction* StartMenuItems::entryItem(int group, int slot) const
{
    if (!MenuModel::isValidSlot(group, slot)) {
        throw std::out_of_range("menu slot out of range");
    }
    // Both stores answer to the same (group, slot) pair, so callers need not know which one holds
    // the item.
    return group == MenuModel::kDesktop ? desktopItem(slot) : created_[group][slot];
}

QAction* StartMenuItems::emptyItem(int group) const
{
    if (group < MenuModel::kStartUp || group > MenuModel::kLastGroup) {
        throw std::out_of_range("group has no (Empty) line");
    }
    return emptyItems_[group];
}

components::ColumnMenu* StartMenuItems::groupMenu(int group) const
{
    // Keeps out group 0, whose name in kGroupSubmenus is nullptr and cannot be made into a
    // string_view.
    if (group < MenuModel::kStartUp || group > MenuModel::kLastGroup) {
        throw std::out_of_range("group has no submenu");
    }
    return submenus_.find(std::string_view(kGroupSubmenus[group]))->second;
}

// "shutdown" is the submenu; "shutDown", with a capital D, is a command inside it. The result of
// find is used unchecked, so the table must keep this row.
components::ColumnMenu* StartMenuItems::shutdownMenu() const { return submenus_.find(std::string_view("shutdown"))->second; }

// An item without data also gives 0, the number of "desktop0", so the result means something only
// for entry items.
int StartMenuItems::entryNumber(const QAction* item) { return item->data().toInt(); }

}  // namespace nuvolar::app
