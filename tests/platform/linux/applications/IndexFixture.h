#pragma once

#include "platform/ProgramFiles.h"
#include "platform/linux/applications/ApplicationIndex.h"
#include "support/TempDir.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nuvolar::platform {

// Two data folders written by the test, a user's ("home") and the
// system's, and a cache folder; indexes over them with "NuvolarTest" the
// current desktop.
class IndexFixture {
public:
    IndexFixture();

    std::filesystem::path home() const { return root_ / "home" / "applications"; }
    std::filesystem::path system() const { return root_ / "system" / "applications"; }
    std::filesystem::path cacheFile() const { return files_.cacheDirectory() / ApplicationIndex::kCacheFileName; }

    // Writes `contents` to `folder`/`name`, making the folders it needs.
    static void write(const std::filesystem::path& folder, const std::string& name, const std::string& contents);
    // A minimal shown entry named `name`.
    static std::string entry(const std::string& name, const std::string& more = "");
    // The folder's modification time moved by `seconds`, as a change of its
    // entries would.
    static void touch(const std::filesystem::path& folder, int seconds = 10);

    ApplicationIndex::Settings settings(const std::string& locale = "C", bool withCache = true) const;

private:
    testing::TempDir root_;
    ProgramFiles files_;
};

// The names an index lists, in its order.
std::vector<std::string> namesOf(const InstalledApplicationList& applications);

// Waits, woken by the index's own news, until `holds` is true of its list;
// false when it never is (within a minute, the failure's limit).
class IndexNews {
public:
    explicit IndexNews(ApplicationIndex& index);
    bool waitUntil(const std::function<bool(const InstalledApplicationList&)>& holds);

private:
    ApplicationIndex& index_;
    std::mutex mutex_;
    std::condition_variable news_;
    int count_ = 0;
    Subscription watch_;
};

}  // namespace nuvolar::platform
