#pragma once

#include <functional>

namespace nuvolar::platform {

// What a later process can ask the running copy to do besides coming
// forward (`nuvolar --menu`, `--run`, `--setup`, `--focus`).
enum class RemoteCommand { OpenStartMenu, OpenRunDialog, OpenSetup, FocusBar };

// What the lock on the program's files says (lockFiles).
enum class FilesLock {
    Held,           // this copy holds it now
    HeldByAnother,  // another copy on this display uses the same files
    Unavailable,    // no lock could be trusted or taken
};

// One running copy per user. The first copy listens; a later copy finds it,
// asks it to come forward, and ends.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;

    // True when another copy is running and answering.
    virtual bool previousInstanceExists() = 0;

    // Asks the running copy to restore or raise its window. True when it said so.
    virtual bool activatePrevious() = 0;

    // Makes this copy the one that later copies find; `onActivate` runs (on
    // the GUI thread) for each request to come forward.
    virtual bool becomeFirstInstance(std::function<void()> onActivate) = 0;

    // Takes, for as long as this copy lives, the lock beside the program's
    // settings files that every copy on this display takes. It does not
    // depend on the folder where copies find each other, so it still keeps
    // a second copy off the files when that folder cannot be trusted.
    virtual FilesLock lockFiles() = 0;

    // Asks the running copy to carry out `command`. True when it took it.
    virtual bool sendCommand(RemoteCommand command) = 0;
    // What the first copy does with a command a later process sends; until
    // one is given, commands are refused.
    virtual void onCommand(std::function<void(RemoteCommand)> handler) = 0;
};

}  // namespace nuvolar::platform
