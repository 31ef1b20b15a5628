/*
 * Reduces a command line to the bare name of the program it would start, going by its text and
 * WIN.INI alone. programOf() takes the first word, lets aliasOf() replace it when it has no
 * directory part, then strips what surrounds the name. aliasOf() reads through winIni(), which
 * keeps the parsed file between calls.
 */
#include "platform/linux/WinIniCommandPrograms.h"

#include "platform/ProgramFiles.h"
#include "platform/linux/ProgramLocator.h"
#include "platform/linux/ShellWords.h"

#include <array>
#include <cctype>

namespace nuvolar::platform {
namespace {

constexpr std::array<const char*, 4> kDosProgramExtensions{".EXE", ".COM", ".BAT", ".PIF"};

std::string asciiLower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string firstWord(std::string_view commandLine)
{
    const std::vector<std::string> words = splitShellWords(commandLine);
    return words.empty() ? std::string() : ProgramLocator::linuxSpelling(words.front());
}

}  // namespace

std::string WinIniCommandPrograms::programOf(std::string_view commandLine)
{
    std::string program = firstWord(commandLine);
    if (program.empty()) return program;
    if (program.find('/') == std::string::npos) {
        // The target is not looked up again, so two aliases naming each other cannot loop.
        if (std::optional<std::string> alias = aliasOf(program)) program = std::move(*alias);
    }
    program = std::filesystem::path(program).filename().string();
    if (ProgramLocator::hasDosProgramExtension(program)) {
        // Only a name with a DOS extension is lowered: "C:\WIN\CALC.EXE" ends as "calc", while
        // "Calc" keeps its capital.
        program = asciiLower(ProgramLocator::withoutDosProgramExtension(program));
    }
    return program;
}

std::optional<std::string> WinIniCommandPrograms::aliasOf(const std::string& name)
{
    const std::string bare = ProgramLocator::withoutDosProgramExtension(name);
    // The name as written comes first, so its own entry wins over the other spellings.
    std::vector<std::string> keys{name, bare};
    for (const char* extension : kDosProgramExtensions) keys.push_back(bare + extension);
    const ProfileFile& programs = winIni();
    for (const std::string& key : keys) {
        // An empty value is the user's way of saying "no alias".
        std::string target = firstWord(programs.get("programs", key));
        if (!target.empty()) return target;
    }
    return std::nullopt;
}

const ProfileFile& WinIniCommandPrograms::winIni()
{
    const std::filesystem::path file = files_.winIni();
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(file, error);
    // Without a readable time the stamp is empty, and empty stamps compare equal: a missing file
    // is loaded once, then again when it appears.
    const std::optional<std::filesystem::file_time_type> stamp =
        error ? std::nullopt : std::optional<std::filesystem::file_time_type>(modified);
    if (!loaded_ || stamp != readAt_) {
        winIni_ = ProfileFile::load(file);
        readAt_ = stamp;
        loaded_ = true;
    }
    return winIni_;
}

}  // namespace nuvolar::platform
