/*
 * Keeps a parsed profile and decides, by comparing stamps from stat(), whether it can be handed
 * out again or must be reloaded.
 */
#include "platform/linux/CachedProfile.h"

#include <filesystem>

namespace nuvolar::platform {

bool CachedProfile::Stamp::operator==(const Stamp& other) const
{
    // timespec has no operator== of its own, so its seconds and nanoseconds are compared one by
    // one.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<CachedProfile::Stamp> CachedProfile::stampOf(const std::string& path)
{
    struct stat info {};
    // A stat() that fails for whatever reason counts as a missing file.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

const ProfileFile& CachedProfile::current()
{
    if (!unchanged()) read();
    return profile_;
}

bool CachedProfile::unchanged() const
{
    if (!stamp_ || !settled_) return false;
    const std::string watched = fileExisted_ ? path_ : std::filesystem::path(path_).parent_path().string();
    return stampOf(watched) == stamp_;
}

// The stamp is taken before the file is read: a change while it is read
// then shows as a difference at the next look.
void CachedProfile::read()
{
    path_ = locate_();
    stamp_ = stampOf(path_);
    fileExisted_ = stamp_.has_value();
    if (!fileExisted_) stamp_ = stampOf(std::filesystem::path(path_).parent_path().string());
    const std::time_t now = now_();
    // A file changed at second 100 and read at 101 is 1 second old, so not settled; read at 102 it
    // is. A time in the future gives a negative age and stays unsettled.
    settled_ = stamp_ && now - stamp_->modified.tv_sec >= kSettleSeconds && now - stamp_->changed.tv_sec >= kSettleSeconds;
    profile_ = ProfileFile::load(path_);
}

}  // namespace nuvolar::platform
