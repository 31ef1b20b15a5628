#pragma once

#include "platform/IoResult.h"

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nuvolar::platform {

// An INI file with the classic profile semantics, held in memory.
//
// Reading
// - Section and key names are found without regard to ASCII case. Only the
//   first section of a name and, within it, the first key of a name count.
// - A key line is any line inside a section that holds "=": the key is the
//   text before the first "=" with surrounding blanks removed, the value the
//   text after it. A key may start with ";" (";~shell" is an ordinary key).
// - Values: surrounding blanks (spaces and tabs) are removed; then, if what
//   remains is at least two characters long and starts and ends with the
//   same quote character (" or '), that pair of quotes is removed. The result
//   is cut to 255 characters (UTF-8 characters, never a part of one).
// - A missing key (or section) gives the caller's default, unchanged.
// - Any other line (comments, blank lines, text before the first section,
//   lines without "=") is kept as it is and written back in place.
// - As in the classic functions, a NUL byte ends its line's text (the rest
//   of that line is dropped) and Ctrl+Z bytes at the very end of the file
//   end the text (they are not written back).
//
// Writing
// - Writing an existing key changes its value in place; the key keeps the
//   spelling of its first writer. A line in the section that holds just the
//   key's name, without "=", becomes the key line in its place. A new key goes after the last non-blank
//   line of its section; a new section goes to the end of the file.
// - A value that would not read back as written (surrounding blanks, or
//   surrounding quotes) is written inside double quotes; line breaks in a
//   value become blanks, and a NUL ends it. A section name holding "]", a
//   line break or a NUL, and a key that is empty, holds "=", a line break
//   or a NUL, or starts with "[", could not be read back: set() ignores them.
// - Deleting a key removes its line; erasing a section removes its header
//   and every line up to the next section.
//
// The file is read once and written back only by flush(), which replaces it
// atomically. Line endings of an existing file are kept (CRLF or LF); a new
// file uses LF. Each get and set is a hash look-up.
class ProfileFile {
public:
    static constexpr std::size_t kMaxValueChars = 255;

    // An empty profile that flush() would write to `path`.
    explicit ProfileFile(std::filesystem::path path = {});

    // Reads `path`; a missing file gives an empty profile, an unreadable one
    // a failure (and an empty profile).
    static ProfileFile load(const std::filesystem::path& path, IoResult* status = nullptr);
    static ProfileFile parse(std::string_view text, std::filesystem::path path = {});

    ProfileFile(ProfileFile&&) noexcept;
    ProfileFile& operator=(ProfileFile&&) noexcept;
    ~ProfileFile();

    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    bool contains(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    void set(std::string_view section, std::string_view key, std::string_view value);
    // Whether set() takes the name: what could not be read back from the
    // written line is refused (see Writing above). Blanks around a key are
    // removed before it is judged.
    static bool isWritableSectionName(std::string_view section);
    static bool isWritableKey(std::string_view key);
    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    // Names as spelled in the file, in file order.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // The whole file as it would be written.
    std::string text() const;

    bool modified() const { return modified_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes the file back when it was modified (atomically: new file, then
    // rename). Returns the failure, if any; the file on disk is then as it was.
    IoResult flush();

private:
    struct Line;
    struct Section;
    struct Index;

    Section* findSection(std::string_view name) const;
    Section& sectionForWrite(std::string_view name);
    void reindexSectionName(const std::string& name);

    std::filesystem::path path_;
    std::string newline_ = "\n";
    std::list<Section> sections_;  // sections_.front() holds the lines before the first header
    std::unique_ptr<Index> index_;
    bool modified_ = false;
};

}  // namespace nuvolar::platform
