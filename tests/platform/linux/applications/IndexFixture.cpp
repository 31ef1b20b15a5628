/*
 * Writes desktop entries into a user's and a system folder below one temporary root, and makes the
 * settings for an index over them. IndexNews then lets a test wait for the index to catch up with
 * a change: the index's callback counts news, and waitUntil() looks at the list again after each
 * count.
 */
#include "IndexFixture.h"

#include <cstdlib>
#include <fstream>

namespace nuvolar::platform {

namespace fs = std::filesystem;

IndexFixture::IndexFixture() : files_(root_ / "windows", root_ / "windows" / "nuvolar", {}, root_ / "cache")
{
    // home() is left unmade, so that a test can start without it; the first write() to it makes
    // it.
    fs::create_directories(system());
}

void IndexFixture::write(const fs::path& folder, const std::string& name, const std::string& contents)
{
    const fs::path file = folder / name;
    // The file's parent and not `folder`, since a name may hold a subfolder, as
    // "games/mines.desktop" does.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

std::string IndexFixture::entry(const std::string& name, const std::string& more)
{
    // "true" is the command of that name, not a flag: the entry needs a program that can be found
    // to be listed.
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
}

void IndexFixture::touch(const fs::path& folder, int seconds)
{
    // Counted from the stored time and not from the clock, so the time differs from the old one
    // even right after a write.
    fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(seconds));
}

ApplicationIndex::Settings IndexFixture::settings(const std::string& locale, bool withCache) const
{
    ApplicationIndex::Settings settings;
    // The order is the precedence: the user's file of an id comes before the system's.
    settings.folders = {home().string(), system().string()};
    settings.locale = MessagesLocale(locale);
    settings.desktops = {"NuvolarTest"};
    if (const char* path = std::getenv("PATH")) settings.searchPath = path;
    // A pointer into this fixture, which therefore has to outlive the indexes made with these
    // settings.
    if (withCache) settings.files = &files_;
    return settings;
}

std::vector<std::string> namesOf(const InstalledApplicationList& applications)
{
    std::vector<std::string> names;
    for (const InstalledApplication& application : applications) names.push_back(application.name);
    return names;
}

IndexNews::IndexNews(ApplicationIndex& index) : index_(index)
{
    // watch_ is the last member, so it is destroyed before the mutex and the counter that the
    // callback uses.
    watch_ = index_.watch([this] {
        const std::lock_guard lock(mutex_);
        ++count_;
        news_.notify_all();
    });
}

bool IndexNews::waitUntil(const std::function<bool(const InstalledApplicationList&)>& holds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::unique_lock lock(mutex_);
    for (;;) {
        // The count is taken before the list is looked at. News that comes between the look and
        // the wait makes count_ differ from `seen`, so the wait returns at once and that news is
        // not lost.
        const int seen = count_;
        // The index and `holds` are called without the lock, so the callback can take it
        // meanwhile.
        lock.unlock();
        if (index_.isComplete() && holds(*index_.snapshot())) return true;
        lock.lock();
        // `limit` is a point in time set once, so the minute covers all rounds together and does
        // not start again with each piece of news.
        if (!news_.wait_until(lock, limit, [&] { return count_ != seen; })) return false;
    }
}

}  // namespace nuvolar::platform
