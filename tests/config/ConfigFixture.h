#pragma once

#include "RecordingConfigHost.h"

#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/Scrambler.h"
#include "fakes/FakePlatform.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/ClassicMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace nuvolar::testing {

// A configuration state (a new bar with the classic menu put in,
// support/ClassicMenu.h) with a recording host and a fake desktop, in a
// Windows directory of its own, with temporary files going to a private
// directory so a test can see that none is left behind.
class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture()
    {
        if (const char* old = std::getenv("TMPDIR")) savedTmpdir_ = old;
        std::filesystem::create_directory(tmp());
        ::setenv("TMPDIR", tmp().c_str(), 1);
    }
    ~ConfigFixture() override
    {
        if (savedTmpdir_)
            ::setenv("TMPDIR", savedTmpdir_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    std::filesystem::path tmp() const { return fake.home / "tmp"; }
    std::string path(const std::string& name) const { return (fake.home / name).string(); }

    // Scrambled configuration files from and to plain INI text.
    void writeConfig(const std::string& name, std::string plain) const
    {
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        writeFile(fake.home / name, plain);
    }
    std::string readConfig(const std::string& name) const
    {
        std::string bytes = readFile(fake.home / name);
        config::scrambleBuffer(bytes, config::ScrambleDirection::Unscramble);
        return bytes;
    }
    platform::ProfileFile readProfile(const std::string& name) const
    {
        return platform::ProfileFile::parse(readConfig(name));
    }

    bool tempDirectoryEmpty() const { return std::filesystem::is_empty(tmp()); }

    fakes::FakePlatform fake;
    RecordingConfigHost host;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{fake.files.helpFile(), passwordHashing};
    config::ConfigFile file{withClassicMenu(state), host, fake.desktop, fake.files, "Nuvolar 1.10"};

private:
    std::optional<std::string> savedTmpdir_;
};

}  // namespace nuvolar::testing
