#include "LaunchRecord.h"

#include "fakes/FakeHelpViewer.h"
#include "fakes/ScratchDirectory.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/LinuxServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so this can't tell a missing file from an
// empty one.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A machine whose $PATH holds only the programs the test installs.
class Services : public ::testing::Test {
protected:
    Services() : files_(scratch_ / "windows", scratch_ / "windows" / "nuvolar")
    {
        fs::create_directories(bin());
        fs::create_directories(files_.windowsDirectory());
        // The value is copied into a string before $PATH is replaced, since the pointer from
        // getenv may not outlast the change.
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        ::setenv("PATH", bin().c_str(), 1);
    }
    ~Services() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    fs::path bin() const { return scratch_ / "bin"; }
    void install(const std::string& name) const
    {
        // Each installed program is the recorder under another name, so launching "gedit" leaves a
        // record to check.
        fs::copy_file(recorderProgram(), bin() / name);
        fs::permissions(bin() / name, fs::perms(0755));
    }
    platform::LinuxServices::Options quiet() const
    {
        // Keeps the services off the desktop that runs the tests: no X server is expected at this
        // display, and the instance directory lies inside the scratch directory.
        platform::LinuxServices::Options options;
        options.display = ":1987";  // none
        options.instanceDirectory = scratch_ / "run";
        return options;
    }

    // Declared before `files_`, whose paths are built from it in the constructor.
    fakes::ScratchDirectory scratch_{"nuvolar-services-"};
    platform::ProgramFiles files_;
    fakes::FakeHelpViewer help_;
    std::string savedPath_;
};

TEST_F(Services, ANewBarsWinIniGetsTheBestInstalledStandInsAndKeepsTheUsersEntries)
{
    for (const char* name : {"kate", "gedit", "xterm", "libreoffice", "gnome-calculator", "thunar"}) install(name);
    // The user's keys differ in kind: CALC.EXE has a value, while sol.exe is empty and in lower
    // case. Both must count as present, or a default would override the user's choice.
    std::ofstream(files_.winIni()) << "; my settings\n[windows]\nload=\n[programs]\nCALC.EXE=/opt/mycalc\nsol.exe=\n";
    ASSERT_TRUE(platform::LinuxServices::addDefaultPrograms(files_));

    const platform::ProfileFile winIni = platform::ProfileFile::load(files_.winIni());
    const std::string b = bin().string();
    EXPECT_EQ(winIni.get("programs", "CALC.EXE"), "/opt/mycalc");    // the user's
    EXPECT_EQ(winIni.get("programs", "SOL.EXE", "<none>"), "");      // the user's, though empty
    EXPECT_EQ(winIni.get("programs", "NOTEPAD.EXE"), b + "/gedit");  // gedit ranks above kate
    EXPECT_EQ(winIni.get("programs", "WRITE.EXE"), b + "/libreoffice --writer");
    EXPECT_EQ(winIni.get("programs", "COMMAND.COM"), b + "/xterm");
    EXPECT_EQ(winIni.get("programs", "WINFILE.EXE"), b + "/thunar");
    EXPECT_FALSE(winIni.contains("programs", "CHARMAP.EXE"));  // nothing installed for it
    // `rfind` with position 0 only matches at the start, so this checks that the file still begins
    // with the user's own lines, comment included.
    EXPECT_EQ(readAll(files_.winIni()).rfind("; my settings\n[windows]\nload=\n", 0), 0u);

    // A second start finds nothing missing and leaves the file as it is.
    const std::string before = readAll(files_.winIni());
    // Having nothing to add is a success too.
    ASSERT_TRUE(platform::LinuxServices::addDefaultPrograms(files_));
    EXPECT_EQ(readAll(files_.winIni()), before);
}

// Each search-path directory is asked for the name as it is installed: a
// file that cannot run, a folder of that name and another spelling are
// passed over for a later directory's program.
TEST_F(Services, AStandInIsTheFirstRunnableFileOfItsNameOnThePath)
{
    // Everything in `early` is a decoy: a folder, a file without execute permission and a runnable
    // file in capitals.
    const fs::path early = scratch_ / "early";
    const fs::path late = scratch_ / "late";
    fs::create_directories(early / "xcalc");  // a folder
    fs::create_directories(late);
    std::ofstream(early / "gnome-calculator") << "not runnable";
    std::ofstream(early / "KCALC") << "another spelling";
    fs::permissions(early / "KCALC", fs::perms(0755));
    fs::copy_file(recorderProgram(), late / "gnome-calculator");
    fs::permissions(late / "gnome-calculator", fs::perms(0755));
    ::setenv("PATH", (early.string() + "::relative:" + late.string()).c_str(), 1);

    // The path is `early`, an empty entry, "relative" and `late`. The search must get past the
    // first three to reach the runnable file.
    EXPECT_EQ(platform::LinuxServices::findInstalledProgram("gnome-calculator"), (late / "gnome-calculator").string());
    EXPECT_EQ(platform::LinuxServices::findInstalledProgram("xcalc"), std::nullopt);
    // Unlike the launcher's DOS names, this search minds case: KCALC is runnable and still no
    // match.
    EXPECT_EQ(platform::LinuxServices::findInstalledProgram("kcalc"), std::nullopt);
    // Joined to `early`, this would lead to a runnable file, so it is the slash in the name that
    // rules it out.
    EXPECT_EQ(platform::LinuxServices::findInstalledProgram("../late/gnome-calculator"), std::nullopt);
}

TEST_F(Services, AWinIniThatCannotBeReadIsNotReplaced)
{
    install("gedit");
    // With gedit installed there is an entry to add, so the false result comes from the unreadable
    // file and not from a lack of work.
    fs::create_directory(files_.winIni());  // unreadable as a file
    EXPECT_FALSE(platform::LinuxServices::addDefaultPrograms(files_));
    EXPECT_TRUE(fs::is_directory(files_.winIni()));
}

TEST_F(Services, TheDefaultStartMenuProgramsWorkOutOfTheBox)
{
    install("gedit");
    // No WIN.INI is written here and `addDefaultPrograms` is not called by the test: building the
    // services has to be enough for NOTEPAD.EXE to work.
    platform::LinuxServices services(files_, help_, quiet());
    platform::Platform platform = services.platform();
    // Addresses are compared because the platform must hand on these very objects, not others of
    // the same kind.
    EXPECT_EQ(&platform.launcher, &services.launcher());
    EXPECT_EQ(&platform.help, &help_);
    EXPECT_EQ(&platform.files, &files_);

    const fs::path record = scratch_ / "record.txt";
    ::setenv("NUVOLAR_RECORD_FILE", record.c_str(), 1);
    // The variable naming the record is set before this, since the started program inherits the
    // environment as it is at that moment.
    EXPECT_GE(platform.launcher.shellExecute({"NOTEPAD.EXE", "letter.txt", {}, platform::ShowMode::Normal, {}}).code,
              32);
    const auto got = waitForRecord(record);
    ::unsetenv("NUVOLAR_RECORD_FILE");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->argv, (std::vector<std::string>{(bin() / "gedit").string(), "letter.txt"}));
}

}  // namespace
}  // namespace nuvolar::testing
