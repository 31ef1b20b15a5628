#include "config/MasterPassword.h"

#include <sodium.h>

#include <charconv>
#include <cstring>
#include <optional>

namespace nuvolar::config {

static_assert(MasterPassword::kOpsLimit == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(MasterPassword::kMemLimit == crypto_pwhash_MEMLIMIT_INTERACTIVE);

namespace {

// sodium_init() is safe to call any number of times and from any thread; it
// does its work once. Calling it before each use keeps the state in
// libsodium and out of this program.
bool sodiumReady() { return sodium_init() >= 0; }

// Check values come from files, which anyone may have written. Verifying
// runs Argon2 with the cost the value itself names, so a crafted value could
// make the password dialog hang or exhaust memory; such values never match.
// The limits allow the cost this program writes (libsodium's interactive
// setting: 64 MiB, 2 passes) with room to spare, and keep one check well
// under half a second.
constexpr unsigned long long kMaxMemoryKiB = 64u * 1024u;
constexpr unsigned long long kMaxPasses = 4;

std::optional<unsigned long long> parameter(std::string_view value, std::string_view name)
{
    const std::string needle = std::string(name) + "=";
    std::size_t at = 0;
    while ((at = value.find(needle, at)) != std::string_view::npos) {
        if (at == 0 || value[at - 1] == '$' || value[at - 1] == ',') break;
        ++at;
    }
    if (at == std::string_view::npos) return std::nullopt;
    unsigned long long number = 0;
    const char* first = value.data() + at + needle.size();
    const auto [end, error] = std::from_chars(first, value.data() + value.size(), number);
    if (error != std::errc() || end == first) return std::nullopt;
    return number;
}

bool affordableCheckValue(std::string_view value)
{
    if (value.size() >= crypto_pwhash_STRBYTES || value.find('\0') != std::string_view::npos) return false;
    const auto memory = parameter(value, "m");
    const auto passes = parameter(value, "t");
    return memory && passes && *memory <= kMaxMemoryKiB && *passes <= kMaxPasses;
}

void wipe(std::string& text)
{
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

}  // namespace

MasterPassword::~MasterPassword() { wipe(stored_); }

bool MasterPassword::isCheckValue(std::string_view value) { return value.starts_with(kCheckValuePrefix); }

bool MasterPassword::set(std::string_view plain)
{
    if (plain.empty()) {
        clear();
        return true;
    }
    if (!sodiumReady()) return false;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.data(), plain.size(), kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    wipe(stored_);
    stored_ = out;
    return true;
}

void MasterPassword::clear() { wipe(stored_); }

bool MasterPassword::matches(std::string_view typed) const
{
    if (!isSet()) return false;
    if (!isCheckValue(stored_)) {
        // A password kept in clear by an older file: compared as it is, in
        // constant time for equal lengths.
        return typed.size() == stored_.size() &&
               (typed.empty() || sodium_memcmp(typed.data(), stored_.data(), typed.size()) == 0);
    }
    if (!sodiumReady() || !affordableCheckValue(stored_)) return false;
    return crypto_pwhash_str_verify(stored_.c_str(), typed.data(), typed.size()) == 0;
}

void MasterPassword::setStored(std::string_view value)
{
    wipe(stored_);
    stored_ = std::string(value);
}

bool MasterPassword::upgradeLegacyPlainText()
{
    if (!isLegacyPlainText()) return true;
    MasterPassword upgraded;
    if (!upgraded.set(stored_)) return false;
    std::swap(stored_, upgraded.stored_);
    return true;
}

}  // namespace nuvolar::config
