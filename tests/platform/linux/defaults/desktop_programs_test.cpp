// The desktop's web browser, file manager and terminal, as the first
// start's Desktop group takes them: the Debian alternatives on the search
// path, and the default application for folders (inode/directory).
#include "platform/linux/GioLibrary.h"
#include "platform/linux/LinuxDesktopPrograms.h"
#include "platform/linux/LinuxServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

namespace fs = std::filesystem;
using Role = DesktopPrograms::Role;

// The one folder the environment and the tests share. It is empty until SetUp fills it, and being
// made at the first call it does not depend on the order in which globals are initialised.
fs::path& rootStore()
{
    static fs::path root;
    return root;
}

// The temporary stream closes at the end of its statement, so the script is complete before it is
// made executable. A newly written file has no execute permission and would not count as a
// program.
void writeProgram(const fs::path& file)
{
    std::ofstream(file) << "#!/bin/sh\nexit 0\n";
    fs::permissions(file, fs::perms::owner_all);
}

// GLib reads the environment once, at its first look: everything is in
// place before any test runs.
class PrivateDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        fs::path& root = rootStore();
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("nuvolar-defaults-" + std::to_string(::getpid()));
        fs::create_directories(root / "data" / "applications");
        fs::create_directories(root / "config");
        fs::create_directories(root / "bin");
        // Only the browser's alternative is made. The terminal's is left out, so that role can be
        // seen to stay empty.
        writeProgram(root / "bin" / "x-www-browser");
        writeProgram(root / "bin" / "nuvolar-folders");
        // The %U in Exec is there to be removed from the command line, and Path has to come back
        // as the working directory.
        std::ofstream(root / "data" / "applications" / "nuvolar-folders.desktop")
            << "[Desktop Entry]\nType=Application\nName=Probe Folders\nExec=nuvolar-folders --window %U\n"
            << "Path=/tmp\nIcon=folder\nMimeType=inode/directory;\n";
        // Makes the entry above the default for folders. The variables set below point every
        // lookup into this tree, so the programs and defaults of the machine running the tests
        // cannot change the results.
        std::ofstream(root / "config" / "mimeapps.list")
            << "[Default Applications]\ninode/directory=nuvolar-folders.desktop\n";
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "no-system-data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "config").c_str(), 1);
        ::setenv("PATH", (root / "bin").c_str(), 1);
    }
    // The error code overload keeps a failed removal from throwing after the tests are done.
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(rootStore(), ignored);
    }
};

// Runs while globals are initialised, before the tests start. GoogleTest owns the environment from
// then on and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new PrivateDesktop);

// The browser is looked up by name on the search path, while the file manager comes from GLib's
// default for folders, so its title is the entry's Name.
TEST(DesktopPrograms, TheAlternativesOnThePathAndTheFolderOpener)
{
    GioLibrary gio;
    LinuxDesktopPrograms defaults(gio, &LinuxServices::findInstalledProgram);

    const std::optional<ProgramItem> browser = defaults.defaultFor(Role::WebBrowser);
    ASSERT_TRUE(browser.has_value());
    EXPECT_EQ(browser->commandLine, "x-www-browser") << "the alternative follows the system's later choice";
    EXPECT_EQ(defaults.defaultFor(Role::Terminal), std::nullopt) << "no x-terminal-emulator on the path";

    const std::optional<ProgramItem> files = defaults.defaultFor(Role::FileManager);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->title, "Probe Folders");
    EXPECT_EQ(files->commandLine, "nuvolar-folders --window") << "the Exec line without its field codes";
    EXPECT_EQ(files->workingDirectory, "/tmp");
}

// A command line's program: a file named with its folder that may run, or a
// name on the search path.
TEST(DesktopPrograms, AProgramIsInstalledWhenItsFileMayRun)
{
    GioLibrary gio;
    LinuxDesktopPrograms programs(gio, &LinuxServices::findInstalledProgram);
    const fs::path root = rootStore();
    // Written without the execute permission, to tell a file that exists from one that may run.
    std::ofstream(root / "plain") << "not a program\n";
    // The quoted path must lose its quotes before the file is looked up. The bin folder has
    // execute permission too, but is no file to run, and an empty command line names no program.
    const struct {
        std::string commandLine;
        bool installed;
    } cases[] = {
        {"x-www-browser --new-window", true},
        {"x-terminal-emulator -e vim", false},
        {(root / "bin" / "nuvolar-folders").string() + " --window", true},
        {"'" + (root / "bin" / "nuvolar-folders").string() + "'", true},
        {(root / "plain").string(), false},
        {(root / "bin").string(), false},
        {"/nonexistent/program", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(programs.isInstalled(c.commandLine), c.installed) << c.commandLine;
}

TEST(DesktopPrograms, ARoleWhoseProgramIsNotInstalledHasNone)
{
    GioLibrary gio;
    // This lookup finds nothing. The folder entry is still GLib's default, so the file manager
    // shows that an entry alone is not enough: its program must be found too.
    LinuxDesktopPrograms defaults(gio, [](std::string_view) { return std::optional<std::string>(); });
    for (const Role role : {Role::WebBrowser, Role::FileManager, Role::Terminal}) {
        EXPECT_EQ(defaults.defaultFor(role), std::nullopt) << static_cast<int>(role);
    }
}

}  // namespace
}  // namespace nuvolar::platform
