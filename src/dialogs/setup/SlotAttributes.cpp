/*
 * Copies, clears and exchanges what a menu slot holds besides its description. Reading takes a
 * snapshot by value, storing writes it back one setter at a time, and clearing stores a
 * default-constructed snapshot.
 */
#include "dialogs/setup/SlotAttributes.h"

#include "config/MenuModel.h"

namespace nuvolar::dialogs {

SlotAttributes SlotAttributes::of(const config::MenuModel& model, int group, int slot)
{
    const config::MenuEntry& entry = model.entry(group, slot);
    return {entry.commandLine, entry.workingDirectory, entry.usePassword, entry.runMinimized};
}

void SlotAttributes::storeInto(config::MenuModel& model, int group, int slot) const
{
    model.setCommandLine(group, slot, commandLine);
    model.setWorkingDirectory(group, slot, workingDirectory);
    model.setUsePassword(group, slot, usePassword);
    model.setRunMinimized(group, slot, runMinimized);
}

void clearSlotAttributes(config::MenuModel& model, int group, int slot)
{
    SlotAttributes{}.storeInto(model, group, slot);
}

void swapSlotAttributes(config::MenuModel& model, int groupA, int slotA, int groupB, int slotB)
{
    // The first slot is copied before it is overwritten; without that copy both slots would end up
    // with the second one's values.
    const SlotAttributes a = SlotAttributes::of(model, groupA, slotA);
    SlotAttributes::of(model, groupB, slotB).storeInto(model, groupA, slotA);
    a.storeInto(model, groupB, slotB);
}

}  // namespace nuvolar::dialogs
