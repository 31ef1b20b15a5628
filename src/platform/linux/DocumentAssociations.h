#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

class GioLibrary;
class ProfileFile;

// The command that opens a document, as words (the first names the program,
// to be looked up like any program name). Two sources, asked in this order
// by the launch service:
//
// - WIN.INI [extensions]: key = the extension without its dot, found without
//   regard to case; value = the classic "notepad.exe ^.txt", where "^"
//   stands for the document's full name without its extension, or a plain
//   program name, which then gets the document as its one argument.
// - The desktop's default application for the document's content type
//   (freedesktop shared-MIME-info and mimeapps.list through GIO), its Exec
//   line split by GLib's shell-word parser and its field codes filled in as
//   the Desktop Entry Specification says. Nothing when GIO is missing.
class DocumentAssociations {
public:
    static std::optional<std::vector<std::string>> fromWinIni(const ProfileFile& winIni, const std::string& document);
    static std::optional<std::vector<std::string>> fromDesktop(GioLibrary& gio, const std::string& document);

    // The extension of the document's file name, without its dot; empty
    // when there is none.
    static std::string extensionOf(std::string_view document);
};

}  // namespace nuvolar::platform
