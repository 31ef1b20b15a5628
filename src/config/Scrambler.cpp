#include "config/Scrambler.h"

#include "platform/AtomicFile.h"

#include <array>
#include <fstream>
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
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return {CopyOutcome::Failed, "cannot read " + source.string()};
    }
    platform::AtomicFileWriter out(destination);
    if (auto opened = out.open(); !opened) {
        return {CopyOutcome::Failed, opened.message()};
    }
    std::array<std::uint8_t, kScrambleBlockSize> plain{};
    std::array<std::uint8_t, kScrambleBlockSize> result{};
    for (std::size_t block = 0;; ++block) {
        in.read(reinterpret_cast<char*>(plain.data()), plain.size());
        const auto count = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (!in && !in.eof())) {
            return {CopyOutcome::Failed, "cannot read " + source.string()};
        }
        if (count == 0) {
            break;
        }
        scrambleBlock(std::span(plain.data(), count), std::span(result.data(), count), blockSeed(block), direction);
        if (auto written = out.write({reinterpret_cast<const char*>(result.data()), count}); !written) {
            return {CopyOutcome::Failed, written.message()};
        }
        if (count < plain.size()) {
            break;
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
