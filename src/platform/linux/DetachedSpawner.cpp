#include "platform/linux/DetachedSpawner.h"

#include "platform/Launcher.h"
#include "platform/linux/ChildReaper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <unistd.h>

extern char** environ;

namespace nuvolar::platform {
namespace {

struct ErrnoMapping {
    int errnoValue;
    int classic;
};

// Why each: a missing file or interpreter is "file not found"; a missing or
// non-directory component of the path is "path not found"; permission and a
// busy text file are the classic sharing or protection error; a file the
// kernel cannot load is an invalid executable; exhausted memory, processes
// or argument space are out of memory.
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, launch_error::kFileNotFound},       {ENAMETOOLONG, launch_error::kFileNotFound},
    {ELOOP, launch_error::kFileNotFound},        {ENOTDIR, launch_error::kPathNotFound},
    {EACCES, launch_error::kAccessDenied},       {EPERM, launch_error::kAccessDenied},
    {ETXTBSY, launch_error::kAccessDenied},      {EISDIR, launch_error::kAccessDenied},
    {ENOEXEC, launch_error::kInvalidExecutable}, {ELIBBAD, launch_error::kInvalidExecutable},
    {EINVAL, launch_error::kInvalidExecutable},  {ENOMEM, launch_error::kOutOfMemory},
    {EAGAIN, launch_error::kOutOfMemory},        {E2BIG, launch_error::kOutOfMemory},
    {EMFILE, launch_error::kOutOfMemory},        {ENFILE, launch_error::kOutOfMemory},
};

class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Every signal goes back to its default, not only those the bar
    // changed: glibc's child (2.36) visits each signal before exec either
    // way, setting those in the set and asking for the disposition of each
    // other one, so the full set is the shortest (one rt_sigaction per
    // signal; a start measured 117 us against 127 us with a set of one).
    int prepare(const std::string& directory)
    {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        int rc = posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (rc == 0) rc = posix_spawnattr_setsigmask(&attr_, &none);
        if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr_, &all);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (rc == 0 && !directory.empty()) rc = posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
        if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        return rc;
    }

    posix_spawnattr_t* attr() { return &attr_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

// Our environment with the command's variables put in: one that names a
// variable we have replaces ours, the others come at the end.
std::vector<char*> environmentFor(const std::vector<std::string>& additions)
{
    std::vector<char*> envp;
    auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        const bool replaced = std::any_of(additions.begin(), additions.end(),
                                          [&](const std::string& addition) { return nameOf(addition) == name; });
        if (!replaced) envp.push_back(*entry);
    }
    for (const std::string& addition : additions) envp.push_back(const_cast<char*>(addition.c_str()));
    envp.push_back(nullptr);
    return envp;
}

}  // namespace

SpawnOutcome DetachedSpawner::spawn(const SpawnCommand& command)
{
    SpawnOutcome outcome;
    SpawnSetup setup;
    if (const int rc = setup.prepare(command.directory); rc != 0) {
        outcome.error = rc;
        return outcome;
    }
    std::vector<char*> argv;
    argv.reserve(command.argv.size() + 1);
    for (const auto& word : command.argv) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> envp;
    if (!command.environment.empty()) envp = environmentFor(command.environment);

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, command.executable.c_str(), setup.actions(), setup.attr(), argv.data(),
                                 envp.empty() ? environ : envp.data());
    if (rc != 0) {
        // A child that failed after clone has already exited; collect it.
        outcome.error = rc;
        reaper_.sweep();
        return outcome;
    }
    outcome.pid = pid;
    reaper_.adopt(pid);
    return outcome;
}

int classicLaunchError(int errnoValue)
{
    for (const auto& row : kErrnoTable) {
        if (row.errnoValue == errnoValue) return row.classic;
    }
    return launch_error::kFileNotFound;
}

}  // namespace nuvolar::platform
