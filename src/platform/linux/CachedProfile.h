#pragma once

#include "platform/ProfileFile.h"

#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace nuvolar::platform {

// A profile file (WIN.INI) read again only when it changed on disk: every
// current() costs one stat() of the file, or of its folder while the file
// is missing (a file made in any spelling changes the folder), and reads
// and parses the file only when that differs from what was read.
//
// What "differs" means: device, inode, size, and the modification and
// change times. Those times have the file system's granularity (a kernel
// tick, or two seconds on FAT), so an edit in the same tick as the read and
// of the same size would look like no change. A file modified less than
// kSettleSeconds before it was read is therefore read again at every
// current() until a read finds it older, as racy entries are in git's index.
class CachedProfile {
public:
    static constexpr std::time_t kSettleSeconds = 2;

    // `locate` gives the file's path, found ignoring case; it is asked again
    // before every read. `now` is the time of day in seconds (time(2)).
    explicit CachedProfile(std::function<std::string()> locate, std::function<std::time_t()> now = systemTime)
        : locate_(std::move(locate)), now_(std::move(now))
    {}

    const ProfileFile& current();

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

    static std::time_t systemTime() { return std::time(nullptr); }
    static std::optional<Stamp> stampOf(const std::string& path);
    bool unchanged() const;
    void read();

    std::function<std::string()> locate_;
    std::function<std::time_t()> now_;
    std::string path_;
    // The file's stamp when it was read, or its folder's while it is missing.
    std::optional<Stamp> stamp_;
    bool fileExisted_ = false;
    bool settled_ = false;
    ProfileFile profile_;
};

}  // namespace nuvolar::platform
