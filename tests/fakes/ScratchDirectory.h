#pragma once

#include <filesystem>
#include <string_view>

namespace nuvolar::fakes {

// A new, empty, private directory under $TMPDIR (or /tmp), removed with all
// its contents when the object goes. Each test gets its own, so test
// processes that CTest runs in parallel never share files.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view prefix = "nuvolar-test-");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace nuvolar::fakes
