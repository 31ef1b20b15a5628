#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::testing {

// What launch_recorder wrote about itself.
struct LaunchRecord {
    std::vector<std::string> argv;
    std::string cwd;
    long pid = 0;
    long sid = 0;
    std::string stdinTarget;
    int extraDescriptors = -1;
    std::map<std::string, std::string> environment;
};

// Waits (pumping the Qt event loop, so reapers and watchers run) until the
// recorder has written `file`, and reads it; nothing after the timeout.
std::optional<LaunchRecord> waitForRecord(const std::filesystem::path& file,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(10));
std::optional<std::string> waitForFile(const std::filesystem::path& file,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the Qt event loop for a while: the step of a poll.
void pumpEvents(std::chrono::milliseconds duration);

// Delivers every event posted so far (deferred deletes too), and nothing
// more: whatever was queued before has happened once it returns.
void deliverPostedEvents();

// Processes whose parent is this process and that have ended but were not
// collected.
std::vector<long> zombieChildren();

// The path of the recorder program the build made.
std::filesystem::path recorderProgram();

}  // namespace nuvolar::testing
