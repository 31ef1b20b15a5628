#pragma once

#include "dialogs/import/ImportDialog.h"

#include <string>
#include <vector>

class QWidget;

namespace nuvolar::config {
class MenuModel;
struct MenuEntry;
}  // namespace nuvolar::config

namespace nuvolar::dialogs {

// "Import Apps...": runs the import dialog and brings the groups picked
// there, after OK, into the menu model, in the order of the dialog's group
// list, each with at most 30 of its items (ending at an item without a
// title or command line). A group whose name the caption of a program group
// in use reads as (Accessories for "&Accessories") fills that group's free
// slots, leaving out the items whose command line the group holds already;
// the others become new groups. Groups beyond the free group slots are left
// out, and the user is told how many. The dialog marks the groups that
// the menu has already.
class GroupImport {
public:
    static constexpr int kMaxItems = 30;
    static constexpr const char* kInitializing = "Reading the installed applications...";

    // `setupWindow` shows kInitializing as its caption while the dialog is
    // made, and `title` again afterwards.
    GroupImport(config::MenuModel& menu, QWidget& setupWindow, ImportDialogServices services, std::string title);
    GroupImport(const GroupImport&) = delete;
    GroupImport& operator=(const GroupImport&) = delete;

    // The number of the last group appended, or -1 when none was.
    int run();

private:
    std::vector<platform::ProgramGroup> chooseGroups();
    int appendGroups(const std::vector<platform::ProgramGroup>& groups);
    void fillFreeSlots(int group, const std::vector<config::MenuEntry>& entries);
    void reportError(const std::string& text);

    config::MenuModel& menu_;
    QWidget& setupWindow_;
    ImportDialogServices services_;
    std::string title_;
};

}  // namespace nuvolar::dialogs
