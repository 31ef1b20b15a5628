#pragma once

#include "platform/FileInUse.h"
#include "platform/FileWatch.h"

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace nuvolar::platform {

// The file watch over inotify(7) on the file's folder: a file renamed onto
// the name (IN_MOVED_TO) or a writer closing it (IN_CLOSE_WRITE) is a
// change. A change is told only when the file is not what the program last
// took as its own: device, inode, size and times all the same means the
// event was the program's own save. While it watches, it keeps the in-use
// mark on the file (InUseMark), so that nuvolar-cfg can warn.
class LinuxFileWatch : public FileWatch {
public:
    LinuxFileWatch();
    ~LinuxFileWatch() override;
    LinuxFileWatch(const LinuxFileWatch&) = delete;
    LinuxFileWatch& operator=(const LinuxFileWatch&) = delete;

    void watch(const std::filesystem::path& file) override;
    void takeAsOwn() override;
    void onChange(std::function<void()> changed) override;

    // Reads the events waiting and tells a change; the notifier runs it
    // whenever events come. inotify queues an event before the call that
    // caused it returns, so a test can read at once what it just did.
    void readPendingEvents();

private:
    // What tells one content of the file from another without reading it.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity& other) const;
    };

    static Identity identityOf(const std::filesystem::path& file);

    int fd_ = -1;
    int watchDescriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::filesystem::path file_;
    std::string name_;
    Identity own_;
    InUseMark mark_;
    std::function<void()> changed_;
};

}  // namespace nuvolar::platform
