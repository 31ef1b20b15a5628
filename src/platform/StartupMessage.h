#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform::startup {

// The text messages of the X11 startup notification: "new: ID=... NAME=...",
// "remove: ID=...". A value with a blank, a double quote or a backslash in
// it is written in double quotes, with a backslash before every double quote
// and backslash inside.
struct Field {
    std::string key;
    std::string value;
};

struct Message {
    std::string type;  // "new", "change", "remove"
    std::map<std::string, std::string> fields;
};

std::string encode(std::string_view type, const std::vector<Field>& fields);
// Nothing for text that is not a message (no "type:" in front, a quote left
// open, a key without "=").
std::optional<Message> decode(std::string_view text);

// A message travels in client messages of 20 bytes each: the text, then one
// NUL byte, and the last piece filled up with NUL bytes.
constexpr std::size_t kChunkBytes = 20;
using Chunk = std::array<char, kChunkBytes>;
std::vector<Chunk> chunksOf(std::string_view message);

// Puts the pieces of messages back together, for several senders at once
// (told apart by their window). A message longer than any sensible one is
// dropped rather than collected without end.
class Assembler {
public:
    // `first`: the piece came as the message's beginning. The whole text
    // when this piece ended a message.
    std::optional<std::string> add(std::uint32_t sender, bool first, const Chunk& chunk);

private:
    std::map<std::uint32_t, std::string> partial_;
};

}  // namespace nuvolar::platform::startup
