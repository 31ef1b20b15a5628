/*
 * Gives each test a scratch tree with the recorder in it, points the process's environment at that
 * tree, and hands launches to the launch service. launch() is launchResult() cut down to its code,
 * and that one makes the call to the service. The environment belongs to the whole process, so two
 * of these fixtures cannot be alive at once, and the destructor puts $PATH back.
 */
#include "LauncherFixture.h"

#include <cstdlib>
#include <fstream>

namespace nuvolar::testing {
namespace fs = std::filesystem;

// files_ and the folders below are built from scratch_, which is why scratch_ is declared first.
LauncherFixture::LauncherFixture(std::string display)
    : scratch_("nuvolar-launch-"),
      files_(scratch_ / "windows", scratch_ / "windows" / "nuvolar"),
      x_(std::move(display))
{
    fs::create_directories(bin());
    fs::create_directories(work());
    fs::create_directories(files_.windowsDirectory());
    fs::copy_file(recorderProgram(), recorder());
    fs::permissions(recorder(), fs::perms(0755));
    // Copied before the setenv() below, which may make the pointer invalid. An unset $PATH is kept
    // as an empty string.
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (bin().string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("NUVOLAR_RECORD_FILE", record().c_str(), 1);
}

LauncherFixture::~LauncherFixture()
{
    ::setenv("PATH", savedPath_.c_str(), 1);
    ::unsetenv("NUVOLAR_RECORD_FILE");
    ::unsetenv("NUVOLAR_RECORD_WINDOW");
    // Done in the destructor's body, while the services are still alive: events posted to them
    // arrive before the members are destroyed.
    deliverPostedEvents();
}

int LauncherFixture::launch(const std::string& program, const std::string& parameters, const std::string& directory,
                            platform::ShowMode show)
{
    return launchResult(program, parameters, directory, show).code;
}

platform::LaunchResult LauncherFixture::launchResult(const std::string& program, const std::string& parameters,
                                                     const std::string& directory, platform::ShowMode show)
{
    return launcher_.shellExecute({program, parameters, directory, show, {}});
}

void LauncherFixture::writeWinIni(const std::string& text) const { std::ofstream(files_.winIni()) << text; }

fs::path LauncherFixture::makeFile(const std::string& name, const std::string& contents, fs::perms mode) const
{
    const fs::path file = work() / name;
    // The unnamed stream closes at the end of the statement, so the contents are on file before
    // the mode is set. In the other order a mode without write permission could stop the writing.
    std::ofstream(file, std::ios::binary) << contents;
    fs::permissions(file, mode);
    return file;
}

}  // namespace nuvolar::testing
