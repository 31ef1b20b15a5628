#include "config/MasterPassword.h"

#include <charconv>
#include <optional>
#include <utility>

namespace nuvolar::config {
namespace {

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
    if (value.size() >= platform::PasswordHashing::kMaxCheckValueBytes || value.find('\0') != std::string_view::npos)
        return false;
    const auto memory = parameter(value, "m");
    const auto passes = parameter(value, "t");
    return memory && passes && *memory <= kMaxMemoryKiB && *passes <= kMaxPasses;
}

// Stores through a volatile pointer are never left out as dead, so the
// password is gone from memory before the string lets go of it.
void wipe(std::string& text)
{
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
    text.clear();
}

// Compares equal lengths in a time that does not depend on where they
// differ, so a caller timing the answer learns nothing of the password.
bool sameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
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
    std::optional<std::string> checkValue = hashing_->checkValueFor(plain, kOpsLimit, kMemLimit);
    if (!checkValue) return false;
    wipe(stored_);
    stored_ = std::move(*checkValue);
    return true;
}

void MasterPassword::clear() { wipe(stored_); }

bool MasterPassword::matches(std::string_view typed) const
{
    if (!isSet()) return false;
    if (!isCheckValue(stored_)) {
        // A password kept in clear by an older file: compared as it is.
        return sameBytes(typed, stored_);
    }
    return affordableCheckValue(stored_) && hashing_->verify(stored_, typed);
}

void MasterPassword::setStored(std::string_view value)
{
    wipe(stored_);
    stored_ = std::string(value);
}

bool MasterPassword::upgradeLegacyPlainText()
{
    if (!isLegacyPlainText()) return true;
    MasterPassword upgraded(*hashing_);
    if (!upgraded.set(stored_)) return false;
    std::swap(stored_, upgraded.stored_);
    return true;
}

}  // namespace nuvolar::config
