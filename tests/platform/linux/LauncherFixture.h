#pragma once

#include "LaunchRecord.h"
#include "XvfbServer.h"

#include "fakes/FakeHelpViewer.h"
#include "fakes/ScratchDirectory.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/ChildReaper.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/MinimizeWatcher.h"
#include "platform/linux/XConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nuvolar::testing {

// A launch service on a Windows directory of its own, with the recorder
// installed as <scratch>/bin/nvrecorder and $PATH = that bin directory, then
// the system's. Every recorder the test starts writes to record().
class LauncherFixture : public ::testing::Test {
protected:
    explicit LauncherFixture(std::string display = {});
    ~LauncherFixture() override;

    std::filesystem::path bin() const { return scratch_ / "bin"; }
    std::filesystem::path work() const { return scratch_ / "work"; }
    std::filesystem::path record() const { return scratch_ / "record.txt"; }
    std::filesystem::path recorder() const { return bin() / "nvrecorder"; }
    const platform::ProgramFiles& files() const { return files_; }

    // The code the launch service answers; launchResult() the whole answer.
    int launch(const std::string& program, const std::string& parameters = {}, const std::string& directory = {},
               platform::ShowMode show = platform::ShowMode::Normal);
    platform::LaunchResult launchResult(const std::string& program, const std::string& parameters = {},
                                        const std::string& directory = {},
                                        platform::ShowMode show = platform::ShowMode::Normal);
    void writeWinIni(const std::string& text) const;
    std::filesystem::path makeFile(const std::string& name, const std::string& contents,
                                   std::filesystem::perms mode) const;

    fakes::ScratchDirectory scratch_;
    platform::ProgramFiles files_;
    fakes::FakeHelpViewer help_;
    platform::XConnection x_;
    platform::ChildReaper reaper_;
    platform::DetachedSpawner spawner_{reaper_};
    platform::EwmhWindows windows_{x_};
    platform::MinimizeWatcher minimizer_{windows_};
    platform::GioLibrary gio_;
    platform::LinuxLauncher launcher_{files_, help_, spawner_, minimizer_, gio_};

private:
    std::string savedPath_;
};

// The same on a virtual X server of the test's own (made first, so that the
// launch service's connection can name its display).
struct OwnXvfb {
    XvfbServer xvfb;
};
class LauncherOnXvfb : public OwnXvfb, public LauncherFixture {
protected:
    LauncherOnXvfb() : LauncherFixture(xvfb.display()) {}
};

}  // namespace nuvolar::testing
