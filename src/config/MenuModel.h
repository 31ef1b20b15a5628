#pragma once

#include "config/MenuEntry.h"
#include "config/Observers.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::config {

// What changed in the model.
//
//   Entry         one attribute (`field`) of one slot
//   GroupCaption  the caption of `group`
//   GroupInUse    whether `group` is in use
//   Entries       whole entries of `group`: slots `slot` to `last`
//   Groups        whole groups (caption, in-use state, every slot): groups
//                 `group` to `last`
struct MenuChange {
    enum class Kind { Entry, GroupCaption, GroupInUse, Entries, Groups };
    enum class Field { Description, Exists, commandLine, workingDirectory, usePassword, runMinimized, None };

    Kind kind = Kind::Entry;
    int group = 0;
    int slot = -1;  // -1 for group changes
    Field field = Field::None;
    int last = -1;  // Entries: the last slot; Groups: the last group

    // Whether the change may have touched slot `s` of group `g`.
    bool touches(int g, int s) const;
};

// The Start menu's contents: ten groups of entries, one record per slot.
//
//   group 0  Desktop: the Start menu's top level, 15 slots, no caption
//   group 1  StartUp: 30 slots, the fixed caption "&StartUp"; launched after every load
//   groups 2 to 9: the program-group submenus, 30 slots each, with a caption
//                  and an in-use state (the submenu is shown)
//
// Every setter notifies the listeners once per attribute that really
// changed; writing a value the slot already holds notifies nobody. Texts are
// cut to their limits (descriptions 255 characters, command lines and
// working directories 254), never inside a character. Slots and groups out
// of range throw std::out_of_range.
//
// The "(Empty)" line of a submenu follows slot 0: it shows exactly when slot 0
// of the group holds no entry, so it needs no state of its own.
class MenuModel {
public:
    static constexpr int kGroupCount = 10;
    static constexpr int kDesktop = 0;
    static constexpr int kStartUp = 1;
    static constexpr int kFirstMenuGroup = 2;
    static constexpr int kLastGroup = 9;
    static constexpr int kSlotsPerGroup = EntryNumber::kSlotsPerGroup;
    static constexpr int kDesktopSlots = 15;
    static constexpr int kUsableSlots = kDesktopSlots + (kGroupCount - 1) * kSlotsPerGroup;  // 285
    static constexpr std::size_t kMaxDescriptionChars = 255;
    static constexpr std::size_t kMaxTextChars = 254;

    static constexpr const char* kStartUpCaption = "&StartUp";
    static constexpr const char* kEmptyItemCaption = "  (Empty)       ";

    // Slots of a group: 15 for the Desktop, 30 for the others.
    static int slotCount(int group);
    static bool isValidSlot(int group, int slot);

    // All groups empty and unused, all captions empty.
    MenuModel() = default;
    MenuModel(const MenuModel&) = delete;
    MenuModel& operator=(const MenuModel&) = delete;

    // The contents of a new bar: "&Help" (running `helpFile`) on the
    // Desktop, every other group empty and no program group in use. (A
    // first start adds the programs of the installed applications once
    // they are read.)
    void resetToNewBar(const std::string& helpFile);

    const MenuEntry& entry(int group, int slot) const;
    const MenuEntry& entry(EntryNumber number) const { return entry(number.group(), number.slot()); }

    void setEntry(int group, int slot, const MenuEntry& value);
    void clearEntry(int group, int slot) { setEntry(group, slot, MenuEntry{}); }
    void setDescription(int group, int slot, std::string_view text);
    void setExists(int group, int slot, bool exists);
    void setCommandLine(int group, int slot, std::string_view text);
    void setWorkingDirectory(int group, int slot, std::string_view text);
    void setUsePassword(int group, int slot, bool on);
    void setRunMinimized(int group, int slot, bool on);

    // Number of slots of the group that hold an entry.
    int entryCount(int group) const;
    // Groups 1 to 9: the submenu's "(Empty)" line is shown.
    bool emptyItemVisible(int group) const;

    // Group captions: groups 2 to 9 are stored; group 1 is always
    // "&StartUp" and group 0 has none (writing either throws). A group not
    // in use has no name: its caption reads as the empty text (a load names
    // a group before it puts it in use, so the name shows from then on).
    const std::string& groupCaption(int group) const;
    void setGroupCaption(int group, std::string_view caption);
    // Groups 2 to 9: the submenu is shown. Groups 0 and 1 are always in use.
    bool groupInUse(int group) const;
    void setGroupInUse(int group, bool inUse);

    // Whole-entry operations, as the setup dialog and the import edit the
    // menu. The entries of a group fill its slots from 0 without a gap; each
    // operation keeps that, moves every attribute of an entry together and
    // notifies the listeners once (Entries or Groups), or not at all when
    // nothing changed. Slots and groups out of range throw std::out_of_range;
    // an operation that needs room returns false (or -1) when there is none.

    // Puts `value` (made an entry) at `slot`, at most at the group's end; the
    // entries from there on move down one slot. False when the group is full.
    bool insertEntry(int group, int slot, MenuEntry value);
    // The new last entry's slot, or -1 when the group is full.
    int appendEntry(int group, MenuEntry value);
    // Replaces the entry at `slot` whole (one notification).
    void replaceEntry(int group, int slot, MenuEntry value);
    // The entries after `slot` move up one slot; the freed last slot is
    // emptied.
    void removeEntry(int group, int slot);
    // Exchanges the entry at `slot` with the one `step` slots away; false
    // when that is outside the group's entries.
    bool moveEntry(int group, int slot, int step);
    // Moves the entries of a group up over slots without an entry, in their
    // order, so that they fill the slots from 0 again. Files written by hand
    // may leave such gaps; every operation above expects none.
    void closeGaps(int group);
    // Appends a copy of the entry at `slot` to `toGroup` (the same group
    // too); the copy's slot, or -1 when `toGroup` is full.
    int copyEntry(int group, int slot, int toGroup);

    // Program groups (2 to 9). The dialog keeps the groups in use together
    // from group 2 on; a file may leave gaps.
    int groupsInUse() const;  // Desktop and StartUp included: 2 to 10
    // The program group in use whose caption reads as `caption` does ("&"
    // marks and the case of a to z aside); -1 when there is none.
    int groupReadingAs(std::string_view caption) const;
    // A new program group in the first group not in use, with the caption
    // and the first entries (at most a group's slots); its number, or -1
    // when all are in use.
    int appendGroup(std::string_view caption, const std::vector<MenuEntry>& entries);
    void renameGroup(int group, std::string_view caption) { setGroupCaption(group, caption); }
    // The groups after `group` move down one place with their captions and
    // entries; the freed last group is emptied and not in use.
    void removeGroup(int group);
    // Exchanges two program groups whole.
    void swapGroups(int a, int b);

    [[nodiscard]] Subscription subscribe(Observers<MenuChange>::Listener listener)
    {
        return observers_.subscribe(std::move(listener));
    }

private:
    struct Group {
        std::string caption;
        bool inUse = false;
        std::array<MenuEntry, kSlotsPerGroup> entries;  // "slots" would clash with the Qt keyword macro
    };

    MenuEntry& slotForWrite(int group, int slot);
    static void checkMenuGroup(int group);
    static void checkSlot(int group, int slot);
    static MenuEntry normalised(MenuEntry value);
    void entryChanged(int group, int slot, MenuChange::Field field);
    void entriesChanged(int group, int first, int last);
    void groupsChanged(int first, int last);

    std::array<Group, kGroupCount> groups_;
    Observers<MenuChange> observers_;
};

}  // namespace nuvolar::config
