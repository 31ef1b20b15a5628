// One profile get and one set on a file of about 1,400 keys (the size of a
// full configuration), and scrambling a 64 KiB file. The file-copy figures
// include opening, reading, the atomic write and the rename.
#include "config/Scrambler.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using nuvolar::platform::ProfileFile;

std::string configurationText()
{
    std::string text = "[info]\nversion=1.10\nv1.00=1\n";
    for (const char* section : {"MI", "CL", "WD", "PS", "RM"}) {
        text += "[" + std::string(section) + "]\n";
        for (int g = 1; g <= 9; ++g) {
            for (int e = 0; e < 30; ++e) {
                text +=
                    "m" + std::to_string(g) + std::to_string(e) + "=C:\\PROGRAMS\\ENTRY" + std::to_string(e) + ".EXE\n";
            }
        }
    }
    return text;
}

void ProfileGet(benchmark::State& state)
{
    const auto profile = ProfileFile::parse(configurationText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.get("WD", "m829", ""));
    }
}
BENCHMARK(ProfileGet);

void ProfileSetExistingKey(benchmark::State& state)
{
    auto profile = ProfileFile::parse(configurationText());
    int i = 0;
    for (auto _ : state) {
        profile.set("CL", "m517", (++i & 1) ? "C:\\A.EXE" : "C:\\B.EXE");
    }
}
BENCHMARK(ProfileSetExistingKey);

// Baseline for the two above: one look-up in a plain hash map of the same keys.
void BaselineHashMapGet(benchmark::State& state)
{
    std::unordered_map<std::string, std::string> map;
    for (int k = 0; k < 1400; ++k) {
        map["m" + std::to_string(k)] = "C:\\PROGRAMS\\ENTRY.EXE";
    }
    const std::string key = "m829";
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(key)->second.size());
    }
}
BENCHMARK(BaselineHashMapGet);

std::string randomBytes(std::size_t count)
{
    std::mt19937 generator(1);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator());
    }
    return bytes;
}

void ScrambleBuffer64K(benchmark::State& state)
{
    std::string bytes = randomBytes(64 * 1024);
    for (auto _ : state) {
        nuvolar::config::scrambleBuffer(bytes, nuvolar::config::ScrambleDirection::Scramble);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ScrambleBuffer64K);

void ScrambleFile64K(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path();
    const auto plain = dir / "nuvolar-bench-plain";
    const auto scrambled = dir / "nuvolar-bench-scrambled";
    std::ofstream(plain, std::ios::binary) << randomBytes(64 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nuvolar::config::scrambleFile(plain, scrambled).ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64 * 1024);
    std::filesystem::remove(plain);
    std::filesystem::remove(scrambled);
}
BENCHMARK(ScrambleFile64K);

// Baseline for the file copy: the same bytes copied unchanged, file to file.
void BaselineCopyFile64K(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path();
    const auto plain = dir / "nuvolar-bench-plain2";
    const auto copy = dir / "nuvolar-bench-copy";
    std::ofstream(plain, std::ios::binary) << randomBytes(64 * 1024);
    for (auto _ : state) {
        std::filesystem::copy_file(plain, copy, std::filesystem::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64 * 1024);
    std::filesystem::remove(plain);
    std::filesystem::remove(copy);
}
BENCHMARK(BaselineCopyFile64K);

// Baseline with the same durability as scrambleFile(): read the file, write it
// unchanged to a new file, flush it to disk, rename it over the destination.
void BaselineAtomicCopy64K(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path();
    const auto plain = dir / "nuvolar-bench-plain3";
    const auto copy = dir / "nuvolar-bench-copy3";
    std::ofstream(plain, std::ios::binary) << randomBytes(64 * 1024);
    std::string bytes;
    for (auto _ : state) {
        (void)nuvolar::platform::readWholeFile(plain, bytes);
        benchmark::DoNotOptimize(nuvolar::platform::writeFileAtomically(copy, bytes).ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64 * 1024);
    std::filesystem::remove(plain);
    std::filesystem::remove(copy);
}
BENCHMARK(BaselineAtomicCopy64K);

}  // namespace
