#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// Whether the fonts a picture was drawn with may have changed since: fonts
// are installed, removed or replaced by changing the folders that hold
// them, and the font configuration by changing its folders, so the
// modification times of those folders (each one's subfolders included) are
// a stamp of both. Used to keep pictures of text that were drawn once and
// kept.
class FontFolders {
public:
    // Fontconfig's usual places: /usr/share/fonts, /usr/local/share/fonts,
    // the user's data folder's fonts and ~/.fonts; /etc/fonts and the
    // user's fontconfig folder.
    static std::vector<std::filesystem::path> standardRoots();

    // One line per folder under the roots (the roots included), with its
    // modification time; a root that does not exist is noted as missing.
    // The same folders in the same state give the same text.
    static std::string stamp(const std::vector<std::filesystem::path>& roots);

    // Whether every folder of a stamp is still as it was. This only looks at
    // the folders the stamp names (no listing), so it is cheap enough for
    // start-up; a folder added under one of them changes that one's time.
    static bool unchanged(std::string_view stamp);
};

}  // namespace nuvolar::platform
