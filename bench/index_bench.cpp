// The index of the installed applications reading 20,000 desktop entries
// (NUVOLAR_INDEX_BENCH_APPLICATIONS says how many), against a plain read of
// the same files, interleaved round by round in the same run:
//
// - Cold: an index with no cache file, from its making until its complete
//   list is there (the reader on its thread: the folder listed, each entry
//   read, parsed and checked, the list sorted and its programs looked up;
//   the cache is written after that) (`cold_median_ms`). Baseline: the
//   folder listed and every file read whole in a tight loop, nothing
//   parsed (`plain_read_median_ms`); `cold_ratio`. The reader alone, one
//   DesktopEntryReading without the index around it, with its threads
//   (`reader_median_ms`, `reader_threads` of them) and with one
//   (`reader_one_thread_median_ms`).
// - Cached: an index whose cache file is there, until its list is
//   (`cached_median_ms`), against reading that file whole
//   (`cache_read_median_ms`); `cached_ratio`.
//
// With NUVOLAR_BENCH_DROP_CACHES=1 (root only) the page cache is dropped
// before every timed step, so each reads from the disk; otherwise the files
// are in the page cache, as they are on a desktop that has read them once.
#include "GeneratedEntries.h"
#include "platform/AtomicFile.h"
#include "platform/linux/applications/DesktopEntryReading.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace nuvolar;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 11;
constexpr int kApplications = 20000;

int applicationCount() { return bench::entryCount("NUVOLAR_INDEX_BENCH_APPLICATIONS", kApplications); }

bool dropsCaches()
{
    const char* drop = std::getenv("NUVOLAR_BENCH_DROP_CACHES");
    return drop != nullptr && std::string(drop) == "1";
}

void dropPageCache()
{
    ::sync();
    std::ofstream("/proc/sys/vm/drop_caches") << "3\n";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Step>
double timed(bool dropFirst, Step step)
{
    if (dropFirst) dropPageCache();
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every file of the folder read whole: what any reader of them must do.
std::size_t readPlainly(const std::string& folder)
{
    std::size_t bytes = 0;
    static char buffer[65536];
    DIR* listing = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const int file = ::openat(::dirfd(listing), entry->d_name, O_RDONLY | O_CLOEXEC);
        for (ssize_t got = 0; (got = ::read(file, buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
        ::close(file);
    }
    ::closedir(listing);
    return bytes;
}

// From the index's making until its complete list is there, in ms; its
// end (the cache written, the thread joined) is not timed. `listed` gets
// the list's length.
double indexUntilComplete(const bench::GeneratedEntries& entries, bool dropFirst, std::size_t& listed)
{
    if (dropFirst) dropPageCache();
    const auto start = Clock::now();
    platform::ApplicationIndex index(entries.settings());
    listed = index.completeSnapshot()->size();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void IndexReading(benchmark::State& state)
{
    const int count = applicationCount();
    const bench::GeneratedEntries entries(count);
    const bool drop = dropsCaches();
    const std::atomic<bool> never = false;
    std::vector<double> plain, cold, reader, readerAlone, cached, cacheRead;
    std::size_t listed = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            plain.push_back(timed(drop, [&] { benchmark::DoNotOptimize(readPlainly(entries.applications())); }));
            entries.removeCache();
            cold.push_back(indexUntilComplete(entries, drop, listed));
            if (listed != static_cast<std::size_t>(count)) {
                state.SkipWithError("the index did not list every entry");
                return;
            }
            cached.push_back(indexUntilComplete(entries, drop, listed));
            std::string bytes;
            cacheRead.push_back(timed(drop, [&] { platform::readWholeFile(entries.cacheFile(), bytes); }));
            const platform::MessagesLocale locale("C");
            reader.push_back(timed(drop, [&] {
                platform::DesktopEntryReading reading(locale, {}, never);
                benchmark::DoNotOptimize(reading.read(entries.settings().folders).applications.size());
            }));
            readerAlone.push_back(timed(drop, [&] {
                platform::DesktopEntryReading reading(locale, {}, never, 1);
                benchmark::DoNotOptimize(reading.read(entries.settings().folders).applications.size());
            }));
        }
    }
    state.counters["applications"] = count;
    state.counters["page_cache_dropped"] = drop ? 1 : 0;
    state.counters["plain_read_median_ms"] = median(plain);
    state.counters["cold_median_ms"] = median(cold);
    state.counters["cold_ratio"] = median(cold) / median(plain);
    state.counters["reader_median_ms"] = median(reader);
    state.counters["reader_threads"] = platform::DesktopEntryReading::defaultThreads();
    state.counters["reader_one_thread_median_ms"] = median(readerAlone);
    state.counters["cached_median_ms"] = median(cached);
    state.counters["cache_read_median_ms"] = median(cacheRead);
    state.counters["cached_ratio"] = median(cached) / median(cacheRead);
}

BENCHMARK(IndexReading)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
