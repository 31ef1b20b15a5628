// Everything the test program needs before its first test: an application
// object (the services use its event loop for notifiers and timers), and a
// private freedesktop environment, so that the desktop's default
// applications are the ones the tests install and not the machine's.
#include "TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace nuvolar::testing {
namespace fs = std::filesystem;
namespace {

int argcStore = 1;
char programName[] = "nuvolar_platform_linux_tests";
char* argvStore[] = {programName, nullptr};

fs::path& xdgRootStore()
{
    static fs::path root;
    return root;
}

// The desktop's default application for plain text is the recorder, so
// the launch tests can see what GIO's association produced.
void installRecorderAsTextViewer(const fs::path& root)
{
    std::ofstream(root / "data" / "applications" / "nuvolar-recorder.desktop")
        << "[Desktop Entry]\nType=Application\nName=Recorder\n"
        << "Exec=" << NUVOLAR_RECORDER_PATH << " --opened %f --name %c %d\n"
        << "MimeType=text/plain;\n";
    std::ofstream(root / "config" / "mimeapps.list") << "[Default Applications]\ntext/plain=nuvolar-recorder.desktop\n";
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        fs::path& root = xdgRootStore();
        // A folder of its own, never one a killed earlier run left behind.
        std::string pattern = (fs::temp_directory_path() / "nuvolar-xdg-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create the XDG test folder");
        root = pattern;
        fs::create_directories(root / "data" / "applications");
        fs::create_directories(root / "config");
        fs::create_directories(root / "system");
        // The MIME database is the machine's (it only says what a file is);
        // the applications are only ours.
        if (fs::exists("/usr/share/mime")) fs::create_directory_symlink("/usr/share/mime", root / "system" / "mime");
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "system").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "config").c_str(), 1);
        installRecorderAsTextViewer(root);
        ::unsetenv("DISPLAY");
        // The session the tests run in is not theirs to end.
        ::unsetenv("SESSION_MANAGER");
        app_ = new QCoreApplication(argcStore, argvStore);
    }

    void TearDown() override
    {
        delete app_;
        std::error_code ignored;
        fs::remove_all(xdgRootStore(), ignored);
    }

private:
    QCoreApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const fs::path& xdgRoot() { return xdgRootStore(); }

}  // namespace nuvolar::testing
