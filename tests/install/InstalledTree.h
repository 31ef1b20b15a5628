#pragma once

// The two installs that the set-up tests of this folder make
// (CMakeLists.txt): the install rules run into a temporary prefix, and the
// Debian package installed by dpkg into a throw-away root.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace nuvolar::e2e {

struct InstalledTree {
    std::string name;
    std::filesystem::path prefix;  // holds bin/, share/

    std::filesystem::path program(const std::string& file) const { return prefix / "bin" / file; }
    std::filesystem::path bar() const { return program("nuvolar"); }
};

inline std::ostream& operator<<(std::ostream& out, const InstalledTree& tree) { return out << tree.name; }

inline std::vector<InstalledTree> installedTrees()
{
    return {{"Prefix", NUVOLAR_TEST_PREFIX}, {"Package", std::filesystem::path(NUVOLAR_TEST_PACKAGE_ROOT) / "usr"}};
}

}  // namespace nuvolar::e2e
