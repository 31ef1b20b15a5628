#pragma once

#include <string>

namespace nuvolar::config {

// One slot of the Start menu: what the menu shows and what the launcher runs.
struct MenuEntry {
    std::string description;       // the menu caption; "&" marks the accelerator, "-" is a separator
    bool exists = false;           // the slot holds an entry (its menu item is visible)
    std::string commandLine;       // at most 254 characters
    std::string workingDirectory;  // at most 254 characters; empty = none
    bool usePassword = false;
    bool runMinimized = false;

    bool operator==(const MenuEntry&) const = default;
};

// A slot named by one number, 30 x group + slot (0 to 299): the number of the
// slot's menu item.
class EntryNumber {
public:
    static constexpr int kSlotsPerGroup = 30;

    constexpr EntryNumber(int group, int slot) : value_(kSlotsPerGroup * group + slot) {}
    static constexpr EntryNumber fromValue(int value)
    {
        return EntryNumber(value / kSlotsPerGroup, value % kSlotsPerGroup);
    }

    constexpr int value() const { return value_; }
    constexpr int group() const { return value_ / kSlotsPerGroup; }
    constexpr int slot() const { return value_ % kSlotsPerGroup; }

    constexpr bool operator==(const EntryNumber&) const = default;

private:
    int value_;
};

}  // namespace nuvolar::config
