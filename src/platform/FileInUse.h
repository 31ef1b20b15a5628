#pragma once

#include <filesystem>

namespace nuvolar::platform {

// The mark a running bar keeps on the configuration file it uses: a
// shared lock (flock) on the file, so that another program about to change
// the file can tell that a bar will notice (markedInUse). A file replaced by
// a rename is a new file: the mark is made again on it (mark()). The mark
// goes with its holder, a killed one included.
class InUseMark {
public:
    InUseMark() = default;
    ~InUseMark();
    InUseMark(const InUseMark&) = delete;
    InUseMark& operator=(const InUseMark&) = delete;

    // Marks the file that `file` is now (a link is followed); the earlier
    // mark goes. A file that is missing or not regular is not marked.
    void mark(const std::filesystem::path& file);
    void clear();

private:
    int fd_ = -1;
};

// Whether a mark holds `file` in use (this process's own marks count too).
bool markedInUse(const std::filesystem::path& file);

}  // namespace nuvolar::platform
