#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace nuvolar::testing {

// Records what happens to the entries of one directory while it lives:
// every open, read, write, creation, move or removal of something in it,
// also of a file that never gets a name there (O_TMPFILE shows as
// "#<inode>"). Listing the directory itself is not counted.
class DirectoryWatch {
public:
    explicit DirectoryWatch(const std::filesystem::path& directory) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ < 0 || ::inotify_add_watch(fd_, directory.c_str(), IN_ALL_EVENTS) < 0)
            throw std::runtime_error("cannot watch " + directory.string());
    }
    ~DirectoryWatch() { ::close(fd_); }
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    // The names of the entries touched so far, once per event.
    std::vector<std::string> touchedEntries()
    {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) touched_.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return touched_;
    }

private:
    int fd_;
    std::vector<std::string> touched_;
};

}  // namespace nuvolar::testing
