#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

#include <system_error>

namespace nuvolar::platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr char kEndOfFileMark = '\x1a';

bool isQuote(char c) { return c == '"' || c == '\''; }

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Hashing and comparing names without regard to ASCII case, so look-ups take
// the caller's text as it is, without making a folded copy first.
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const
    {
        std::size_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : text) {
            hash = (hash ^ static_cast<unsigned char>(foldAscii(c))) * 1099511628211ull;
        }
        return hash;
    }
};

struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringAsciiCase(a, b); }
};

template <typename Value>
using FoldedMap = std::unordered_map<std::string, Value, FoldedHash, FoldedEqual>;

// The value of a key line as a reader sees it (before the 255-character cut).
std::string_view decodeValue(std::string_view raw)
{
    std::string_view value = trimBlanks(raw);
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// A value as it is written, so that decodeValue gives it back. Line breaks
// cannot be stored in a line-based file; they become blanks.
std::string encodeValue(std::string_view value)
{
    // A NUL would end the line's text when it is read back.
    std::string text(value.substr(0, value.find('\0')));
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    const bool needsQuotes =
        !text.empty() && (isBlank(text.front()) || isBlank(text.back()) ||
                          (text.size() >= 2 && isQuote(text.front()) && text.back() == text.front()));
    return needsQuotes ? "\"" + text + "\"" : text;
}

// "[name]" with optional blanks and trailing text: the section's name.
bool parseHeader(std::string_view line, std::string& name)
{
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return false;
    }
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) {
        return false;
    }
    name = std::string(trimBlanks(trimmed.substr(1, close - 1)));
    return true;
}

}  // namespace

struct ProfileFile::Line {
    std::string raw;             // the line as written, without its line ending
    std::string key;             // spelled as in the file; empty for lines that are not keys
    std::size_t valueStart = 0;  // offset of the text after "=" in raw

    static Line keyLine(std::string_view key, std::string_view value)
    {
        Line line;
        line.key = std::string(key);
        line.raw = line.key + "=" + encodeValue(value);
        line.valueStart = line.key.size() + 1;
        return line;
    }
};

struct ProfileFile::Section {
    std::string name;    // spelled as in the file
    std::string header;  // the header line as read; empty for the lines before the first section
    std::list<Line> lines;
    FoldedMap<std::list<Line>::iterator> keys;  // name (any case) -> its first line

    void indexKey(std::list<Line>::iterator line) { keys.try_emplace(line->key, line); }

    std::list<Line>::iterator findKey(std::string_view key)
    {
        const auto found = keys.find(key);
        return found == keys.end() ? lines.end() : found->second;
    }

    void reindexKey(const std::string& key)
    {
        keys.erase(key);
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            if (!line->key.empty() && equalsIgnoringAsciiCase(line->key, key)) {
                keys.emplace(line->key, line);
                return;
            }
        }
    }
};

struct ProfileFile::Index {
    FoldedMap<std::list<Section>::iterator> sections;  // name (any case) -> its first section
};

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)), index_(std::make_unique<Index>())
{
    sections_.emplace_back();  // the lines before the first header
}

ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

ProfileFile ProfileFile::load(const std::filesystem::path& path, IoResult* status)
{
    std::string bytes;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (status) {
            *status = IoResult::success();
        }
        return ProfileFile(path);
    }
    IoResult read = readWholeFile(path, bytes);
    if (status) {
        *status = read;
    }
    if (!read) {
        return ProfileFile(path);
    }
    return parse(bytes, path);
}

ProfileFile ProfileFile::parse(std::string_view text, std::filesystem::path path)
{
    ProfileFile profile(std::move(path));
    // Files from DOS editors may end in Ctrl+Z, the old end-of-file mark:
    // it ends the text and is not written back.
    while (!text.empty() && text.back() == kEndOfFileMark) {
        text.remove_suffix(1);
    }
    bool firstLine = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A NUL ends the line's text, as it ended the classic functions'
        // strings; what follows it on that line is dropped.
        line = line.substr(0, line.find('\0'));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            if (firstLine) {
                profile.newline_ = "\r\n";
            }
        }
        firstLine = false;

        std::string name;
        if (parseHeader(line, name)) {
            Section& section = profile.sections_.emplace_back();
            section.name = std::move(name);
            section.header = std::string(line);
            profile.index_->sections.try_emplace(section.name, std::prev(profile.sections_.end()));
            continue;
        }
        Section& current = profile.sections_.back();
        Line& added = current.lines.emplace_back();
        added.raw = std::string(line);
        const auto equals = line.find('=');
        const bool inSection = profile.sections_.size() > 1;
        if (inSection && equals != std::string_view::npos) {
            added.key = std::string(trimBlanks(line.substr(0, equals)));
            added.valueStart = equals + 1;
            if (!added.key.empty()) {
                current.indexKey(std::prev(current.lines.end()));
            }
        }
    }
    return profile;
}

ProfileFile::Section* ProfileFile::findSection(std::string_view name) const
{
    const auto found = index_->sections.find(name);
    return found == index_->sections.end() ? nullptr : &*found->second;
}

std::string ProfileFile::get(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    Section* found = findSection(section);
    if (!found) {
        return std::string(defaultValue);
    }
    const auto line = found->findKey(key);
    if (line == found->lines.end()) {
        return std::string(defaultValue);
    }
    return cutToChars(decodeValue(std::string_view(line->raw).substr(line->valueStart)), kMaxValueChars);
}

bool ProfileFile::contains(std::string_view section, std::string_view key) const
{
    Section* found = findSection(section);
    return found && found->findKey(key) != found->lines.end();
}

bool ProfileFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

ProfileFile::Section& ProfileFile::sectionForWrite(std::string_view name)
{
    if (Section* found = findSection(name)) {
        return *found;
    }
    Section& last = sections_.back();
    const bool fileIsEmpty = sections_.size() == 1 && last.lines.empty();
    const bool endsWithBlankLine = !last.lines.empty() && trimBlanks(last.lines.back().raw).empty();
    if (!fileIsEmpty && !endsWithBlankLine) {
        last.lines.push_back(Line{});  // a blank line between sections
    }
    Section& added = sections_.emplace_back();
    added.name = std::string(trimBlanks(name));
    added.header = "[" + added.name + "]";
    index_->sections.try_emplace(added.name, std::prev(sections_.end()));
    return added;
}

namespace {

// A line break, or a NUL (which ends a line's text when it is read).
bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

bool ProfileFile::isWritableSectionName(std::string_view name)
{
    return !holdsLineBreak(name) && name.find(']') == std::string_view::npos;
}

bool ProfileFile::isWritableKey(std::string_view key)
{
    key = trimBlanks(key);
    return !key.empty() && !holdsLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != '[';
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view cleanKey = trimBlanks(key);
    if (!isWritableSectionName(section) || !isWritableKey(cleanKey)) {
        return;
    }
    Section& target = sectionForWrite(section);
    const auto existing = target.findKey(cleanKey);
    if (existing != target.lines.end()) {
        Line replaced = Line::keyLine(existing->key, value);
        if (replaced.raw != existing->raw) {
            *existing = std::move(replaced);
            modified_ = true;
        }
        return;
    }
    // A line holding just the name, without "=", is no key, but setting
    // that name turns it into the key, in its place.
    for (auto line = target.lines.begin(); line != target.lines.end(); ++line) {
        if (line->key.empty() && equalsIgnoringAsciiCase(trimBlanks(line->raw), cleanKey)) {
            *line = Line::keyLine(cleanKey, value);
            target.indexKey(line);
            modified_ = true;
            return;
        }
    }
    // A new key goes after the last non-blank line of its section.
    auto position = target.lines.end();
    while (position != target.lines.begin() && trimBlanks(std::prev(position)->raw).empty()) {
        --position;
    }
    const auto inserted = target.lines.insert(position, Line::keyLine(cleanKey, value));
    target.indexKey(inserted);
    modified_ = true;
}

void ProfileFile::deleteKey(std::string_view section, std::string_view key)
{
    Section* found = findSection(section);
    if (!found) {
        return;
    }
    const auto line = found->findKey(key);
    if (line == found->lines.end()) {
        return;
    }
    const std::string name = line->key;
    found->lines.erase(line);
    found->reindexKey(name);
    modified_ = true;
}

void ProfileFile::eraseSection(std::string_view section)
{
    const std::string name(trimBlanks(section));
    const auto found = index_->sections.find(name);
    if (found == index_->sections.end()) {
        return;
    }
    sections_.erase(found->second);
    reindexSectionName(name);
    modified_ = true;
}

void ProfileFile::reindexSectionName(const std::string& name)
{
    index_->sections.erase(name);
    for (auto section = std::next(sections_.begin()); section != sections_.end(); ++section) {
        if (equalsIgnoringAsciiCase(section->name, name)) {
            index_->sections.emplace(section->name, section);
            return;
        }
    }
}

std::vector<std::string> ProfileFile::sectionNames() const
{
    std::vector<std::string> names;
    for (auto section = std::next(sections_.begin()); section != sections_.end(); ++section) {
        names.push_back(section->name);
    }
    return names;
}

std::vector<std::string> ProfileFile::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    if (Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            if (!line.key.empty()) {
                names.push_back(line.key);
            }
        }
    }
    return names;
}

std::string ProfileFile::text() const
{
    std::string out;
    for (const Section& section : sections_) {
        if (!section.header.empty()) {
            out += section.header;
            out += newline_;
        }
        for (const Line& line : section.lines) {
            out += line.raw;
            out += newline_;
        }
    }
    return out;
}

IoResult ProfileFile::flush()
{
    if (!modified_) {
        return IoResult::success();
    }
    IoResult written = writeFileAtomically(path_, text());
    if (written) {
        modified_ = false;
    }
    return written;
}

}  // namespace nuvolar::platform
