// The "&Setup" page's group commands: add, rename, remove and move the
// program groups 2 to 9. The Desktop and StartUp groups stay where they are.

#include "components/controls/ExtentListBox.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/setup/SetupPage.h"
#include "dialogs/setup/SlotAttributes.h"
#include "platform/FileNames.h"

#include <QSignalBlocker>
#include <QStringList>

#include <optional>
#include <string>

namespace nuvolar::dialogs {

namespace {

constexpr const char* kNewGroupCaption = "New Group";
constexpr const char* kNewGroupPrompt = "Enter Name of new group:\n(Enter blank to cancel)";
constexpr const char* kEditGroupCaption = "Edit Group";
constexpr const char* kEditGroupPrompt = "\nEnter new name of group:\n(Enter blank to cancel)";
constexpr const char* kRemoveGroupQuestion = "\nRemove group?\n";
constexpr int kRemoveGroupHelp = 15;
constexpr std::size_t kMaxNameChars = 255;

// The name the user typed, or nothing for Cancel and for a blank name.
std::optional<QString> typedName(const std::optional<std::string>& answer)
{
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(platform::cutToChars(*answer, kMaxNameChars));
}

}  // namespace

void SetupPage::addGroupClicked()
{
    storeGroup();
    if (const std::optional<QString> name =
            typedName(prompts_.inputQuery(kNewGroupCaption, kNewGroupPrompt, kNewGroupCaption))) {
        addGroup(*name);
    }
}

void SetupPage::editGroupClicked()
{
    const std::optional<QString> name =
        typedName(prompts_.inputQuery(kEditGroupCaption, kEditGroupPrompt, groupLine(currentGroup_).toStdString()));
    if (!name) {
        return;
    }
    groupList_->item(currentGroup_)->setText(*name);
    syncGroupMenus();
    markChanged();
}

// The groups after the removed one move down one place each, with their
// names and everything in their slots; the old last group's slots are
// freed.
void SetupPage::removeGroupClicked()
{
    const int removed = currentGroup_;
    const components::Answer answer = prompts_.message({components::MessageKind::Confirmation,
                                                        kRemoveGroupQuestion,
                                                        components::kYes | components::kNo | components::kHelp,
                                                        kRemoveGroupHelp,
                                                        {}});
    if (answer != components::Answer::Yes || removed < config::MenuModel::kFirstMenuGroup) {
        return;
    }
    {
        const QSignalBlocker quiet(groupList_);
        delete groupList_->takeItem(removed);
    }
    const int groups = groupList_->count();
    for (int group = removed; group < groups; ++group) {
        loadGroup(group + 1);
        storeListInto(group);
        for (int slot = 0; slot < config::MenuModel::kSlotsPerGroup; ++slot) {
            SlotAttributes::of(menu(), group + 1, slot).storeInto(menu(), group, slot);
        }
    }
    // The freed group holds nothing, descriptions included, so no entry of
    // it lingers in the model behind its hidden submenu.
    for (int slot = 0; slot < config::MenuModel::kSlotsPerGroup; ++slot) {
        menu().clearEntry(groups, slot);
    }
    {
        const QSignalBlocker quiet(entryList_);
        entryList_->clear();
    }
    currentGroup_ = groups - 1;
    highlightGroup(currentGroup_);
    updateButtons();
    selectGroup();
    syncGroupMenus();
    markChanged();
}

// Exchanges the current group with its neighbour (-1 up, +1 down): every
// slot's attributes, the descriptions and the names. The moved group stays
// current.
void SetupPage::moveGroup(int step)
{
    const int group = currentGroup_;
    const int other = group + step;
    if (group < config::MenuModel::kFirstMenuGroup || other < config::MenuModel::kFirstMenuGroup ||
        other >= groupList_->count()) {
        return;
    }
    for (int slot = 0; slot < config::MenuModel::kSlotsPerGroup; ++slot) {
        swapSlotAttributes(menu(), group, slot, other, slot);
    }
    QStringList kept;
    for (int row = 0; row < entryList_->count(); ++row) {
        kept.append(entryLine(row));
    }
    loadGroup(other);
    storeListInto(group);
    {
        const QSignalBlocker quiet(entryList_);
        entryList_->clear();
        entryList_->addItems(kept);
    }
    storeListInto(other);

    const QString name = groupLine(group);
    groupList_->item(group)->setText(groupLine(other));
    groupList_->item(other)->setText(name);
    currentGroup_ = other;
    highlightGroup(other);
    updateButtons();
    syncGroupMenus();
    selectGroup();
    markChanged();
}

}  // namespace nuvolar::dialogs
