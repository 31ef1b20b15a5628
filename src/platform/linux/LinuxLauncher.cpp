#include "platform/linux/LinuxLauncher.h"

#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/DocumentAssociations.h"
#include "platform/linux/MinimizeWatcher.h"
#include "platform/linux/ProgramLocator.h"
#include "platform/linux/ShellWords.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nuvolar::platform {
namespace fs = std::filesystem;
namespace {

constexpr int kHelpViewerStarted = 33;
// A document that nothing opens has no errno of its own.
constexpr const char* kNothingOpensIt = "No application is set to open this type of file";

// The system's reason for `errnoValue`, as strerror(3) words it.
std::string reasonOf(int errnoValue) { return std::error_code(errnoValue, std::generic_category()).message(); }

LaunchResult failure(int code, int errnoValue, LaunchResult::Failed failed = LaunchResult::Failed::Program,
                     std::string failedName = {})
{
    return {code, reasonOf(errnoValue), failed, std::move(failedName)};
}

// An ELF file or a "#!" script, from its first four bytes.
bool startsLikeAProgram(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    char head[4] = {};
    const ssize_t got = ::read(fd, head, sizeof(head));
    ::close(fd);
    return (got >= 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

// The working directory as the program will get it: empty stays ours; a
// missing one (or a file) is path not found.
std::optional<LaunchResult> resolveDirectory(const std::string& requested, fs::path& directory)
{
    if (requested.empty()) return std::nullopt;
    directory = resolveIgnoringCase(fs::path(ProgramLocator::linuxSpelling(requested)));
    std::error_code error;
    if (fs::is_directory(directory, error)) return std::nullopt;
    return failure(launch_error::kPathNotFound, fs::exists(directory, error) ? ENOTDIR : ENOENT,
                   LaunchResult::Failed::Directory, requested);
}

}  // namespace

LinuxLauncher::LinuxLauncher(const ProgramFiles& files, HelpViewer& help, ProgramSpawner& spawner,
                             MinimizeWatcher& minimizer, GioLibrary& gio)
    : files_(files), help_(help), spawner_(spawner), minimizer_(minimizer), gio_(gio),
      winIni_([&files] { return files.winIni(); })
{}

const ProgramLocator& LinuxLauncher::locator()
{
    const char* path = std::getenv("PATH");
    const std::string_view current = path != nullptr ? path : "";
    if (!locator_ || current != searchPath_) {
        searchPath_ = current;
        locator_.emplace(files_.windowsDirectory(), searchPath_);
    }
    return *locator_;
}

LaunchResult LinuxLauncher::shellExecute(const LaunchRequest& request)
{
    fs::path directory;
    if (std::optional<LaunchResult> refused = resolveDirectory(request.directory, directory)) return *refused;
    if (request.program.empty()) return failure(launch_error::kFileNotFound, ENOENT);
    if (equalsIgnoringAsciiCase(DocumentAssociations::extensionOf(request.program), "hlp")) {
        return openHelp(request.program, directory);
    }
    // The user may have edited WIN.INI since the last launch.
    const ProfileFile& winIni = winIni_.current();
    const ProgramLocator& locator = this->locator();
    const Location target = locator.locate(request.program, directory, &winIni);
    if (!target.found()) return failure(target.error, ENOENT);
    Command command;
    if (std::optional<LaunchResult> refused =
            commandFor(target, splitShellWords(request.parameters), directory, winIni, locator, command)) {
        return *refused;
    }
    return run(command, directory, request);
}

LaunchResult LinuxLauncher::openHelp(const std::string& program, const fs::path& directory)
{
    // The bar names its own help file after itself; wherever that name
    // points, the help file that ships with the program is the one meant.
    const std::string own = files_.helpFile();
    const Location found = locator().locate(program, directory, nullptr);
    if (found.found()) {
        help_.showContents(found.file);
    } else if (equalsIgnoringAsciiCase(fileNamePart(program), fileNamePart(own))) {
        help_.showContents(own);
    } else {
        return failure(found.error, ENOENT);
    }
    return kHelpViewerStarted;
}

// One stat() decides, and the file is read only where its kind and name
// leave the answer open: an executable without an extension is a program
// whatever it starts with.
bool LinuxLauncher::isProgram(const std::string& file, const ProfileFile& winIni) const
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return ProgramLocator::hasDosProgramExtension(file);
    if (S_ISDIR(info.st_mode)) return false;
    if (ProgramLocator::hasDosProgramExtension(file)) return true;
    const bool executable = S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
    const bool hasExtension = !DocumentAssociations::extensionOf(file).empty();
    if (executable && !hasExtension) return true;
    if (startsLikeAProgram(file)) return true;
    // Files on FAT or NTFS media all carry execute bits; a letter or a
    // picture there is still a document when something opens its type.
    return executable && !association(file, winIni);
}

std::optional<std::vector<std::string>> LinuxLauncher::association(const std::string& document,
                                                                   const ProfileFile& winIni) const
{
    if (auto words = DocumentAssociations::fromWinIni(winIni, document)) return words;
    return DocumentAssociations::fromDesktop(gio_, document);
}

std::optional<LaunchResult> LinuxLauncher::commandFor(const Location& target,
                                                      const std::vector<std::string>& parameters,
                                                      const fs::path& directory, const ProfileFile& winIni,
                                                      const ProgramLocator& locator, Command& command) const
{
    if (isProgram(target.file, winIni)) {
        command.executable = target.file;
        command.argv = {target.file};
        command.argv.insert(command.argv.end(), target.aliasArgs.begin(), target.aliasArgs.end());
        command.argv.insert(command.argv.end(), parameters.begin(), parameters.end());
        return std::nullopt;
    }
    // A document the bar cannot read is refused here rather than by the
    // application it would have opened.
    if (::access(target.file.c_str(), R_OK) != 0) return failure(launch_error::kAccessDenied, errno);
    const auto words = association(target.file, winIni);
    if (!words) return LaunchResult(launch_error::kNoAssociation, kNothingOpensIt);
    const Location program = locator.locate(words->front(), directory, &winIni);
    if (!program.found()) {
        return failure(program.error, ENOENT, LaunchResult::Failed::OpeningProgram, words->front());
    }
    if (!isProgram(program.file, winIni)) {
        return failure(launch_error::kNoAssociation, ENOEXEC, LaunchResult::Failed::OpeningProgram, words->front());
    }
    command.executable = program.file;
    command.argv = {program.file};
    command.argv.insert(command.argv.end(), program.aliasArgs.begin(), program.aliasArgs.end());
    command.argv.insert(command.argv.end(), words->begin() + 1, words->end());
    return std::nullopt;
}

LaunchResult LinuxLauncher::run(const Command& command, const fs::path& directory, const LaunchRequest& request)
{
    const SpawnOutcome outcome =
        spawner_.spawn({command.executable, command.argv, directory.string(), request.environment});
    if (!outcome.ok()) {
        // The directory was there a moment ago; if chdir failed because it
        // went away, say so with the classic code for it.
        std::error_code error;
        if (outcome.error == ENOENT && !directory.empty() && !fs::is_directory(directory, error)) {
            return failure(launch_error::kPathNotFound, ENOENT, LaunchResult::Failed::Directory, request.directory);
        }
        return failure(classicLaunchError(outcome.error), outcome.error);
    }
    if (request.show == ShowMode::Minimized) minimizer_.watch(outcome.pid);
    return outcome.pid >= launch_error::kFirstSuccess ? static_cast<int>(outcome.pid) : launch_error::kFirstSuccess;
}

}  // namespace nuvolar::platform
