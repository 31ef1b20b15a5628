#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

class ProfileFile;

// The classic programs that a new bar's Start menu names, and the Linux
// programs that can stand in for them, best first.
struct ProgramStandIn {
    std::string_view classicName;              // the WIN.INI [programs] key
    std::vector<std::string_view> candidates;  // commands: program, then its words
};

const std::vector<ProgramStandIn>& defaultProgramStandIns();

// Gives WIN.INI a [programs] entry for each classic program that has none,
// pointing at the best stand-in installed here, so that the new bar's menu
// starts real programs. Entries already there, even empty ones, are the
// user's and stay as they are; a program with no stand-in installed gets no
// entry (a later start, after one is installed, adds it). `find` gives the
// full path of an installed program, or nothing. Returns whether anything
// was added.
bool addMissingProgramEntries(ProfileFile& winIni,
                              const std::function<std::optional<std::string>(std::string_view)>& find);

}  // namespace nuvolar::platform
