#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

class ProfileFile;

// Where a name given to the launch service leads: an existing file, found
// where the classic loader would look for it, or the error code to report.
struct Location {
    std::string file;                    // the file found (full path); empty when missing
    std::vector<std::string> aliasArgs;  // words of a WIN.INI [programs] command after its program
    int error = 0;                       // 2 (file) or 3 (path) when nothing was found
    bool found() const { return error == 0; }
};

// Finds programs and documents:
// - a name with a directory part (either separator; a DOS drive is dropped)
//   is a path, relative to the working directory when one is given;
// - a bare name is first looked up in WIN.INI [programs] (key = the name as
//   written, or with/without a DOS program extension; value = a command to
//   run instead), then in each $PATH directory (executables only), then in
//   the Windows directory, then in the working directory.
// Every look-up ignores ASCII case and, when the name ends in .EXE .COM .BAT
// or .PIF, tries it without that extension as well, so "NOTEPAD.EXE" finds
// /usr/bin/notepad.
class ProgramLocator {
public:
    ProgramLocator(std::filesystem::path windowsDirectory, std::string searchPath);

    // `winIni` null: no aliases (used for the command an alias names, so two
    // aliases cannot send the look-up round in circles).
    Location locate(std::string_view name, const std::filesystem::path& directory, const ProfileFile* winIni) const;

    static bool hasDosProgramExtension(std::string_view name);
    // DOS spelling to Linux spelling: the drive goes, backslashes become
    // slashes ("C:\WIN\CALC.EXE" gives "/WIN/CALC.EXE").
    static std::string linuxSpelling(std::string_view name);
    static std::string withoutDosProgramExtension(std::string_view name);

private:
    Location locatePath(std::string_view name, const std::filesystem::path& directory) const;
    std::optional<Location> locateAlias(std::string_view name, const std::filesystem::path& directory,
                                        const ProfileFile& winIni) const;
    std::optional<std::string> searchPath(std::string_view name) const;

    std::filesystem::path windowsDirectory_;
    std::vector<std::filesystem::path> pathDirectories_;
};

// The entry named `name` in `directory`, matched exactly, then in lower case,
// then without regard to ASCII case; nothing when there is none.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& directory, std::string_view name);
// The first two of those steps, and the last one alone.
std::optional<std::filesystem::path> findExactOrLowerCase(const std::filesystem::path& directory,
                                                          std::string_view name);
std::optional<std::filesystem::path> findByScanning(const std::filesystem::path& directory, std::string_view name);

}  // namespace nuvolar::platform
