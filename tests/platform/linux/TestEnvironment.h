#pragma once

#include <filesystem>

namespace nuvolar::testing {

// The test program's private freedesktop directories: <root>/data is
// $XDG_DATA_HOME (applications/ holds desktop entries), <root>/config is
// $XDG_CONFIG_HOME (mimeapps.list).
const std::filesystem::path& xdgRoot();

}  // namespace nuvolar::testing
