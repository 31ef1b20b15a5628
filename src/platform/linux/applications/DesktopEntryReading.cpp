#include "platform/linux/applications/DesktopEntryReading.h"

#include "platform/linux/applications/DesktopEntryParser.h"
#include "platform/linux/applications/DesktopEntryRules.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace nuvolar::platform {
namespace {

constexpr std::string_view kEntrySuffix = ".desktop";
// Progress is told only after this many files, so the clock is seldom read.
constexpr int kFilesPerClockLook = 64;

long long steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isEntryName(std::string_view name) { return name.size() > kEntrySuffix.size() && name.ends_with(kEntrySuffix); }

// A directory entry's type; symbolic links are followed.
unsigned char typeOf(int folder, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return entry.d_type;
    struct stat status {};
    if (::fstatat(folder, entry.d_name, &status, 0) != 0) return DT_UNKNOWN;
    if (S_ISDIR(status.st_mode)) return DT_DIR;
    return S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
}

// The whole file into the front of `buffer`, which keeps its size from
// file to file so that it is not cleared for each; nothing when the file
// cannot be read or is larger than `limit`.
std::optional<std::string_view> readFileAt(int folder, const char* name, std::string& buffer, std::size_t limit)
{
    const int file = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    if (buffer.size() < 16384) buffer.resize(16384);
    std::size_t length = 0;
    ssize_t got = 0;
    do {
        if (length == buffer.size()) {
            if (length > limit) break;
            buffer.resize(length * 2);
        }
        got = ::read(file, buffer.data() + length, buffer.size() - length);
        if (got > 0) length += static_cast<std::size_t>(got);
    } while (got > 0);
    ::close(file);
    if (got != 0 || length > limit) return std::nullopt;
    return std::string_view(buffer.data(), length);
}

}  // namespace

DesktopEntryReading::DesktopEntryReading(const MessagesLocale& locale, std::vector<std::string> desktops,
                                         const std::atomic<bool>& stop)
    : locale_(locale), desktops_(std::move(desktops)), stop_(stop)
{}

DesktopEntryReading::Result DesktopEntryReading::read(const std::vector<std::string>& folders, const Progress& progress)
{
    progress_ = progress;
    result_ = {};
    ids_.clear();
    folders_.clear();
    lastProgress_ = steadyMilliseconds();
    for (const std::string& path : folders) {
        if (stop_.load(std::memory_order_relaxed)) break;
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            result_.folders.push_back(stampOf(path));
        } else if (enterFolder(folder, path)) {
            readTree(folder, path, "");
        }
    }
    return std::exchange(result_, {});
}

// Takes the folder's stamp before its entries are read, so that a change
// made meanwhile leaves the stamp stale. False (the folder closed) for one
// read before.
bool DesktopEntryReading::enterFolder(int folder, const std::string& path)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !folders_.insert({status.st_dev, status.st_ino}).second) {
        ::close(folder);
        return false;
    }
    result_.folders.push_back({path, true, status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
    return true;
}

// The folder's own entries first, then its subfolders' ("kde4/x.desktop"
// has the id "kde4-x.desktop"). Closes `folder`.
void DesktopEntryReading::readTree(int folder, const std::string& path, const std::string& idPrefix)
{
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return;
    }
    std::vector<std::string> subfolders;
    while (const dirent* entry = ::readdir(listing)) {
        if (stop_.load(std::memory_order_relaxed)) break;
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const unsigned char type = typeOf(folder, *entry);
        if (type == DT_DIR) {
            subfolders.emplace_back(name);
        } else if (type == DT_REG && isEntryName(name)) {
            readEntry(folder, entry->d_name, idPrefix + entry->d_name);
        }
    }
    for (const std::string& name : subfolders) {
        const std::string subpath = path + '/' + name;
        const int subfolder = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (subfolder >= 0 && enterFolder(subfolder, subpath)) readTree(subfolder, subpath, idPrefix + name + '-');
    }
    ::closedir(listing);
}

void DesktopEntryReading::readEntry(int folder, const char* name, std::string id)
{
    if (!ids_.insert(id).second) return;
    if (const std::optional<std::string_view> text = readFileAt(folder, name, buffer_, kMaxEntryBytes)) {
        if (std::optional<DesktopEntryKeys> keys = parseDesktopEntry(*text, locale_)) {
            if (auto application = shownApplication(std::move(id), std::move(*keys), desktops_)) {
                result_.applications.push_back(std::move(*application));
            }
        }
    }
    tellProgress();
}

void DesktopEntryReading::tellProgress()
{
    if (!progress_ || ++sinceClock_ < kFilesPerClockLook) return;
    sinceClock_ = 0;
    const long long now = steadyMilliseconds();
    if (now - lastProgress_ < kProgressMs) return;
    lastProgress_ = now;
    progress_(result_.applications);
}

}  // namespace nuvolar::platform
