#include "config/Scrambler.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace nuvolar::config {

namespace {

// Fixed for every file the program writes and reads; changing any of them
// makes existing files unreadable.
constexpr std::uint16_t kFirstBlockSeed = 0x2C5B;
constexpr std::uint16_t kMultiplier = 0x9E37;
constexpr std::uint16_t kAddend = 0x7F4A;

CopyResult copyTransformed(const std::filesystem::path& source, const std::filesystem::path& destination,
                           ScrambleDirection direction)
{
    std::error_code error;
    if (!std::filesystem::exists(source, error)) {
        return {CopyOutcome::SourceMissing, {}};
    }
    // Read whole: the reader refuses what is no regular file or too large,
    // and a source that cannot be read completely replaces nothing.
    std::string bytes;
    if (platform::IoResult read = platform::readWholeFile(source, bytes); !read) {
        return {CopyOutcome::Failed, read.message()};
    }
    scrambleBuffer(bytes, direction);
    platform::AtomicFileWriter out(destination);
    if (auto opened = out.open(); !opened) {
        return {CopyOutcome::Failed, opened.message()};
    }
    for (std::size_t offset = 0; offset < bytes.size(); offset += kScrambleBlockSize) {
        const std::size_t count = std::min(kScrambleBlockSize, bytes.size() - offset);
        if (auto written = out.write(std::string_view(bytes).substr(offset, count)); !written) {
            return {CopyOutcome::Failed, written.message()};
        }
    }
    if (auto committed = out.commit(); !committed) {
        return {CopyOutcome::Failed, committed.message()};
    }
    return {CopyOutcome::Copied, {}};
}

}  // namespace

std::uint16_t blockSeed(std::size_t blockNumber) { return static_cast<std::uint16_t>(kFirstBlockSeed + blockNumber); }

namespace {

// Both directions feed the scrambled byte back into the state, so they stay
// in step; the direction is a template parameter to keep the loop branch-free.
template <ScrambleDirection direction>
void transformBlock(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint16_t seed)
{
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t input = in[i];
        const std::uint32_t output = (input ^ (state >> 8)) & 0xFF;
        out[i] = static_cast<std::uint8_t>(output);
        const std::uint32_t scrambled = direction == ScrambleDirection::Scramble ? output : input;
        state = ((state + scrambled) * kMultiplier + kAddend) & 0xFFFF;
    }
}

}  // namespace

void scrambleBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, std::uint16_t seed,
                   ScrambleDirection direction)
{
    if (direction == ScrambleDirection::Scramble) {
        transformBlock<ScrambleDirection::Scramble>(in.data(), out.data(), in.size(), seed);
    } else {
        transformBlock<ScrambleDirection::Unscramble>(in.data(), out.data(), in.size(), seed);
    }
}

void scrambleBuffer(std::string& bytes, ScrambleDirection direction)
{
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t offset = 0, block = 0; offset < bytes.size(); offset += kScrambleBlockSize, ++block) {
        const std::size_t count = std::min(kScrambleBlockSize, bytes.size() - offset);
        scrambleBlock(std::span(data + offset, count), std::span(data + offset, count), blockSeed(block), direction);
    }
}

CopyResult scrambleFile(const std::filesystem::path& plainSource, const std::filesystem::path& scrambledDestination)
{
    return copyTransformed(plainSource, scrambledDestination, ScrambleDirection::Scramble);
}

CopyResult unscrambleFile(const std::filesystem::path& scrambledSource, const std::filesystem::path& plainDestination)
{
    return copyTransformed(scrambledSource, plainDestination, ScrambleDirection::Unscramble);
}

}  // namespace nuvolar::config
