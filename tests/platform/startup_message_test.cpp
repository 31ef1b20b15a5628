/*
 * Checks startup messages on their way from fields to pieces and back. encode writes a type and
 * its fields as one line of text and decode reads it; chunksOf cuts such a text into pieces, and
 * an Assembler joins the pieces again, keeping the senders apart. The NUL byte at the end of the
 * text tells the Assembler that a message is whole.
 */
#include "platform/StartupMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::platform::startup {
namespace {

TEST(StartupMessage, ValuesAreQuotedWhereTheyMustBeAndReadBack)
{
    struct Case {
        const char* value;
        const char* written;
    };
    // Spaces, double quotes, backslashes and an empty value call for quotes, and inside them a
    // backslash goes before each quote or backslash. An equals sign or a letter beyond ASCII needs
    // none.
    const Case cases[] = {
        {"gedit", "gedit"},
        {"Text Editor", "\"Text Editor\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\WINDOWS", "\"C:\\\\WINDOWS\""},
        {"", "\"\""},
        {"nuvolar-12-3_TIME4567", "nuvolar-12-3_TIME4567"},
        {"Écrire=ça", "Écrire=ça"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = encode("new", {{"ID", "a"}, {"NAME", c.value}, {"SCREEN", "0"}});
        EXPECT_EQ(text, std::string("new: ID=a NAME=") + c.written + " SCREEN=0");
        const std::optional<Message> read = decode(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type, "new");
        EXPECT_EQ(read->fields.at("NAME"), c.value);
        EXPECT_EQ(read->fields.at("ID"), "a");
        EXPECT_EQ(read->fields.at("SCREEN"), "0");
    }
}

TEST(StartupMessage, WhatOtherProgramsSendIsRead)
{
    // A backslash also protects a space outside quotes, and extra spaces between or after the
    // fields are skipped.
    const std::optional<Message> escaped = decode("remove:  ID=one\\ two  ");
    ASSERT_TRUE(escaped.has_value());
    EXPECT_EQ(escaped->type, "remove");
    EXPECT_EQ(escaped->fields.at("ID"), "one two");
    const std::optional<Message> bare = decode("remove:");
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->fields.empty());

    // In turn: no text, no colon, no type, an open quote, a key without "=", a backslash with
    // nothing after it, a space in the type and an empty key.
    for (const char* broken :
         {"", "no colon at all", ": ID=a", "new: ID=\"open", "new: ID", "new: ID=a\\", "two words: ID=a", "new: =a"}) {
        EXPECT_FALSE(decode(broken).has_value()) << broken;
    }
}

TEST(StartupMessage, AMessageTravelsInTwentyBytePiecesEndedByANulByte)
{
    struct Case {
        std::size_t length;
        std::size_t pieces;
    };
    // The NUL byte needs room too, so the count is length / 20 + 1: 19 characters fit in one
    // piece, 20 need a second one just for the NUL.
    const Case cases[] = {{0, 1}, {1, 1}, {19, 1}, {20, 2}, {21, 2}, {39, 2}, {40, 3}, {95, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string message;
        // The letters repeat after 26, not 20, so neighbouring pieces differ and a wrong order
        // would show.
        for (std::size_t i = 0; i < c.length; ++i) message += static_cast<char>('a' + i % 26);
        const std::vector<Chunk> chunks = chunksOf(message);
        ASSERT_EQ(chunks.size(), c.pieces);
        std::string joined;
        for (const Chunk& chunk : chunks) joined.append(chunk.begin(), chunk.end());
        EXPECT_EQ(joined.substr(0, c.length), message);
        EXPECT_EQ(joined.substr(c.length), std::string(joined.size() - c.length, '\0'))
            << "a NUL byte ends the text and fills the last piece";
    }
}

TEST(StartupMessage, ThePiecesOfSeveralSendersArePutBackTogether)
{
    // 25 characters make two pieces and the 57 of the second message make three, enough to
    // interleave them.
    const std::string first = "remove: ID=\"first of two\"";
    const std::string second = "new: ID=second NAME=\"A program with a long name\" SCREEN=0";
    const std::vector<Chunk> a = chunksOf(first);
    const std::vector<Chunk> b = chunksOf(second);
    ASSERT_GE(a.size(), 2u);
    ASSERT_GE(b.size(), 3u);

    Assembler assembler;
    std::vector<std::string> whole;
    // add gives a text only with the piece that completes it, so whole lists the messages in the
    // order they were finished.
    auto feed = [&](std::uint32_t sender, bool begin, const Chunk& chunk) {
        if (auto text = assembler.add(sender, begin, chunk)) whole.push_back(*text);
    };
    EXPECT_FALSE(assembler.add(9, false, b[1]).has_value()) << "a piece whose beginning was missed is dropped";
    feed(1, true, a[0]);
    feed(2, true, b[0]);
    feed(2, false, b[1]);
    // This ends the first message while the second still lacks a piece, so "first" comes out
    // before "second" although both were under way.
    feed(1, false, a[1]);
    for (std::size_t i = 2; i < b.size(); ++i) feed(2, false, b[i]);
    feed(1, true, a[0]);  // a sender that starts again drops what it sent before
    feed(1, true, a[0]);
    for (std::size_t i = 1; i < a.size(); ++i) feed(1, false, a[i]);
    EXPECT_EQ(whole, (std::vector<std::string>{first, second, first}));
}

}  // namespace
}  // namespace nuvolar::platform::startup
