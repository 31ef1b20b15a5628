#pragma once

#include "platform/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace nuvolar::config {

// How often and how lately the user started each command from the bar, so
// the Run dialog's search can put the usual ones first. Kept in a small
// file of its own in the settings folder, one line per command:
//
//   <starts> <last start, seconds since 1970> <command>
//
// Commands that differ only in ASCII case are one command, as in the Run
// history. The file holds the kMaxCommands most recently started; lines
// that do not read are skipped, so a damaged file loses only those.
class LaunchUsage {
public:
    static constexpr std::size_t kMaxCommands = 500;
    static constexpr const char* kFileName = "launches.txt";

    explicit LaunchUsage(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the file; a missing file is an empty record.
    platform::IoResult load();
    // One more start of `command` at `now`; the file is written anew at once
    // (a new file, then renamed over the old).
    platform::IoResult recordStart(std::string_view command, std::int64_t now);

    // Larger for more starts and more recent ones: each start counts one,
    // halved for every 30 days since the last start. 0 for a command never
    // started.
    double weight(std::string_view command, std::int64_t now) const;
    std::uint32_t starts(std::string_view command) const;

    // The file's text for the current records; parse() reads one back.
    std::string format() const;
    void parse(std::string_view text);

private:
    struct Record {
        std::uint32_t starts = 0;
        std::int64_t lastStart = 0;
        std::string command;  // as last started
    };
    static std::string keyOf(std::string_view command);
    void dropOldest();

    std::filesystem::path file_;
    std::map<std::string, Record, std::less<>> records_;
};

}  // namespace nuvolar::config
