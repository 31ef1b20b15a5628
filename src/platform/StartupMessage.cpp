/*
 * Writes and reads startup messages and carries them in pieces of fixed size. encode() quotes
 * values so that decode() gets the same text back. chunksOf() cuts a message up, and
 * Assembler::add() joins the pieces per sender until a NUL byte shows the end. The unfinished
 * texts in the Assembler are the only state kept between calls.
 */
#include "platform/StartupMessage.h"

#include <algorithm>

namespace nuvolar::platform::startup {
namespace {

constexpr std::size_t kLongestMessage = 4096;

bool needsQuotes(std::string_view value)
{
    // An empty value is quoted too, so it is written as KEY="".
    return value.empty() || value.find_first_of(" \"\\") != std::string_view::npos;
}

void appendValue(std::string& out, std::string_view value)
{
    if (!needsQuotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

void skipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') ++at;
}

// A value up to the next blank outside quotes; a backslash takes the next
// character as it is, in quotes or not.
std::optional<std::string> readValue(std::string_view text, std::size_t& at)
{
    std::string value;
    bool quoted = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\\') {
            // A backslash at the very end has no character to take, so the value is refused.
            if (++at == text.size()) return std::nullopt;
            value += text[at];
        } else if (c == '"') {
            // Quotes may open and close inside a value: a" b"c reads as "a bc".
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            break;
        } else {
            value += c;
        }
    }
    if (quoted) return std::nullopt;
    return value;
}

}  // namespace

std::string encode(std::string_view type, const std::vector<Field>& fields)
{
    std::string out(type);
    out += ':';
    for (const Field& field : fields) {
        out += ' ';
        out += field.key;
        out += '=';
        appendValue(out, field.value);
    }
    return out;
}

std::optional<Message> decode(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    Message message;
    message.type = std::string(text.substr(0, colon));
    if (message.type.find(' ') != std::string::npos) return std::nullopt;
    std::size_t at = colon + 1;
    // readValue() stops at a blank or at the end, so skipping blanks after each field either finds
    // the next key or ends the loop.
    for (skipBlanks(text, at); at < text.size(); skipBlanks(text, at)) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string key(text.substr(at, equals - at));
        // A blank in the key means a word without "=" came before it, as in "ID A=1".
        if (key.empty() || key.find_first_of(" \"\\") != std::string::npos) return std::nullopt;
        at = equals + 1;
        std::optional<std::string> value = readValue(text, at);
        if (!value) return std::nullopt;
        // When a key comes twice, the later value replaces the earlier one.
        message.fields[key] = std::move(*value);
    }
    return message;
}

std::vector<Chunk> chunksOf(std::string_view message)
{
    std::vector<Chunk> chunks;
    // Counting the NUL gives a 20-byte message a second piece of NULs alone; without it the
    // receiver would not see the end. A message of 19 bytes fits in one piece.
    const std::size_t total = message.size() + 1;  // with its NUL byte
    for (std::size_t start = 0; start < total; start += kChunkBytes) {
        Chunk chunk{};
        const std::size_t take = std::min(kChunkBytes, message.size() > start ? message.size() - start : 0);
        std::copy_n(message.data() + std::min(start, message.size()), take, chunk.begin());
        chunks.push_back(chunk);
    }
    return chunks;
}

std::optional<std::string> Assembler::add(std::uint32_t sender, bool first, const Chunk& chunk)
{
    if (first) {
        // A new beginning discards what the same sender left unfinished.
        partial_[sender].clear();
    } else if (!partial_.contains(sender)) {
        return std::nullopt;  // the beginning was missed
    }
    std::string& text = partial_[sender];
    const auto end = std::find(chunk.begin(), chunk.end(), '\0');
    text.append(chunk.begin(), end);
    if (end == chunk.end()) {
        // Checked after each piece without a NUL: the 205th makes 4100 bytes and drops the text.
        // The sender is then unknown, so the rest is ignored until its next beginning.
        if (text.size() > kLongestMessage) partial_.erase(sender);
        return std::nullopt;
    }
    // The text is moved out before the erase, which destroys the entry that the reference points
    // to.
    std::string whole = std::move(text);
    partial_.erase(sender);
    return whole;
}

}  // namespace nuvolar::platform::startup
