/*
 * Gives a test a scratch directory that disappears with the object, plus two helpers that read and
 * write whole files byte for byte.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace nuvolar::testing {

// A private directory for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp() overwrites the six X's in place, so it needs a writable buffer; afterwards
        // `pattern` is the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvolar-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a test directory");
        }
        path_ = pattern;
    }
    ~TempDir()
    {
        // The error_code overloads report a failure here instead of throwing. A directory gets its
        // owner rights back before the iterator steps into it, so a test may leave read-only
        // folders behind.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace nuvolar::testing
