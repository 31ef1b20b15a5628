/*
 * Cuts a reply into lines and turns an item line into a ProgramItem. parseItemLine() draws the
 * fields from an ItemLineReader, whose position only moves forward, so they must be asked for in
 * the order they have in the line. The first field that is missing or malformed ends the reading
 * with nothing, so a caller does not see a half-filled item.
 */
#include "platform/ProgramItem.h"

#include "platform/FileNames.h"

#include <charconv>
#include <limits>

namespace nuvolar::platform {
namespace {

constexpr std::size_t kMinItemLineChars = 11;
constexpr std::size_t kShortestDirectoryChars = 3;

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        // UTF-8 continuation bytes (binary 10xxxxxx) are not counted, so a two-byte letter such as
        // "é" is one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Reads an item line front to back; every step fails when the line ends
// before what it looks for.
class ItemLineReader {
public:
    explicit ItemLineReader(std::string_view line) : line_(line) {}

    // The text between the next two double quotes.
    std::optional<std::string> quoted()
    {
        const std::size_t open = line_.find('"', pos_);
        if (open == std::string_view::npos) return std::nullopt;
        const std::size_t close = line_.find('"', open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        // The position moves only on success, past the closing quote, so the next call cannot take
        // that quote for an opening one.
        pos_ = close + 1;
        return std::string(line_.substr(open + 1, close - open - 1));
    }

    // Moves past the next comma.
    bool skipToField()
    {
        // Whatever stands between the last closing quote and the comma is passed over.
        const std::size_t comma = line_.find(',', pos_);
        if (comma == std::string_view::npos) return false;
        pos_ = comma + 1;
        return true;
    }

    // The text up to the next comma, which must be there; moves past it.
    std::optional<std::string> field()
    {
        // Two commas in a row give an empty text, which is a valid field; nothing is returned only
        // when no comma follows.
        const std::size_t comma = line_.find(',', pos_);
        if (comma == std::string_view::npos) return std::nullopt;
        std::string text(line_.substr(pos_, comma - pos_));
        pos_ = comma + 1;
        return text;
    }

private:
    // A view, so the line must outlive the reader; the texts handed out are copies.
    std::string_view line_;
    std::size_t pos_ = 0;
};

// A whole number as the classic conversion read it: optional blanks, an
// optional sign, decimal digits, within 32 bits.
std::optional<std::int32_t> wholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must reach the end of the text: "12 " and "12a" are refused, and so is a number
    // too big for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Reading into 64 bits first lets 2147483648 be seen as out of range before the cast narrows
    // it.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string programDirectory(const std::string& commandLine)
{
    const std::size_t blank = commandLine.find(' ');
    // Cutting at the first blank keeps separators in the arguments out of the search: "edit /x"
    // has no directory, while "C:\APPS\EDIT.EXE /x" gives "C:\APPS\".
    const std::string program = blank == std::string::npos ? commandLine : commandLine.substr(0, blank + 1);
    const std::size_t separator = program.find_last_of("\\:/");
    return separator == std::string::npos ? std::string() : program.substr(0, separator + 1);
}

}  // namespace

std::vector<std::string> splitReplyLines(std::string_view reply)
{
    // Without a NUL, find() gives npos and substr() keeps the whole reply.
    reply = reply.substr(0, reply.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < reply.size()) {
        std::size_t end = reply.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = reply.size();
        lines.push_back(cutToChars(reply.substr(start, end - start), kMaxReplyLineChars));
        start = end;
        // CR and LF are each skipped at most once, so CR LF is one break and an empty line
        // survives: "a\r\n\r\nb" gives "a", "" and "b". After a trailing break start equals the
        // size and no extra line is added.
        if (start < reply.size() && reply[start] == '\r') ++start;
        if (start < reply.size() && reply[start] == '\n') ++start;
    }
    return lines;
}

std::optional<ProgramItem> parseItemLine(std::string_view line)
{
    if (characterCount(line) < kMinItemLineChars) return std::nullopt;
    ItemLineReader reader(line);
    ProgramItem item;
    auto title = reader.quoted();
    auto commandLine = title ? reader.quoted() : std::nullopt;
    if (!commandLine || !reader.skipToField()) return std::nullopt;
    item.title = std::move(*title);
    item.commandLine = std::move(*commandLine);

    auto directory = reader.field();
    auto icon = directory ? reader.field() : std::nullopt;
    // Field 5 is still read, because that moves the reader on to field 6.
    if (!icon || !reader.field()) return std::nullopt;  // field 5 is not used
    // Needs item.commandLine to be filled already, as the program's directory is taken from it.
    item.workingDirectory = characterCount(*directory) < kShortestDirectoryChars ? programDirectory(item.commandLine)
                                                                                 : std::move(*directory);
    item.iconFile = std::move(*icon);

    const auto number = reader.field();
    const auto iconIndex = number ? reader.field() : std::nullopt;
    if (!iconIndex) return std::nullopt;
    const auto numberValue = wholeNumber(*number);
    const auto iconIndexValue = wholeNumber(*iconIndex);
    if (!numberValue || !iconIndexValue) return std::nullopt;
    item.number = *numberValue;
    item.iconIndex = *iconIndexValue;
    return item;
}

}  // namespace nuvolar::platform
