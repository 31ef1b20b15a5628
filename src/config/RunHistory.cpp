#include "config/RunHistory.h"

#include "platform/FileNames.h"

#include <algorithm>

namespace nuvolar::config {

namespace {
char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

int RunHistory::compare(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(foldAscii(a[i]));
        const auto cb = static_cast<unsigned char>(foldAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool RunHistory::add(std::string_view text)
{
    if (text.empty()) return false;
    std::string entry = platform::asciiUpper(platform::cutToChars(text, kMaxEntryChars));
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry,
                                     [](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    if (at != entries_.end() && compare(*at, entry) == 0) return false;
    entries_.insert(at, std::move(entry));
    return true;
}

bool RunHistory::contains(std::string_view text) const
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), text,
                                     [](const std::string& a, std::string_view b) { return compare(a, b) < 0; });
    return at != entries_.end() && compare(*at, text) == 0;
}

}  // namespace nuvolar::config
