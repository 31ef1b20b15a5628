#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// Salted one-way check values of passwords, in the text form of Argon2id
// ("$argon2id$v=19$m=65536,t=2,p=1$<salt>$<digest>").
//
// The work is done by a library that a system may lack; then nothing can be
// set and nothing matches, and the reason is printed once on stderr.
class PasswordHashing {
public:
    // The "interactive" cost of Argon2id: 2 passes over 64 MiB.
    static constexpr unsigned long long kInteractivePasses = 2;
    static constexpr std::size_t kInteractiveMemoryBytes = 64u * 1024u * 1024u;
    // No check value is as long as this (the terminating zero included).
    static constexpr std::size_t kMaxCheckValueBytes = 128;

    virtual ~PasswordHashing() = default;

    // A new check value of `plain` with a fresh salt and the given cost;
    // empty when it could not be computed (out of memory, or no library).
    virtual std::optional<std::string> checkValueFor(std::string_view plain, unsigned long long passes,
                                                     std::size_t memoryBytes) = 0;

    // Whether `typed` is the password `checkValue` was made from; false too
    // when the check cannot be made. The check costs what the value names.
    virtual bool verify(const std::string& checkValue, std::string_view typed) = 0;
};

}  // namespace nuvolar::platform
