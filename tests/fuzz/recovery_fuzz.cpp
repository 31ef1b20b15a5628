// The recovery file's reader on arbitrary plain text, and the promise
// between writer and reader: what a failed save keeps, of any text, for
// any file and time, reads back as that.
// Build and run with `make fuzz`.
#include "config/RecoveryFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using nuvolar::config::RecoveryFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto found = RecoveryFile::parse(text)) {
        if (found->configFile.empty() || found->configuration.hasSection(RecoveryFile::kSection)) std::abort();
    }

    // The first line names the file, the next eight bytes give the time.
    const std::size_t newline = text.find('\n');
    std::string file(text.substr(0, newline == std::string_view::npos ? text.size() : newline));
    for (char& c : file) {
        if (c == '\r' || c == '\0') c = '_';
    }
    while (!file.empty() &&
           (file.front() == ' ' || file.front() == '\t' || file.front() == '"' || file.front() == '\''))
        file.erase(file.begin());
    while (!file.empty() && (file.back() == ' ' || file.back() == '\t' || file.back() == '"' || file.back() == '\''))
        file.pop_back();
    if (file.empty() || file.size() > 255) return 0;
    std::int64_t time = 0;
    if (size >= 8) std::memcpy(&time, data + size - 8, sizeof time);
    const std::string kept = RecoveryFile::compose(text, file, time);
    const auto back = RecoveryFile::parse(kept);
    if (!back || back->configFile != file || back->failedAt != time) std::abort();
    return 0;
}
