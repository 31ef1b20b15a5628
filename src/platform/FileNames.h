#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// Files written by older versions hold names in capitals, and users type
// names in any case, while Linux file names are case-sensitive. A name is
// used as it is when it exists (one look-up); otherwise the deepest folder
// of it that exists as spelt is kept and the components below it are
// resolved one at a time, each matched without regard to ASCII case (one
// listing each). Components that match nothing are kept as given, so a file
// that does not exist yet still gets a usable name (its directories resolved).
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& name);

// True when a file (of any kind but a directory) of that name exists: the
// name as it is, for one already resolved, or resolved as above.
bool existsAsFile(const std::filesystem::path& name);
bool fileExistsIgnoringCase(const std::filesystem::path& name);

// ASCII-only case mapping, as the configuration format defines it: the
// letters a to z (or A to Z) and nothing else change.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The file-name part of a path in either separator style ("C:\DOS\EDIT.COM"
// and "/usr/bin/edit" give "EDIT.COM" and "edit").
std::string fileNamePart(std::string_view path);

// `path` with its extension (the part from the last dot of the file name)
// replaced by `extension`, which includes its dot.
std::string replaceExtension(std::string_view path, std::string_view extension);

// The first `maxChars` characters of a UTF-8 text, never splitting one.
std::string cutToChars(std::string_view text, std::size_t maxChars);

// Whether `name` is exactly `prefix`, six letters or digits (what mkstemp
// puts in place of "XXXXXX"), then `suffix`: the names this program's
// temporary and staging files get.
bool isUniqueFileName(std::string_view name, std::string_view prefix, std::string_view suffix);

}  // namespace nuvolar::platform
