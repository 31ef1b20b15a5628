#include "platform/linux/DocumentAssociations.h"

#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

namespace nuvolar::platform {
namespace {

using Words = std::vector<std::string>;

struct AssociationCase {
    const char* extensions;  // the [extensions] section's lines
    const char* document;
    std::optional<Words> command;
};

class WinIniAssociation : public ::testing::TestWithParam<AssociationCase> {};

TEST_P(WinIniAssociation, GivesTheCommandThatOpensTheDocument)
{
    const ProfileFile winIni = ProfileFile::parse(std::string("[extensions]\n") + GetParam().extensions);
    EXPECT_EQ(DocumentAssociations::fromWinIni(winIni, GetParam().document), GetParam().command) << GetParam().document;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinIniAssociation,
    ::testing::Values(
        // The classic form: "^" is the name without extension.
        AssociationCase{"txt=notepad.exe ^.txt\n", "/home/u/readme.txt", Words{"notepad.exe", "/home/u/readme.txt"}},
        // The extension is found without regard to case, and the document
        // keeps its own spelling.
        AssociationCase{"TXT=notepad.exe ^.txt\n", "/home/u/READ.TXT", Words{"notepad.exe", "/home/u/READ.TXT"}},
        // "^" with another extension names another file, deliberately.
        AssociationCase{"doc=viewer ^.bak\n", "/d/letter.doc", Words{"viewer", "/d/letter.bak"}},
        // A plain program name gets the document appended.
        AssociationCase{"log=/usr/bin/less\n", "/var/tmp/x.log", Words{"/usr/bin/less", "/var/tmp/x.log"}},
        AssociationCase{"wri=\"my writer\" --new\n", "/d/a b.wri", Words{"my writer", "--new", "/d/a b.wri"}},
        // Nothing to go by.
        AssociationCase{"txt=notepad.exe ^.txt\n", "/home/u/README", std::nullopt},
        AssociationCase{"txt=\n", "/home/u/a.txt", std::nullopt},
        AssociationCase{"bmp=pbrush.exe ^.bmp\n", "/home/u/a.txt", std::nullopt},
        AssociationCase{"txt=notepad ^.txt\n", "/home/u/.txt", std::nullopt}));

TEST(DocumentExtension, IsThePartAfterTheLastDotOfTheFileName)
{
    EXPECT_EQ(DocumentAssociations::extensionOf("/a.b/c.tar.gz"), "gz");
    EXPECT_EQ(DocumentAssociations::extensionOf("/a.b/noext"), "");
    EXPECT_EQ(DocumentAssociations::extensionOf("C:\\DOCS\\LETTER.WRI"), "WRI");
    EXPECT_EQ(DocumentAssociations::extensionOf("/x/.hidden"), "");
    EXPECT_EQ(DocumentAssociations::extensionOf("/x/trailing."), "");
}

}  // namespace
}  // namespace nuvolar::platform
