#pragma once

#include <filesystem>
#include <functional>

namespace nuvolar::platform {

// Tells when another program changes a file on disk: written in place, or
// replaced by a new file renamed onto its name (as every careful writer
// does, this program included). What the program itself last read or wrote
// is taken as its own and not told.
class FileWatch {
public:
    virtual ~FileWatch() = default;

    // Watches `file` from now on (a link is followed to the file it names),
    // instead of the file watched before, and takes what it holds now as
    // the program's own. Empty: nothing is watched.
    virtual void watch(const std::filesystem::path& file) = 0;
    // What the watched file holds now is the program's own (it has just read
    // or written it whole).
    virtual void takeAsOwn() = 0;
    // Called on the GUI thread for each change that is not the program's own.
    virtual void onChange(std::function<void()> changed) = 0;
};

}  // namespace nuvolar::platform
