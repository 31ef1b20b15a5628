/*
 * Checks which icon is found for a command line, a program, a window class and a folder. The fake
 * sources count their reads, and the theme's icons differ in colour, so the colour alone tells
 * which rule found an icon. The fixture fills the fakes first; a test then has to call load(),
 * because look-ups before it give null icons and read nothing.
 */
#include "components/icons/ProgramIcons.h"
#include "fakes/FakeIconSources.h"

#include "support/QtTestApplication.h"
#include "support/TestIconTheme.h"

#include <gtest/gtest.h>

namespace nuvolar::components {
namespace {

using platform::InstalledApplication;

InstalledApplication application(std::string id, std::string program, std::string icon)
{
    InstalledApplication made;
    made.id = std::move(id);
    made.program = std::move(program);
    made.icon = std::move(icon);
    return made;
}

using widget_testing::TestIconTheme;

// The test's theme with a few application icons, each of its own colour.
class ProgramIconsTest : public ::testing::Test {
protected:
    ProgramIconsTest()
    {
        sources.theme.name = TestIconTheme::kName;
        // The order counts: the first and the last entry both name "gedit", and the first must
        // win, giving red and not the blue of "calc".
        sources.applications.installed = {
            application("org.example.Editor.desktop", "gedit", "text-editor"),
            application("org.example.Mail.desktop", "mailer", "mail-client"),
            application("own.desktop", "own", theme.picture("own-icon.png", Qt::cyan).string()),
            application("legacy.desktop", "legacy", "tool.png"),
            application("second-editor.desktop", "gedit", "calc"),
        };
        sources.applications.installed[0].startupWmClass = "Gedit";
        // The helper's file name differs from the entry's program, "legacy", so a match on
        // "legacy-helper" can only come through TryExec.
        sources.applications.installed[3].tryExec = "/usr/libexec/legacy-helper";
    }

    static QRgb colourOf(const QIcon& icon) { return TestIconTheme::colourOf(icon); }
    static QRgb rgb(Qt::GlobalColor colour) { return TestIconTheme::rgb(colour); }

    TestIconTheme theme{{{"apps/text-editor", Qt::red},
                         {"apps/calc", Qt::blue},
                         {"apps/mail-client", Qt::green},
                         {"apps/tool", Qt::yellow},
                         {"places/folder", Qt::gray}}};
    fakes::FakeIconSources sources;
    // Declared after the sources because it is built from them. The constructor's body fills them
    // later still, which works because nothing is read before load().
    ProgramIcons icons{{sources.applications, sources.theme, sources.programs}};
};

TEST_F(ProgramIconsTest, NothingIsLookedUpBeforeTheyAreLoaded)
{
    EXPECT_TRUE(icons.forCommandLine("gedit notes.txt").isNull());
    EXPECT_TRUE(icons.forWindowClass("Gedit", "gedit").isNull());
    EXPECT_TRUE(icons.folder().isNull());
    EXPECT_EQ(sources.applications.reads, 0);
    EXPECT_EQ(sources.theme.reads, 0);

    int told = 0;
    QObject::connect(&icons, &ProgramIcons::loaded, &icons, [&told] { ++told; });
    icons.load();
    // The second call must neither read the applications again nor announce itself again.
    icons.load();
    EXPECT_EQ(told, 1);
    // Loading also sets Qt's icon theme, which is shared by the whole application.
    EXPECT_EQ(QIcon::themeName(), "test-theme");
    EXPECT_EQ(sources.applications.reads, 1);
}

TEST_F(ProgramIconsTest, AProgramHasItsDesktopEntrysIconElseTheThemesIconOfItsNameElseNone)
{
    // No entry has "calc" as its program; the last one only has it as its icon. The look-up
    // therefore has to fall through to the theme.
    sources.programs.programs["CALC.EXE"] = "calc";
    icons.load();
    struct Case {
        const char* commandLine;
        QRgb expected;
    };
    // An expected colour of 0 stands for no icon.
    const std::vector<Case> cases{
        {"gedit notes.txt", rgb(Qt::red)},          // Exec, the first entry that names it
        {"legacy-helper --now", rgb(Qt::yellow)},   // TryExec; Icon given with its file's extension
        {"own", rgb(Qt::cyan)},                     // Icon as a file's path
        {"CALC.EXE", rgb(Qt::blue)},                // no entry: the theme's icon named after the program
        {"nothing-like-it", 0},                     // none at all
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(colourOf(icons.forCommandLine(c.commandLine)), c.expected);
    }
    EXPECT_EQ(colourOf(icons.folder()), rgb(Qt::gray));
}

TEST_F(ProgramIconsTest, LookUpsAreKeptByProgram)
{
    icons.load();
    EXPECT_EQ(colourOf(icons.forProgram("gedit")), rgb(Qt::red));
    // With the entries gone from the source, red can only come from what was kept. The different
    // argument shows that it is kept by program and not by whole command line.
    sources.applications.installed.clear();
    EXPECT_EQ(colourOf(icons.forCommandLine("gedit other.txt")), rgb(Qt::red));
    EXPECT_EQ(sources.applications.reads, 1);
    EXPECT_EQ(sources.theme.reads, 1);
}

TEST_F(ProgramIconsTest, AWindowsClassFindsTheEntryThatNamesIt)
{
    icons.load();
    struct Case {
        const char* windowClass;
        const char* instance;
        QRgb expected;
    };
    // In the second row the class equals an entry's id without its ".desktop" ending. In the third
    // only the instance matches, as "Mailer" differs from the program's name in case.
    const std::vector<Case> cases{
        {"Gedit", "gedit", rgb(Qt::red)},                        // StartupWMClass
        {"org.example.Mail", "org.example.Mail", rgb(Qt::green)},  // the entry's name
        {"Mailer", "mailer", rgb(Qt::green)},                    // the instance is the entry's program
        {"Calc", "calc", rgb(Qt::blue)},                          // a theme icon of the class's name
        {"Unknown", "unknown", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowClass);
        EXPECT_EQ(colourOf(icons.forWindowClass(c.windowClass, c.instance)), c.expected);
    }
}

}  // namespace
}  // namespace nuvolar::components
