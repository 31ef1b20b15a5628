#pragma once

#include "platform/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace nuvolar::config {

// Every configuration and settings file is stored scrambled, byte for byte,
// in independent blocks of 2048 bytes: no header, same length as the plain
// text. Each block starts from a seed derived from its position, so equal
// blocks at different places scramble differently.
enum class ScrambleDirection { Scramble, Unscramble };

inline constexpr std::size_t kScrambleBlockSize = 2048;

// The seed of block `blockNumber` (0 for the first block of a file).
std::uint16_t blockSeed(std::size_t blockNumber);

// Transforms `in` into `out` (same size; may be the same memory).
void scrambleBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, std::uint16_t seed,
                   ScrambleDirection direction);

// Scrambles or unscrambles a whole in-memory file, block by block.
void scrambleBuffer(std::string& bytes, ScrambleDirection direction);

// What a file-to-file copy did.
enum class CopyOutcome {
    Copied,         // the destination now holds the whole transformed source
    SourceMissing,  // nothing was done; an existing destination is untouched
    Failed,         // nothing was replaced; the destination is as it was
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Copied;
    std::string message;  // names the file, on failure
    std::string notice{};  // on success: what the copy did besides (IoResult::notice)
    bool ok() const { return outcome != CopyOutcome::Failed; }
};

// File-to-file copies. The destination is replaced only when the whole
// copy succeeded (a new file, then a rename); a missing source does nothing.
CopyResult scrambleFile(const std::filesystem::path& plainSource, const std::filesystem::path& scrambledDestination);
CopyResult unscrambleFile(const std::filesystem::path& scrambledSource, const std::filesystem::path& plainDestination);

}  // namespace nuvolar::config
