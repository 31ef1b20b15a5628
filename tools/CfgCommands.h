#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace nuvolar::tools {

// The whole of nuvolar-cfg: `args` are the words after the program name.
// Returns the exit code: 0 done, 1 a file could not be read or written (the
// message names it), 2 bad usage (a one-line message).
int runCfg(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nuvolar::tools
