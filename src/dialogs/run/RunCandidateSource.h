#pragma once

#include "dialogs/run/RunSearch.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace nuvolar::dialogs {

// One thing the Run dialog's match list can start.
struct RunCandidate {
    // The texts searched; the usage is filled in by the Run command from
    // its record of starts.
    SearchCandidate texts;
    // The command the record of starts counts it under.
    std::string usageKey;
    // The source's own number for it (an entry number, a list index, ...).
    std::size_t item = 0;
};

// Where the Run dialog's matches come from: the Run history, the Start
// menu's entries, the desktop's installed applications. Each source knows
// how its own candidates start.
class RunCandidateSource {
public:
    virtual ~RunCandidateSource() = default;

    // What the source offers now; asked at every opening of the dialog.
    virtual std::vector<RunCandidate> candidates() = 0;
    // Starts one of the candidates the last call of candidates() returned.
    virtual void start(const RunCandidate& candidate) = 0;
    // From now on `changed` runs, on the GUI thread, whenever candidates()
    // would offer something new (a source still reading fills in); an empty
    // one ends that. A source that never changes while the dialog is open
    // has nothing to tell.
    virtual void watchChanges(std::function<void()> changed) { static_cast<void>(changed); }
};

}  // namespace nuvolar::dialogs
