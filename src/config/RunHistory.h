#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::config {

// The Run dialog's list of commands run before: kept sorted, free of
// duplicates, every entry in capitals.
//
// Entries are stored with the letters a to z made capital (nothing else
// changes) and cut to 255 characters. Order and equality use an ASCII
// case-insensitive comparison of the bytes, which for these upper-cased
// entries orders them as the classic case-insensitive string compare did
// for plain ASCII; other characters sort by their UTF-8 bytes.
class RunHistory {
public:
    static constexpr std::size_t kMaxEntryChars = 255;

    // Adds the upper-cased text; returns false when an equal entry was
    // already present or the text is empty (an empty entry would end the
    // list when it is stored), which changes nothing.
    bool add(std::string_view text);
    void clear() { entries_.clear(); }

    const std::vector<std::string>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(std::string_view text) const;

    static int compare(std::string_view a, std::string_view b);

private:
    std::vector<std::string> entries_;
};

}  // namespace nuvolar::config
