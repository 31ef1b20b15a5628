#pragma once

#include <functional>

namespace nuvolar::platform {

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
};

}  // namespace nuvolar::platform
