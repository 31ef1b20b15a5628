#include "config/LaunchUsage.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace nuvolar::config {
namespace {

constexpr double kHalfLifeSeconds = 30.0 * 24 * 60 * 60;

// A number at the start of `text`, which moves past it and one blank.
template <typename Number>
bool readNumber(std::string_view& text, Number& value)
{
    // The number must be followed directly by a blank, so one that ends the line is refused.
    // `text` moves only on success: "3 1700 edit" leaves "1700 edit".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

}  // namespace

std::string LaunchUsage::keyOf(std::string_view command)
{
    std::string key(command);
    for (char& c : key) {
        // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters stay
        // as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

platform::IoResult LaunchUsage::load()
{
    records_.clear();
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return platform::IoResult::success();
    std::string text;
    platform::IoResult read = platform::readWholeFile(file_, text);
    if (read.ok()) parse(text);
    return read;
}

void LaunchUsage::parse(std::string_view text)
{
    while (!text.empty()) {
        // Without a final line break find() gives npos, and min() turns that into the end of the
        // text, so the last line is still read.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        Record record;
        if (!readNumber(line, record.starts) || !readNumber(line, record.lastStart) || line.empty() ||
            record.starts == 0) {
            continue;
        }
        record.command = std::string(line);
        // A later line for the same key replaces an earlier one; the counts are not added up.
        records_[keyOf(line)] = std::move(record);
    }
    dropOldest();
}

std::string LaunchUsage::format() const
{
    std::string text;
    for (const auto& [key, record] : records_) {
        text += std::to_string(record.starts) + ' ' + std::to_string(record.lastStart) + ' ' + record.command + '\n';
    }
    return text;
}

platform::IoResult LaunchUsage::recordStart(std::string_view command, std::int64_t now)
{
    // A line break would end the line early; the dialog's field never holds one.
    if (command.empty() || command.find_first_of("\r\n") != std::string_view::npos) {
        return platform::IoResult::success();
    }
    // A command not seen before gets a new record with zero starts here, which the next line
    // raises to one.
    Record& record = records_[keyOf(command)];
    ++record.starts;
    record.lastStart = now;
    record.command = std::string(command);
    dropOldest();
    return platform::writeFileAtomically(file_, format());
}

void LaunchUsage::dropOldest()
{
    if (records_.size() <= kMaxCommands) return;
    std::vector<std::int64_t> times;
    times.reserve(records_.size());
    for (const auto& [key, record] : records_) times.push_back(record.lastStart);
    // With 503 records the cut is index 3: nth_element puts the fourth-oldest time there, and
    // records older than that go.
    const auto cut = times.begin() + static_cast<std::ptrdiff_t>(records_.size() - kMaxCommands);
    std::nth_element(times.begin(), cut, times.end());
    const std::int64_t oldestKept = *cut;
    std::erase_if(records_, [&](const auto& entry) { return entry.second.lastStart < oldestKept; });
    // Records started in the same second as the cut may still be one too many.
    for (auto it = records_.begin(); it != records_.end() && records_.size() > kMaxCommands;) {
        // erase() returns the next iterator, so the walk stays valid while records are removed.
        it = it->second.lastStart == oldestKept ? records_.erase(it) : std::next(it);
    }
}

double LaunchUsage::weight(std::string_view command, std::int64_t now) const
{
    // Asked for every candidate of the Run dialog's search: a command
    // without capitals is its own key, and needs no copy to be found.
    if (records_.empty()) return 0;
    const bool isKey = std::none_of(command.begin(), command.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const auto found = isKey ? records_.find(command) : records_.find(keyOf(command));
    if (found == records_.end()) return 0;
    // In floating point: a damaged file may hold any time at all.
    const double age = std::max(0.0, static_cast<double>(now) - static_cast<double>(found->second.lastStart));
    return found->second.starts * std::exp2(-age / kHalfLifeSeconds);
}

std::uint32_t LaunchUsage::starts(std::string_view command) const
{
    const auto found = records_.find(keyOf(command));
    return found == records_.end() ? 0 : found->second.starts;
}

}  // namespace nuvolar::config
