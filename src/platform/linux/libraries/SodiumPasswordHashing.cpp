/*
 * Makes and checks password hashes with libsodium, which is opened at the first use and not at
 * construction. Both operations go through ready(), which gives the function table or nullptr, and
 * they report failure when there is none.
 */
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include "platform/linux/libraries/LibraryFunctions.h"

#include <sodium.h>

#include <utility>

namespace nuvolar::platform {

// The class repeats these limits as constants of its own; the build stops if they differ from
// those in the libsodium header.
static_assert(PasswordHashing::kInteractivePasses == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(PasswordHashing::kInteractiveMemoryBytes == crypto_pwhash_MEMLIMIT_INTERACTIVE);
static_assert(PasswordHashing::kMaxCheckValueBytes == crypto_pwhash_STRBYTES);

// A function added to this list gets both its typed member and its binding in the struct below.
#define NUVOLAR_SODIUM_FUNCTIONS(F) F(sodium_init) F(crypto_pwhash_str_alg) F(crypto_pwhash_str_verify)

struct SodiumFunctions {
    NUVOLAR_SODIUM_FUNCTIONS(NUVOLAR_LIBRARY_FUNCTION)

    template <typename Bind>
    void bindAll(Bind& bind)
    {
        NUVOLAR_SODIUM_FUNCTIONS(NUVOLAR_LIBRARY_BIND)
    }
};

SodiumPasswordHashing::SodiumPasswordHashing(std::string soname)
    : sodium_(std::make_unique<LibraryFunctions<SodiumFunctions>>(std::move(soname),
                                                                  "the master password cannot be set or checked"))
{}

SodiumPasswordHashing::~SodiumPasswordHashing() = default;

const std::string& SodiumPasswordHashing::error() const { return sodium_->error(); }

// sodium_init() may be called any number of times and from any thread; it
// does its work once, and a library that cannot start is no library.
const SodiumFunctions* SodiumPasswordHashing::ready()
{
    const SodiumFunctions* sodium = sodium_->functions();
    // sodium_init() returns 0 the first time, 1 when it was already done and -1 on failure.
    return sodium != nullptr && sodium->sodium_init() >= 0 ? sodium : nullptr;
}

std::optional<std::string> SodiumPasswordHashing::checkValueFor(std::string_view plain, unsigned long long passes,
                                                                std::size_t memoryBytes)
{
    const SodiumFunctions* sodium = ready();
    if (sodium == nullptr) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    if (sodium->crypto_pwhash_str_alg(out, plain.data(), plain.size(), passes, memoryBytes,
                                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    // The result is text ending in a zero byte. It holds the salt, passes and memory size, so
    // verify() needs no settings.
    return std::string(out);
}

bool SodiumPasswordHashing::verify(const std::string& checkValue, std::string_view typed)
{
    const SodiumFunctions* sodium = ready();
    // False covers a wrong password, a malformed check value and an unavailable library alike.
    return sodium != nullptr && sodium->crypto_pwhash_str_verify(checkValue.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace nuvolar::platform
