/*
 * Reads the text of one desktop entry into its keys, in a single pass over the lines.
 * parseDesktopEntry follows the groups and gives the entry's key lines to EntryReader, which
 * splits them, ranks their locale and finds the field through tables of member pointers. Text and
 * list values are unescaped only on being stored. A line out of form before the entry's end gives
 * up the whole text, not just that line.
 */
#include "platform/linux/applications/DesktopEntryParser.h"

#include "platform/linux/applications/MessagesLocale.h"

#include <array>
#include <climits>

namespace nuvolar::platform {
namespace {

using Keys = DesktopEntryKeys;

// The keys read, by kind. A localised one keeps its best form's rank in
// the slot of its row.
struct TextKey {
    std::string_view name;
    std::string Keys::*field;
    bool localised;
};
struct ListKey {
    std::string_view name;
    std::vector<std::string> Keys::*field;
    bool localised;
};
struct FlagKey {
    std::string_view name;
    bool Keys::*field;
};

constexpr std::array<TextKey, 9> kTextKeys{{
    {"Type", &Keys::type, false},
    {"Name", &Keys::name, true},
    {"GenericName", &Keys::genericName, true},
    {"Exec", &Keys::exec, false},
    {"TryExec", &Keys::tryExec, false},
    {"Path", &Keys::path, false},
    {"Icon", &Keys::icon, true},
    {"Categories", &Keys::categories, false},
    {"StartupWMClass", &Keys::startupWmClass, false},
}};
constexpr std::array<ListKey, 3> kListKeys{{
    {"Keywords", &Keys::keywords, true},
    {"OnlyShowIn", &Keys::onlyShowIn, false},
    {"NotShowIn", &Keys::notShowIn, false},
}};
constexpr std::array<FlagKey, 4> kFlagKeys{{
    {"Terminal", &Keys::terminal},
    {"StartupNotify", &Keys::startupNotify},
    {"Hidden", &Keys::hidden},
    {"NoDisplay", &Keys::noDisplay},
}};

constexpr std::string_view kEntryGroup = "[Desktop Entry]";
// Above the other ranks, so the first form of a key that is met gets stored.
constexpr int kUnset = INT_MAX;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The character a backslash and `code` stand for, or '\0' for a code not listed; no listed code
// gives '\0' itself.
char escaped(char code)
{
    switch (code) {
    case 's': return ' ';
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\': return '\\';
    default: return '\0';
    }
}

// `raw` unescaped into `out`; with `inList`, "\;" is a semicolon.
void unescapeInto(std::string_view raw, bool inList, std::string& out)
{
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out.push_back(raw[i]);
            continue;
        }
        const char code = raw[++i];
        if (const char plain = escaped(code); plain != '\0') {
            out.push_back(plain);
        } else if (inList && code == ';') {
            out.push_back(';');
        } else {
            // An unknown escape keeps its backslash: "\q" stays "\q", and outside a list "\;"
            // stays "\;".
            out.push_back('\\');
            out.push_back(code);
        }
    }
}

// One [Desktop Entry] group being read.
class EntryReader {
public:
    explicit EntryReader(const MessagesLocale& locale) : locale_(locale)
    {
        textRanks_.fill(kUnset);
        listRanks_.fill(kUnset);
    }

    // False for a line that is no key=value pair.
    bool take(std::string_view line)
    {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view key = trimmed(line.substr(0, equals));
        // Trimmed before unescaping, so a blank written as "\s" at either end of the value
        // survives.
        const std::string_view value = trimmed(line.substr(equals + 1));
        std::string_view postfix;
        bool localised = false;
        // "Name[de]" has its bracket at 4 and a length of 8, so the postfix is the 8 - 4 - 2 = 2
        // characters "de" and the key becomes "Name".
        if (const std::size_t open = key.find('['); open != std::string_view::npos && key.back() == ']') {
            postfix = key.substr(open + 1, key.size() - open - 2);
            key = key.substr(0, open);
            localised = true;
        }
        if (key.empty()) return false;
        // Lower ranks win. A plain key ranks as the number of locale forms: with two forms "Name"
        // has 2, so a form ranked 0 replaces it, and a plain "Name" after that is ignored, 2 being
        // more than 0. A negative rank is skipped, but the line still counts as well formed.
        const int rank = localised ? locale_.rank(postfix) : static_cast<int>(locale_.forms().size());
        if (rank >= 0) assign(key, value, localised, rank);
        return true;
    }

    // Moves the keys out, so it is for one call, after the last line.
    Keys keys() { return std::move(keys_); }

private:
    void assign(std::string_view key, std::string_view value, bool localised, int rank)
    {
        for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
            if (kTextKeys[i].name != key) continue;
            // A postfix on a key that takes none, as in "Exec[de]", is ignored. Equal ranks pass,
            // so of two equal keys the later one stays.
            if ((localised && !kTextKeys[i].localised) || rank > textRanks_[i]) return;
            textRanks_[i] = rank;
            std::string& field = keys_.*kTextKeys[i].field;
            field = unescapedValue(value);
            return;
        }
        for (std::size_t i = 0; i < kListKeys.size(); ++i) {
            if (kListKeys[i].name != key) continue;
            if ((localised && !kListKeys[i].localised) || rank > listRanks_[i]) return;
            listRanks_[i] = rank;
            keys_.*kListKeys[i].field = unescapedList(value);
            return;
        }
        for (const FlagKey& flag : kFlagKeys) {
            // Flags have no rank: the last line wins, and any value but "true" or "1" clears the
            // flag.
            if (flag.name == key && !localised) keys_.*flag.field = value == "true" || value == "1";
        }
    }

    // A reference, so the locale must outlive the reader.
    const MessagesLocale& locale_;
    Keys keys_;
    std::array<int, kTextKeys.size()> textRanks_{};
    std::array<int, kListKeys.size()> listRanks_{};
};

}  // namespace

std::string unescapedValue(std::string_view raw)
{
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    std::string out;
    out.reserve(raw.size());
    unescapeInto(raw, false, out);
    return out;
}

std::vector<std::string> unescapedList(std::string_view raw)
{
    std::vector<std::string> items;
    // The list is split while still escaped and each item unescaped on its own: "a\;b;c" gives
    // "a;b" and "c". Empty items are dropped.
    const auto addItem = [&](std::size_t start, std::size_t end) {
        std::string item;
        unescapeInto(raw.substr(start, end - start), true, item);
        if (!item.empty()) items.push_back(std::move(item));
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\') {
            ++i;  // the escaped character belongs to the item
        } else if (raw[i] == ';') {
            addItem(start, i);
            start = i + 1;
        }
    }
    // The last item needs no semicolon after it; when there is one, start is already at the end
    // and nothing is added.
    if (start < raw.size()) addItem(start, raw.size());
    return items;
}

std::optional<DesktopEntryKeys> parseDesktopEntry(std::string_view text, const MessagesLocale& locale)
{
    EntryReader reader(locale);
    bool inEntry = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // The next group ends the reading, so whatever follows is neither read nor checked.
            if (inEntry) break;
            // The entry's group has to be the first; only blank lines and comments may stand
            // before it.
            if (line != kEntryGroup) return std::nullopt;
            inEntry = true;
        } else if (!inEntry || !reader.take(line)) {
            return std::nullopt;
        }
    }
    // Reached by a text that is empty or holds only comments.
    if (!inEntry) return std::nullopt;
    return reader.keys();
}

}  // namespace nuvolar::platform
