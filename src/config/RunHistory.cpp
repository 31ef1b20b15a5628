/*
 * Keeps a command list sorted under compareCommands(), the one order that insertion, replacement
 * and lookup share for their binary searches.
 */
#include "config/RunHistory.h"

#include "config/CommandCollation.h"
#include "platform/FileNames.h"

#include <algorithm>

namespace nuvolar::config {

namespace {

bool before(std::string_view a, std::string_view b) { return compareCommands(a, b) < 0; }

}  // namespace

bool RunHistory::add(std::string_view text)
{
    if (text.empty()) return false;
    // Cut before the search, so that a long command added twice is compared in its stored form and
    // matches its entry.
    std::string entry = platform::cutToChars(text, kMaxEntryChars);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, before);
    if (at != entries_.end() && compareCommands(*at, entry) == 0) {
        // Both spellings compare equal, so overwriting in place keeps the order.
        if (*at == entry) return false;
        *at = std::move(entry);  // the same command: the newest spelling is the one kept
        return true;
    }
    entries_.insert(at, std::move(entry));
    return true;
}

bool RunHistory::contains(std::string_view text) const
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), text, before);
    return at != entries_.end() && compareCommands(*at, text) == 0;
}

}  // namespace nuvolar::config
