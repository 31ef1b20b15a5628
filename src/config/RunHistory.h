#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::config {

// The Run dialog's list of commands run before: kept sorted, one entry per
// command, each stored and run again exactly as typed.
//
// Commands that differ only in ASCII case are one command: adding one
// replaces the entry's spelling with the newest. The list is in the order of
// compareCommands() (the classic desktop's case-insensitive word sort), not
// in byte order. Entries are cut to 255 characters.
class RunHistory {
public:
    static constexpr std::size_t kMaxEntryChars = 255;

    // Adds the text as given, or gives the entry it matches ignoring ASCII
    // case this spelling. Returns false when nothing changed: the text is
    // empty (an empty entry would end the list when it is stored) or already
    // present in this very spelling.
    bool add(std::string_view text);
    void clear() { entries_.clear(); }

    const std::vector<std::string>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Whether the command is in the list, in any ASCII case.
    bool contains(std::string_view text) const;

    bool operator==(const RunHistory&) const = default;

private:
    std::vector<std::string> entries_;
};

}  // namespace nuvolar::config
