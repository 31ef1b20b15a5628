#pragma once

#include "platform/PasswordHashing.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvolar::config {

// The master password, held as a salted one-way check value: Argon2id, text
// of the form "$argon2id$v=19$m=...", made and checked by the hashing it is
// given (which must outlive it and every copy of it).
//
// A configuration written before check values existed holds the password
// itself; such a value (anything non-empty not in the check-value form) is
// matched against the typed text directly and becomes a check value at the
// next save (upgradeLegacyPlainText). Empty means no master password.
class MasterPassword {
public:
    // Argon2id's "interactive" cost (2 passes over 64 MiB): one set or
    // check takes about 80 ms on the development machine, short enough for
    // a dialog and costly for anyone guessing from a stolen file.
    static constexpr unsigned long long kOpsLimit = platform::PasswordHashing::kInteractivePasses;
    static constexpr std::size_t kMemLimit = platform::PasswordHashing::kInteractiveMemoryBytes;
    static constexpr std::string_view kCheckValuePrefix = "$argon2id$";

    explicit MasterPassword(platform::PasswordHashing& hashing) : hashing_(&hashing) {}
    MasterPassword(const MasterPassword& other) = default;
    MasterPassword& operator=(const MasterPassword& other) = default;
    ~MasterPassword();

    bool isSet() const { return !stored_.empty(); }

    // A new password: a fresh salt and digest. An empty text removes the
    // master password. Returns false (and changes nothing) only when the
    // digest could not be computed (out of memory, or no hashing library).
    bool set(std::string_view plain);
    void clear();

    // Exact, character for character. False when no password is set, and
    // for a check value when the hashing cannot check it.
    bool matches(std::string_view typed) const;

    // The value as a configuration file holds it: a check value, a legacy
    // plain-text password, or empty.
    const std::string& stored() const { return stored_; }
    void setStored(std::string_view value);

    bool isLegacyPlainText() const { return isSet() && !isCheckValue(stored_); }
    // Replaces a legacy plain-text value by its check value; true when the
    // stored value is (now) a check value or empty.
    bool upgradeLegacyPlainText();

    static bool isCheckValue(std::string_view value);

    bool operator==(const MasterPassword& other) const { return stored_ == other.stored_; }

private:
    platform::PasswordHashing* hashing_;
    std::string stored_;
};

}  // namespace nuvolar::config
