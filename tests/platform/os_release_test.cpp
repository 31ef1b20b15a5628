// The os-release reader: the specification's quoting and escapes, the
// lines it ignores, and the name a person reads.
#include "platform/OsRelease.h"

#include <gtest/gtest.h>

namespace nuvolar::platform {
namespace {

// All forms stand in one text, so a line that is ignored or badly formed must also leave its
// neighbours readable.
TEST(OsRelease, ReadsTheShellStyleAssignments)
{
    const OsRelease release = OsRelease::parse("# a comment\n"
                                               "\n"
                                               "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                               "NAME='Debian GNU/Linux'\n"
                                               "VERSION_ID=12\n"
                                               "  ID=debian\n"
                                               "HOME_URL=\"https://www.debian.org/\" trailing words\n"
                                               "ESCAPED=\"a \\\"quoted\\\" \\$word and \\n kept\"\n"
                                               "BARE=back\\ slash\\\\\n"
                                               "SINGLE='no \\escapes $here'\n"
                                               "MIXED=one\"two three\"'four'\n"
                                               "OPEN=\"never closed\n"
                                               "not an assignment\n"
                                               "=no key\n"
                                               "BAD-KEY=x\n"
                                               "ID=debian-again\n");
    EXPECT_EQ(release.value("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(release.value("NAME"), "Debian GNU/Linux");
    EXPECT_EQ(release.value("VERSION_ID"), "12");
    EXPECT_EQ(release.value("ID"), "debian-again") << "a later assignment wins";
    // The value ends at the closing quote; the words after the blank are dropped.
    EXPECT_EQ(release.value("HOME_URL"), "https://www.debian.org/");
    // Within double quotes a backslash goes away before a quote or a dollar sign, but stays before
    // "n".
    EXPECT_EQ(release.value("ESCAPED"), "a \"quoted\" $word and \\n kept");
    // Without quotes, a backslash makes the blank part of the value, and a double one gives a
    // single one.
    EXPECT_EQ(release.value("BARE"), "back slash\\");
    EXPECT_EQ(release.value("SINGLE"), "no \\escapes $here");
    // Pieces that touch are joined as in a shell: one, "two three" and 'four'.
    EXPECT_EQ(release.value("MIXED"), "onetwo threefour");
    // An open quote ends with its line; the later ID line is still read.
    EXPECT_EQ(release.value("OPEN"), "never closed");
    // A key with a hyphen is refused, and reads like a missing one.
    EXPECT_EQ(release.value("BAD-KEY"), "");
    EXPECT_EQ(release.value("MISSING"), "");
}

// An empty PRETTY_NAME counts as none. With NAME alone no blank is added at the end, and an empty
// text gives an empty name.
TEST(OsRelease, ThePrettyNameFallsBackToNameAndVersion)
{
    const struct {
        const char* text;
        const char* pretty;
    } cases[] = {
        {"PRETTY_NAME=\"Fedora Linux 39\"\nNAME=Fedora\nVERSION=39\n", "Fedora Linux 39"},
        {"NAME=Alpine\nVERSION=\"3.19 edge\"\n", "Alpine 3.19 edge"},
        {"NAME=Minimal\n", "Minimal"},
        {"PRETTY_NAME=\nNAME=Empty\n", "Empty"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OsRelease::parse(c.text).prettyName(), c.pretty) << c.text;
}

}  // namespace
}  // namespace nuvolar::platform
