// The "&Setup" page's group commands: add, rename, remove and move the
// program groups 2 to 9. The Desktop and StartUp groups stay where they are.

#include "components/Prompts.h"
#include "components/QtText.h"
#include "components/controls/ExtentListView.h"
#include "config/ConfigState.h"
#include "dialogs/setup/GroupListModel.h"
#include "dialogs/setup/SetupPage.h"
#include "platform/FileNames.h"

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

// The name the user typed, or nothing for Cancel and for a blank name.
std::optional<std::string> typedName(const std::optional<std::string>& answer)
{
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    return platform::cutToChars(*answer, config::MenuModel::kMaxDescriptionChars);
}

}  // namespace

void SetupPage::addGroupClicked()
{
    if (const std::optional<std::string> name =
            typedName(prompts_.inputQuery(kNewGroupCaption, kNewGroupPrompt, kNewGroupCaption))) {
        addGroup(components::toQString(*name));
    }
}

// The same name may be given to several groups.
void SetupPage::editGroupClicked()
{
    if (const std::optional<std::string> name =
            typedName(prompts_.inputQuery(kEditGroupCaption, kEditGroupPrompt, menu().groupCaption(currentGroup_)))) {
        menu().renameGroup(currentGroup_, *name);
    }
}

// The groups after the removed one move down one place each, with their
// names and entries; the last group in use becomes current.
void SetupPage::removeGroupClicked()
{
    const int removed = currentGroup_;
    if (removed < config::MenuModel::kFirstMenuGroup || !prompts_.confirm(kRemoveGroupQuestion, kRemoveGroupHelp)) {
        return;
    }
    {
        const QuietLists quiet = quietLists();
        menu().removeGroup(removed);
    }
    highlightGroup(groupList_->count() - 1);
    updateButtons();
    selectGroup();
}

// Exchanges the current group whole with the one on the next line (-1 up,
// +1 down). The moved group stays current.
void SetupPage::moveGroup(int step)
{
    const int row = groupModel_->rowOf(currentGroup_);
    const int otherRow = row + step;
    if (row < GroupListModel::kFirstMenuGroupRow || otherRow < GroupListModel::kFirstMenuGroupRow ||
        otherRow >= groupList_->count()) {
        return;
    }
    {
        const QuietLists quiet = quietLists();
        menu().swapGroups(currentGroup_, groupModel_->groupAt(otherRow));
    }
    highlightGroup(otherRow);
    updateButtons();
    selectGroup();
}

}  // namespace nuvolar::dialogs
