#include "platform/linux/applications/DesktopEntryReading.h"

#include "platform/linux/applications/DesktopEntryParser.h"
#include "platform/linux/applications/DesktopEntryRules.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace nuvolar::platform {
namespace {

constexpr std::string_view kEntrySuffix = ".desktop";
// Files a thread takes at a time; fewer files than two batches are read
// by the calling thread alone.
constexpr std::size_t kBatchFiles = 256;
constexpr int kMostThreads = 4;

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

// The files to read, handed out a batch at a time; each batch's
// applications are kept apart until the end, so that what the finished
// batches found can be told while the others are read.
class DesktopEntryReading::Batches {
public:
    explicit Batches(std::size_t files)
        : count_((files + kBatchFiles - 1) / kBatchFiles),
          found_(count_),
          done_(std::make_unique<std::atomic<bool>[]>(count_))
    {}

    std::size_t count() const { return count_; }
    // The next batch nobody took yet; false when there is none.
    bool take(std::size_t& batch)
    {
        batch = next_.fetch_add(1);
        return batch < count_;
    }
    // True once every batch is taken: the reading is about to end.
    bool allTaken() const { return next_.load() >= count_; }
    std::vector<IndexedApplication>& found(std::size_t batch) { return found_[batch]; }
    void finish(std::size_t batch) { done_[batch].store(true, std::memory_order_release); }

    std::vector<IndexedApplication> finishedSoFar() const
    {
        std::vector<IndexedApplication> all;
        for (std::size_t batch = 0; batch < count_; ++batch) {
            if (done_[batch].load(std::memory_order_acquire))
                all.insert(all.end(), found_[batch].begin(), found_[batch].end());
        }
        return all;
    }
    std::vector<IndexedApplication> all()
    {
        std::vector<IndexedApplication> everything;
        for (std::vector<IndexedApplication>& found : found_) {
            std::move(found.begin(), found.end(), std::back_inserter(everything));
        }
        return everything;
    }

private:
    const std::size_t count_;
    std::vector<std::vector<IndexedApplication>> found_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::atomic<std::size_t> next_ = 0;
};

int DesktopEntryReading::defaultThreads()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(processors), 1, kMostThreads);
}

DesktopEntryReading::DesktopEntryReading(const MessagesLocale& locale, std::vector<std::string> desktops,
                                         const std::atomic<bool>& stop, int threads)
    : locale_(locale), desktops_(std::move(desktops)), stop_(stop), threads_(std::max(1, threads))
{}

DesktopEntryReading::~DesktopEntryReading() { closeFolders(); }

DesktopEntryReading::Result DesktopEntryReading::read(const std::vector<std::string>& folders, const Progress& progress)
{
    result_ = {};
    files_.clear();
    ids_.clear();
    folderIds_.clear();
    for (const std::string& path : folders) {
        if (stop_.load(std::memory_order_relaxed)) break;
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            result_.folders.push_back(stampOf(path));
        } else if (enterFolder(folder, path)) {
            listTree(folder, path, "");
        }
    }
    readEntries(progress);
    closeFolders();
    return std::exchange(result_, {});
}

// Takes the folder's stamp before its entries are listed, so that a change
// made meanwhile leaves the stamp stale, and keeps the folder open for its
// files to be read. False (the folder closed) for one listed before.
bool DesktopEntryReading::enterFolder(int folder, const std::string& path)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !folderIds_.insert({status.st_dev, status.st_ino}).second) {
        ::close(folder);
        return false;
    }
    openFolders_.push_back(folder);
    result_.folders.push_back({path, true, status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
    return true;
}

// The folder's own entries first, then its subfolders' ("kde4/x.desktop"
// has the id "kde4-x.desktop").
void DesktopEntryReading::listTree(int folder, const std::string& path, const std::string& idPrefix)
{
    const int listed = ::dup(folder);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (listing == nullptr) {
        if (listed >= 0) ::close(listed);
        return;
    }
    std::vector<std::string> subfolders;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const unsigned char type = typeOf(folder, *entry);
        if (type == DT_DIR) {
            subfolders.emplace_back(name);
        } else if (type == DT_REG && isEntryName(name)) {
            std::string id = idPrefix + entry->d_name;
            if (ids_.insert(id).second) files_.push_back({folder, entry->d_name, std::move(id)});
        }
    }
    ::closedir(listing);
    for (const std::string& name : subfolders) {
        const std::string subpath = path + '/' + name;
        const int subfolder = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (subfolder >= 0 && enterFolder(subfolder, subpath)) listTree(subfolder, subpath, idPrefix + name + '-');
    }
}

// The calling thread reads batches too, and between them tells the
// progress to whoever wants it.
void DesktopEntryReading::readEntries(const Progress& progress)
{
    Batches batches(files_.size());
    const auto work = [this, &batches] {
        std::string buffer;
        for (std::size_t batch = 0; batches.take(batch);) {
            const std::size_t first = batch * kBatchFiles;
            readBatch(first, std::min(first + kBatchFiles, files_.size()), buffer, batches.found(batch));
            batches.finish(batch);
        }
    };
    const int helpers = batches.count() < 2 ? 0 : std::min<int>(threads_, static_cast<int>(batches.count())) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);

    std::string buffer;
    long long lastTold = steadyMilliseconds();
    for (std::size_t batch = 0; batches.take(batch);) {
        const std::size_t first = batch * kBatchFiles;
        readBatch(first, std::min(first + kBatchFiles, files_.size()), buffer, batches.found(batch));
        batches.finish(batch);
        if (progress.tell && !batches.allTaken() && steadyMilliseconds() - lastTold >= kProgressMs &&
            progress.wanted()) {
            progress.tell(batches.finishedSoFar());
            lastTold = steadyMilliseconds();
        }
    }
    for (std::thread& thread : threads) thread.join();
    result_.applications = batches.all();
}

void DesktopEntryReading::readBatch(std::size_t first, std::size_t end, std::string& buffer,
                                    std::vector<IndexedApplication>& applications) const
{
    for (std::size_t i = first; i < end && !stop_.load(std::memory_order_relaxed); ++i) {
        const EntryFile& file = files_[i];
        const std::optional<std::string_view> text = readFileAt(file.folder, file.name.c_str(), buffer, kMaxEntryBytes);
        if (!text) continue;
        if (std::optional<DesktopEntryKeys> keys = parseDesktopEntry(*text, locale_)) {
            if (auto application = shownApplication(file.id, std::move(*keys), desktops_)) {
                applications.push_back(std::move(*application));
            }
        }
    }
}

void DesktopEntryReading::closeFolders()
{
    for (int folder : std::exchange(openFolders_, {})) ::close(folder);
}

}  // namespace nuvolar::platform
