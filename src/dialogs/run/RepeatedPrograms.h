#pragma once

#include "dialogs/run/RunCandidateSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::dialogs {

// The Run dialog lists a program once: a Start-menu entry and an installed
// application that run the same command are one match, the one of the
// source asked first (the Start menu's, with its description), ranked by
// the more used of the two. Candidates of one source are all kept, and so
// is every candidate of `keepAll` (the Run history, whose commands are
// typed texts, not programs).
//
// `owners` names each candidate's source and is kept in step.
void dropRepeatedPrograms(std::vector<RunCandidate>& candidates, std::vector<RunCandidateSource*>& owners,
                          const RunCandidateSource* keepAll);

// What a command line runs, for the comparison: its words without the
// Desktop Entry Specification's field codes (a word that is only "%f",
// "%U" and the like), one blank between words.
std::string programIdentity(std::string_view commandLine);

}  // namespace nuvolar::dialogs
