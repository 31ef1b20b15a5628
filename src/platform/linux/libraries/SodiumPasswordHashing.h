#pragma once

#include "platform/PasswordHashing.h"

#include <memory>
#include <string>

namespace nuvolar::platform {

template <typename Table>
class LibraryFunctions;
struct SodiumFunctions;

// Password check values by libsodium's crypto_pwhash (Argon2id). The
// library is opened at the first set or check of a password, so the bar
// does not map it at start and starts without it.
class SodiumPasswordHashing : public PasswordHashing {
public:
    static constexpr const char* kSoname = "libsodium.so.23";

    explicit SodiumPasswordHashing(std::string soname = kSoname);
    ~SodiumPasswordHashing() override;
    SodiumPasswordHashing(const SodiumPasswordHashing&) = delete;
    SodiumPasswordHashing& operator=(const SodiumPasswordHashing&) = delete;

    std::optional<std::string> checkValueFor(std::string_view plain, unsigned long long passes,
                                             std::size_t memoryBytes) override;
    bool verify(const std::string& checkValue, std::string_view typed) override;

    // Empty, or why the library cannot be used.
    const std::string& error() const;

private:
    const SodiumFunctions* ready();

    std::unique_ptr<LibraryFunctions<SodiumFunctions>> sodium_;
};

}  // namespace nuvolar::platform
