/*
 * Keeps the menu's groups and their entries, and tells the observers of a change once it is made.
 * The single-field setters notify only when the kept value differs; the editing methods work on
 * whole entries or groups and send one change that spans the slots or groups touched. Inserting,
 * appending and moving take a group's used slots to be the first ones, so closeGaps() has to run
 * on a group with holes before them. Range errors throw std::out_of_range, while a full menu is an
 * ordinary result, false or -1.
 */
#include "config/MenuModel.h"

#include "config/MenuCaptions.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace nuvolar::config {

namespace {

constexpr const char* kHelpDescription = "&Help";

}  // namespace

namespace {

// Assigns and reports whether anything changed.
bool assign(bool& target, bool value)
{
    if (target == value) return false;
    target = value;
    return true;
}

// A text cut to `maxChars` characters. A text of no more bytes than that
// has no more characters either and is taken as it is, which spares a load
// one copy per text.
bool assignText(std::string& target, std::string_view value, std::size_t maxChars)
{
    if (value.size() <= maxChars) {
        if (target == value) return false;
        target.assign(value);
        return true;
    }
    std::string cut = platform::cutToChars(value, maxChars);
    if (target == cut) return false;
    target = std::move(cut);
    return true;
}

void cutInPlace(std::string& text, std::size_t maxChars)
{
    if (text.size() > maxChars) text = platform::cutToChars(text, maxChars);
}

}  // namespace

int MenuModel::slotCount(int group)
{
    if (group < 0 || group >= kGroupCount) throw std::out_of_range("menu group out of range");
    return group == kDesktop ? kDesktopSlots : kSlotsPerGroup;
}

bool MenuModel::isValidSlot(int group, int slot)
{
    return group >= 0 && group < kGroupCount && slot >= 0 && slot < slotCount(group);
}

void MenuModel::resetToNewBar(const std::string& helpFile)
{
    for (int g = 0; g < kGroupCount; ++g) {
        for (int e = 0; e < slotCount(g); ++e) clearEntry(g, e);
        if (g >= kFirstMenuGroup) {
            setGroupCaption(g, "");
            setGroupInUse(g, false);
        }
    }
    setEntry(kDesktop, 0, MenuEntry{kHelpDescription, true, helpFile, {}, false, false});
}

const MenuEntry& MenuModel::entry(int group, int slot) const
{
    if (!isValidSlot(group, slot)) throw std::out_of_range("menu slot out of range");
    return groups_[group].entries[slot];
}

// The reference lets a caller change the slot without anyone being told, so each use has to send
// its own notification when the value changed.
MenuEntry& MenuModel::slotForWrite(int group, int slot)
{
    if (!isValidSlot(group, slot)) throw std::out_of_range("menu slot out of range");
    return groups_[group].entries[slot];
}

void MenuModel::entryChanged(int group, int slot, MenuChange::Field field)
{
    observers_.notify(MenuChange{MenuChange::Kind::Entry, group, slot, field});
}

// Sends up to six notifications, one for each field that differs, and observers see the entry half
// changed between them. It can also store an entry with exists off, which replaceEntry() cannot.
void MenuModel::setEntry(int group, int slot, const MenuEntry& value)
{
    setDescription(group, slot, value.description);
    setExists(group, slot, value.exists);
    setCommandLine(group, slot, value.commandLine);
    setWorkingDirectory(group, slot, value.workingDirectory);
    setUsePassword(group, slot, value.usePassword);
    setRunMinimized(group, slot, value.runMinimized);
}

void MenuModel::setDescription(int group, int slot, std::string_view text)
{
    if (assignText(slotForWrite(group, slot).description, text, kMaxDescriptionChars))
        entryChanged(group, slot, MenuChange::Field::Description);
}

void MenuModel::setExists(int group, int slot, bool exists)
{
    if (assign(slotForWrite(group, slot).exists, exists)) entryChanged(group, slot, MenuChange::Field::Exists);
}

void MenuModel::setCommandLine(int group, int slot, std::string_view text)
{
    if (assignText(slotForWrite(group, slot).commandLine, text, kMaxTextChars))
        entryChanged(group, slot, MenuChange::Field::commandLine);
}

void MenuModel::setWorkingDirectory(int group, int slot, std::string_view text)
{
    if (assignText(slotForWrite(group, slot).workingDirectory, text, kMaxTextChars))
        entryChanged(group, slot, MenuChange::Field::workingDirectory);
}

void MenuModel::setUsePassword(int group, int slot, bool on)
{
    if (assign(slotForWrite(group, slot).usePassword, on)) entryChanged(group, slot, MenuChange::Field::usePassword);
}

void MenuModel::setRunMinimized(int group, int slot, bool on)
{
    if (assign(slotForWrite(group, slot).runMinimized, on)) entryChanged(group, slot, MenuChange::Field::runMinimized);
}

// Counts used slots wherever they are. The result is also the first free slot only in a group
// without gaps: with slots 0 and 2 used it is 2, which is taken.
int MenuModel::entryCount(int group) const
{
    int count = 0;
    for (int e = 0; e < slotCount(group); ++e) count += groups_[group].entries[e].exists ? 1 : 0;
    return count;
}

bool MenuModel::emptyItemVisible(int group) const
{
    if (group < kStartUp || group > kLastGroup) throw std::out_of_range("group has no (Empty) line");
    // Looks at slot 0 alone, which answers for the whole group only when there are no gaps.
    return !groups_[group].entries[0].exists;
}

bool MenuChange::touches(int g, int s) const
{
    switch (kind) {
    case Kind::Entry: return g == group && s == slot;
    case Kind::GroupCaption:
    case Kind::GroupInUse: return false;
    // For Entries, `last` is a slot of the one group; for Groups it is a group number. Both ends
    // are included.
    case Kind::Entries: return g == group && s >= slot && s <= last;
    case Kind::Groups: return g >= group && g <= last;
    }
    return false;
}

void MenuModel::checkSlot(int group, int slot)
{
    if (!isValidSlot(group, slot)) throw std::out_of_range("menu slot out of range");
}

// An entry as the model keeps it: it exists, its texts cut to their limits.
MenuEntry MenuModel::normalised(MenuEntry value)
{
    value.exists = true;
    cutInPlace(value.description, kMaxDescriptionChars);
    cutInPlace(value.commandLine, kMaxTextChars);
    cutInPlace(value.workingDirectory, kMaxTextChars);
    return value;
}

void MenuModel::entriesChanged(int group, int first, int last)
{
    observers_.notify(MenuChange{MenuChange::Kind::Entries, group, first, MenuChange::Field::None, last});
}

void MenuModel::groupsChanged(int first, int last)
{
    observers_.notify(MenuChange{MenuChange::Kind::Groups, first, -1, MenuChange::Field::None, last});
}

// The new entry may go right behind the used ones (slot equal to the count) but no further, so
// that inserting opens no gap.
bool MenuModel::insertEntry(int group, int slot, MenuEntry value)
{
    const int count = entryCount(group);
    if (slot < 0 || slot > count) throw std::out_of_range("menu slot out of range");
    if (count >= slotCount(group)) return false;
    auto& entries = groups_[group].entries;
    // Runs from the back because the ranges overlap. Inserting at slot 1 of three entries moves 2
    // to 3 and 1 to 2; the unused slot 3 is overwritten, and slots 1 to 3 are reported.
    std::move_backward(entries.begin() + slot, entries.begin() + count, entries.begin() + count + 1);
    entries[slot] = normalised(std::move(value));
    entriesChanged(group, slot, count);
    return true;
}

int MenuModel::appendEntry(int group, MenuEntry value)
{
    const int slot = entryCount(group);
    return insertEntry(group, slot, std::move(value)) ? slot : -1;
}

void MenuModel::replaceEntry(int group, int slot, MenuEntry value)
{
    MenuEntry& target = slotForWrite(group, slot);
    // Cut before comparing, so a text that is too long but ends up the same counts as no change.
    // An unused slot comes into use here.
    value = normalised(std::move(value));
    if (target == value) return;
    target = std::move(value);
    entriesChanged(group, slot, slot);
}

void MenuModel::removeEntry(int group, int slot)
{
    checkSlot(group, slot);
    auto& entries = groups_[group].entries;
    const int end = slotCount(group);
    // Shifts the unused slots behind the entries too, so texts they carry move down one slot with
    // them; that is why the report reaches the last slot.
    std::move(entries.begin() + slot + 1, entries.begin() + end, entries.begin() + slot);
    entries[end - 1] = MenuEntry{};
    entriesChanged(group, slot, end - 1);
}

bool MenuModel::moveEntry(int group, int slot, int step)
{
    checkSlot(group, slot);
    const int other = slot + step;
    if (step == 0 || other < 0 || other >= entryCount(group) || slot >= entryCount(group)) return false;
    auto& entries = groups_[group].entries;
    // A swap, not a shift: a step of 2 from slot 1 exchanges slots 1 and 3 and leaves 2 alone.
    std::swap(entries[slot], entries[other]);
    entriesChanged(group, std::min(slot, other), std::max(slot, other));
    return true;
}

void MenuModel::closeGaps(int group)
{
    auto& entries = groups_[group].entries;
    const auto end = entries.begin() + slotCount(group);
    const auto firstGap = std::find_if(entries.begin(), end, [](const MenuEntry& e) { return !e.exists; });
    // Without a used slot after the first gap the group is already packed and no one is notified.
    // That covers a group with no gap, where firstGap is the end.
    if (std::find_if(firstGap, end, [](const MenuEntry& e) { return e.exists; }) == end) return;
    // A stable partition keeps the entries' order, and the texts that unused
    // slots carry from the file after them.
    std::stable_partition(firstGap, end, [](const MenuEntry& e) { return e.exists; });
    // With slots 0, 2 and 5 used, the entries end up in 0, 1 and 2, and the report starts at 1,
    // the first gap.
    entriesChanged(group, static_cast<int>(firstGap - entries.begin()), slotCount(group) - 1);
}

int MenuModel::copyEntry(int group, int slot, int toGroup)
{
    const MenuEntry copy = entry(group, slot);
    return appendEntry(toGroup, copy);
}

int MenuModel::groupsInUse() const
{
    int count = kFirstMenuGroup;
    for (int g = kFirstMenuGroup; g <= kLastGroup; ++g) count += groups_[g].inUse ? 1 : 0;
    return count;
}

int MenuModel::groupReadingAs(std::string_view caption) const
{
    for (int g = kFirstMenuGroup; g <= kLastGroup; ++g) {
        // An unused group can still hold its former caption, so inUse is asked first.
        if (groups_[g].inUse && captionsReadAlike(groups_[g].caption, caption)) return g;
    }
    return -1;
}

// Takes the lowest unused group, which may lie between used ones. Entries beyond the group's slots
// are dropped without a sign; -1 means that no group was free.
int MenuModel::appendGroup(std::string_view caption, const std::vector<MenuEntry>& entries)
{
    for (int g = kFirstMenuGroup; g <= kLastGroup; ++g) {
        if (groups_[g].inUse) continue;
        Group& group = groups_[g];
        // Clears the texts an unused group may still carry, which would otherwise stay in the
        // slots behind the new entries.
        group = Group{};
        assignText(group.caption, caption, kMaxDescriptionChars);
        group.inUse = true;
        const std::size_t count = std::min(entries.size(), group.entries.size());
        for (std::size_t e = 0; e < count; ++e) group.entries[e] = normalised(entries[e]);
        groupsChanged(g, g);
        return g;
    }
    return -1;
}

void MenuModel::removeGroup(int group)
{
    checkMenuGroup(group);
    // Each later group takes the number below its own, so a group number kept from before the call
    // can now name its neighbour.
    std::move(groups_.begin() + group + 1, groups_.end(), groups_.begin() + group);
    groups_[kLastGroup] = Group{};
    groupsChanged(group, kLastGroup);
}

void MenuModel::swapGroups(int a, int b)
{
    checkMenuGroup(a);
    checkMenuGroup(b);
    if (a == b) return;
    std::swap(groups_[a], groups_[b]);
    groupsChanged(std::min(a, b), std::max(a, b));
}

void MenuModel::checkMenuGroup(int group)
{
    if (group < kFirstMenuGroup || group > kLastGroup) throw std::out_of_range("not a start-menu group");
}

const std::string& MenuModel::groupCaption(int group) const
{
    static const std::string kNone;
    static const std::string kStartUpText = kStartUpCaption;
    if (group == kDesktop) return kNone;
    if (group == kStartUp) return kStartUpText;
    checkMenuGroup(group);
    // A group out of use keeps its caption inside but reports none; once it is in use again the
    // same text is back.
    return groups_[group].inUse ? groups_[group].caption : kNone;
}

void MenuModel::setGroupCaption(int group, std::string_view caption)
{
    checkMenuGroup(group);
    if (assignText(groups_[group].caption, caption, kMaxDescriptionChars))
        observers_.notify(MenuChange{MenuChange::Kind::GroupCaption, group, -1, MenuChange::Field::None});
}

bool MenuModel::groupInUse(int group) const
{
    if (group == kDesktop || group == kStartUp) return true;
    checkMenuGroup(group);
    return groups_[group].inUse;
}

// Changes the flag alone: caption and entries stay, unlike removeGroup(), which drops them and
// moves the later groups down.
void MenuModel::setGroupInUse(int group, bool inUse)
{
    checkMenuGroup(group);
    if (assign(groups_[group].inUse, inUse))
        observers_.notify(MenuChange{MenuChange::Kind::GroupInUse, group, -1, MenuChange::Field::None});
}

}  // namespace nuvolar::config
