#pragma once

#include "config/Scrambler.h"
#include "platform/ProfileFile.h"

#include <filesystem>

namespace nuvolar::config {

// A scrambled INI file (a configuration or the settings file) read into and
// written from memory: its plain text is never written anywhere, not even
// to a temporary file.

// The file unscrambled and parsed into `profile`. A missing file gives an
// empty profile (SourceMissing). A file that cannot be read whole (or is no
// regular file, or is too large) gives Failed with a message naming it, and
// an empty profile: nothing of a shortened text is taken.
// `plainText`, when given, receives the unscrambled bytes as they were read.
CopyResult readScrambledProfile(const std::filesystem::path& file, platform::ProfileFile& profile,
                                std::string* plainText = nullptr);

// The profile's text scrambled over `file`, which is replaced only when the
// whole new file was written and flushed (a new file beside it, then a
// rename). An existing file's permissions are kept; a new file is private
// to the user (0600), and so is any file that holds the master password's
// check value (the result's notice tells when an existing one was not).
CopyResult writeScrambledProfile(const platform::ProfileFile& profile, const std::filesystem::path& file);

// Whether a configuration's text holds a master password's check value
// (or an older file's password itself), which no other user may read.
bool holdsMasterPassword(const platform::ProfileFile& profile);

}  // namespace nuvolar::config
