#pragma once

#include "platform/CommandPrograms.h"
#include "platform/ProfileFile.h"

#include <filesystem>
#include <optional>

namespace nuvolar::platform {

class ProgramFiles;

// The programs of command lines as the launcher would find them, without
// looking on disk: the first word split like a shell splits words, a DOS
// spelling made a Linux one, a bare name followed through WIN.INI's
// [programs] aliases (the name as written, without its DOS program
// extension, or with .EXE .COM .BAT or .PIF), the directory left off.
// WIN.INI is read again whenever its modification time changed.
class WinIniCommandPrograms : public CommandPrograms {
public:
    explicit WinIniCommandPrograms(const ProgramFiles& files) : files_(files) {}

    std::string programOf(std::string_view commandLine) override;

private:
    const ProfileFile& winIni();
    std::optional<std::string> aliasOf(const std::string& name);

    const ProgramFiles& files_;
    ProfileFile winIni_;
    std::optional<std::filesystem::file_time_type> readAt_;
    bool loaded_ = false;
};

}  // namespace nuvolar::platform
