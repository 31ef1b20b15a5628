#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace nuvolar::platform {

class ChildReaper;

struct SpawnCommand {
    std::string executable;                // a full path; never searched, never a shell
    std::vector<std::string> argv;         // argv[0] included
    std::string directory;                 // empty: ours
    std::vector<std::string> environment;  // "NAME=value" replacing or added to ours
};

struct SpawnOutcome {
    pid_t pid = -1;
    int error = 0;  // errno of the step that failed; 0 when the program runs
    bool ok() const { return error == 0; }
};

// Starts one program. The launcher and the session start programs through
// this, so a test can stand in for what happens between their checks and
// the start (a working directory that vanishes in between, for one).
class ProgramSpawner {
public:
    virtual ~ProgramSpawner() = default;
    virtual SpawnOutcome spawn(const SpawnCommand& command) = 0;
};

// Starts programs detached from the bar: in a session of their own
// (setsid), stdin from /dev/null, default signal handling and an empty
// signal mask, no descriptor of ours but stdout and stderr. posix_spawn()
// is used because glibc reports the errno of a failed chdir or exec back to
// the caller (its clone(CLONE_VFORK) child shares the error slot), which is
// what the classic error codes are made from, and because it does not copy
// the bar's address space as fork() would. Started processes go to the
// reaper, which collects them when they end.
class DetachedSpawner : public ProgramSpawner {
public:
    explicit DetachedSpawner(ChildReaper& reaper) : reaper_(reaper) {}
    SpawnOutcome spawn(const SpawnCommand& command) override;

private:
    ChildReaper& reaper_;
};

// The classic loader code for an errno of a failed start (see the table in
// DetachedSpawner.cpp).
int classicLaunchError(int errnoValue);

}  // namespace nuvolar::platform
