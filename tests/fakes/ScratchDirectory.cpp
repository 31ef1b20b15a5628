#include "ScratchDirectory.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace nuvolar::fakes {

ScratchDirectory::ScratchDirectory(std::string_view prefix)
{
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    // create_directory() reports whether it made the directory, so a name
    // another process took in the meantime is simply skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base / (std::string(prefix) + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            path_ = fs::canonical(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch directory in " + base.string());
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace nuvolar::fakes
