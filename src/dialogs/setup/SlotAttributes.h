#pragma once

#include <string>

namespace nuvolar::config {
class MenuModel;
}

namespace nuvolar::dialogs {

// What the setup dialog moves between slots of the menu model besides the
// description: the entry's command line, working directory and its two
// flags. Descriptions travel through the dialog's lists, so these helpers
// never touch a slot's description or whether it holds an entry.
struct SlotAttributes {
    std::string commandLine;
    std::string workingDirectory;
    bool usePassword = false;
    bool runMinimized = false;

    static SlotAttributes of(const config::MenuModel& model, int group, int slot);
    void storeInto(config::MenuModel& model, int group, int slot) const;
};

// The slot's attributes emptied: no command line, no directory, flags off.
void clearSlotAttributes(config::MenuModel& model, int group, int slot);

// Exchanges the attributes of two slots (of one group or of two).
void swapSlotAttributes(config::MenuModel& model, int groupA, int slotA, int groupB, int slotB);

}  // namespace nuvolar::dialogs
