#pragma once

#include <filesystem>
#include <iosfwd>

namespace nuvolar::tools {

// `nuvolar-cfg show FILE`: a readable summary of a configuration. `plain`
// means FILE is plain INI text rather than scrambled. Returns the exit code
// (0, or 1 with a message naming the file on `err`).
int runShowCommand(const std::filesystem::path& file, bool plain, std::ostream& out, std::ostream& err);

}  // namespace nuvolar::tools
