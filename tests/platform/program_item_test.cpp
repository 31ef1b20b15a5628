/*
 * Checks the text form of program items in both directions. splitReplyLines cuts a reply into
 * lines, parseItemLine turns one line into an item, and formatItemLine writes an item as a line;
 * the group functions build whole replies from such lines. What cannot be read or written comes
 * back as an empty optional, so the tests compare optionals or check them before use. The rules of
 * the two directions belong together: a change to the parser can break what the writer produces.
 */
#include "platform/ProgramGroupReply.h"
#include "platform/ProgramItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvolar::platform {
namespace {

// Fills the fields by position, so the order here has to match the order of the members of
// ProgramItem. In a line, number is the sixth field and iconIndex the seventh.
ProgramItem item(std::string title, std::string commandLine, std::string directory, std::string icon, int number,
                 int iconIndex)
{
    return {std::move(title), std::move(commandLine), std::move(directory), std::move(icon), number, iconIndex};
}

// One line and its expected result; nullopt in parsed means that the line must be refused.
struct LineCase {
    const char* what;
    std::string line;
    std::optional<ProgramItem> parsed;
};

class ItemLineParsing : public ::testing::TestWithParam<LineCase> {};

TEST_P(ItemLineParsing, GivesTheItemOrNothing)
{
    EXPECT_EQ(parseItemLine(GetParam().line), GetParam().parsed) << GetParam().what;
}

// The four double quotes mark off title and command line, so commas between them are plain text.
// After that commas separate directory, icon file, a fifth field that may be empty, number and
// icon index: "/srv,x,0,1,2," gives number 1 and icon index 2. The icon index needs a comma after
// it. An empty directory or a bare drive is replaced by the path part of the program word, with
// its last separator: "/usr/bin/vi -R" gives "/usr/bin/".
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemLineParsing,
    ::testing::Values(
        LineCase{"a classic line", R"("Notepad","NOTEPAD.EXE",C:\WINDOWS,NOTEPAD.EXE,16,16,0,0,0)",
                 item("Notepad", "NOTEPAD.EXE", "C:\\WINDOWS", "NOTEPAD.EXE", 16, 0)},
        LineCase{"commas in the title", R"("Read me, then run","/usr/bin/x",/srv,x,0,1,2,)",
                 item("Read me, then run", "/usr/bin/x", "/srv", "x", 1, 2)},
        LineCase{"commas in the command line", R"("Calc","sh -c 'a,b',c",/srv,calc,0,0,0,0)",
                 item("Calc", "sh -c 'a,b',c", "/srv", "calc", 0, 0)},
        LineCase{"empty directory, program with a DOS path", R"("Edit","C:\DOS\EDIT.COM /h",,e,0,0,0,0)",
                 item("Edit", "C:\\DOS\\EDIT.COM /h", "C:\\DOS\\", "e", 0, 0)},
        LineCase{"empty directory, program with a Linux path", R"("Vi","/usr/bin/vi -R",,vi,0,0,0,0)",
                 item("Vi", "/usr/bin/vi -R", "/usr/bin/", "vi", 0, 0)},
        LineCase{"a bare drive is replaced too", R"("Calc","C:\WIN\CALC.EXE",C:,c,0,0,0,0)",
                 item("Calc", "C:\\WIN\\CALC.EXE", "C:\\WIN\\", "c", 0, 0)},
        LineCase{"a drive-relative program keeps its drive", R"("Calc","C:CALC.EXE",,c,0,0,0,0)",
                 item("Calc", "C:CALC.EXE", "C:", "c", 0, 0)},
        LineCase{"empty directory, program without a path", R"("Calc","calc.exe /x",,c,0,0,0,0)",
                 item("Calc", "calc.exe /x", "", "c", 0, 0)},
        // Only the program word counts: a path among the parameters does not.
        LineCase{"empty directory, path only in a parameter", R"("Less","less /etc/motd",,l,0,0,0,0)",
                 item("Less", "less /etc/motd", "", "l", 0, 0)},
        LineCase{"negative and signed numbers", R"("T","c",/srv,i,0,-3,+7,0)", item("T", "c", "/srv", "i", -3, 7)},
        LineCase{"empty icon file", R"("Title","cmd",/srv,,0,0,0,0)", item("Title", "cmd", "/srv", "", 0, 0)},
        LineCase{"icon index not a number", R"("Title","cmd",/srv,i,0,0,x1,0)", std::nullopt},
        LineCase{"icon index empty", R"("Title","cmd",/srv,i,0,0,,0)", std::nullopt},
        LineCase{"field 6 not a number", R"("Title","cmd",/srv,i,0,six,0,0)", std::nullopt},
        LineCase{"a number beyond 32 bits", R"("Title","cmd",/srv,i,0,2147483648,0,0)", std::nullopt},
        LineCase{"no comma after the icon index", R"("Title","cmd",/srv,i,0,0,0)", std::nullopt},
        LineCase{"only three quotes", R"("Title","cmd,/srv,i,0,0,0,0)", std::nullopt},
        LineCase{"no comma after the command line", R"("Title","cmd")", std::nullopt},
        LineCase{"ten characters are too few", R"("T","c",,,)", std::nullopt},
        LineCase{"eleven characters can do", R"("","",,,,0,0,)", item("", "", "", "", 0, 0)},
        LineCase{"the group header line", R"("Accessories",12)", std::nullopt}));

TEST(ReplyLines, SplitAtEveryKindOfLineBreakAndStopAtNul)
{
    // "\r\n" is one break, not two, and a break at the very end adds no empty line. An empty line
    // in the middle is kept, as the next check shows.
    EXPECT_EQ(splitReplyLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitReplyLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    // The length 8 is given because a string built from the bare literal would already end at the
    // NUL, and the text after it would never reach the function.
    EXPECT_EQ(splitReplyLines(std::string("a\r\nb\0c\r\n", 8)), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitReplyLines("").empty());
}

TEST(ReplyLines, ALongLineIsCutAt255CharactersBeforeParsing)
{
    // The 300-character line loses its icon index and comma: not an item.
    const std::string command(240, 'x');
    // The title part takes 8 characters, the command 240 and "\",/srv," another 7, so the cut at
    // 255 falls right before the icon name. The rest of the long line must be dropped, not handed
    // on as a line of its own.
    const std::string line = "\"Long\",\"" + command + "\",/srv,icon,0,0,0,0" + std::string(300, ' ');
    const std::vector<std::string> lines = splitReplyLines(line + "\r\n\"T\",\"c\",/srv,i,0,0,0,0\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line.substr(0, 255));
    EXPECT_FALSE(parseItemLine(lines[0]));
    EXPECT_TRUE(parseItemLine(lines[1]));
    // Characters, not bytes: 255 two-byte letters stay whole.
    std::string letters;
    // Each letter is two bytes in UTF-8, so 255 letters make 510 bytes. Counting bytes would cut
    // the 128th letter in half.
    for (int i = 0; i < 300; ++i) letters += "\xc3\xa9";
    EXPECT_EQ(splitReplyLines(letters).front(), letters.substr(0, 510));
}

TEST(ItemLines, WhatIsWrittenReadsBackTheSame)
{
    // The second item can keep its empty directory because its program word has no path; with
    // "/usr/bin/less" the parser would fill in "/usr/bin/".
    const std::vector<ProgramItem> items{
        item("Mail, Calendar", "env '/opt/my app/run' --name 'a, b'", "/home/u", "mail", 0, 0),
        item("Viewer", "x-terminal-emulator -e less", "", "/usr/share/icons/v.png", 3, 1),
    };
    for (const ProgramItem& original : items) {
        const auto line = formatItemLine(original);
        ASSERT_TRUE(line) << original.title;
        EXPECT_EQ(parseItemLine(*line), original) << *line;
    }
}

TEST(ItemLines, WhatTheFormatCannotCarryIsNotWritten)
{
    // A double quote would end the quoted text early, a comma in an unquoted field would shift the
    // fields after it, and a line break would split the item in two.
    EXPECT_FALSE(formatItemLine(item("A \"quoted\" title", "a", "", "", 0, 0)));
    EXPECT_FALSE(formatItemLine(item("T", "say \"hi\"", "", "", 0, 0)));
    EXPECT_FALSE(formatItemLine(item("T", "a", "/srv/a,b", "", 0, 0)));
    EXPECT_FALSE(formatItemLine(item("T", "a", "", "a,b.png", 0, 0)));
    EXPECT_FALSE(formatItemLine(item("T\nU", "a", "", "", 0, 0)));
}

TEST(ItemLines, AShortDirectoryIsWrittenSoThatItIsKept)
{
    const auto root = parseItemLine(*formatItemLine(item("T", "/usr/bin/t", "/", "", 0, 0)));
    ASSERT_TRUE(root);
    // "/./" names the same folder as "/". What must not happen is that the program's own folder,
    // "/usr/bin/", takes its place.
    EXPECT_EQ(root->workingDirectory, "/./");
}

TEST(GroupReply, HasAHeaderLineAndOneLinePerItemThatFits)
{
    const ProgramGroupListing group{"Games",
                                    {item("Mines", "gnome-mines", "", "mines", 0, 0),
                                     item("Bad \"one\"", "x", "", "", 1, 0), item("Cards", "sol", "", "", 2, 0)}};
    // The header counts the items written, not those in the group: the quoted title cannot be
    // carried, so it says 2 of 3. Cards keeps its number 2 although the item before it is left
    // out.
    EXPECT_EQ(formatGroupReply(group),
              "\"Games\",2\r\n\"Mines\",\"gnome-mines\",,mines,0,0,0,0\r\n\"Cards\",\"sol\",,,0,2,0,0\r\n");
    // The list of groups has bare names without quotes or counts, and a group without items is
    // still named.
    EXPECT_EQ(formatGroupsReply({group, {"Office", {}}}), "Games\r\nOffice\r\n");
}

}  // namespace
}  // namespace nuvolar::platform
