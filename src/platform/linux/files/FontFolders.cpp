/*
 * Tells whether font folders have changed without listing them again. stamp() walks the trees once
 * and writes a line with the modification time of each folder it reaches; unchanged() takes such a
 * text later and repeats only the stat() calls. This works because adding or removing an entry
 * changes the time of the folder that holds it, so a new subfolder shows up in its parent's line.
 */
#include "platform/FontFolders.h"
#include "platform/linux/files/EnvironmentPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace nuvolar::platform {

namespace {

// Folder lines begin with a number, so this word cannot be mistaken for one. stamp() writes it and
// unchanged() looks for it.
constexpr std::string_view kMissing = "missing ";
// Font folders are not nested deeper than this; a deeper tree (or a loop of
// links) is not followed further.
constexpr int kMaxDepth = 8;

// "<seconds>.<nanoseconds> <folder>", or nothing when it is not a folder.
std::string folderLine(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " + folder.string();
}

void addTree(const std::filesystem::path& folder, int depth, std::vector<std::string>& lines)
{
    std::string line = folderLine(folder);
    if (line.empty()) return;
    lines.push_back(std::move(line));
    // The root has depth 0. A folder at depth 8 still gets its line, but its subfolders do not.
    if (depth >= kMaxDepth) return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_directory(typeError)) addTree(entry->path(), depth + 1, lines);
    }
}

}  // namespace

std::vector<std::filesystem::path> FontFolders::standardRoots()
{
    std::vector<std::filesystem::path> roots{"/usr/share/fonts", "/usr/local/share/fonts", "/etc/fonts"};
    const std::filesystem::path home = pathFromEnvironment("HOME");
    std::filesystem::path data = pathFromEnvironment("XDG_DATA_HOME");
    // With HOME=/home/u and XDG_DATA_HOME unset, the fonts are looked for in
    // /home/u/.local/share/fonts. Without either variable the root is left out.
    if (data.empty() && !home.empty()) data = home / ".local" / "share";
    std::filesystem::path config = pathFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home / ".config";
    if (!data.empty()) roots.push_back(data / "fonts");
    if (!home.empty()) roots.push_back(home / ".fonts");
    if (!config.empty()) roots.push_back(config / "fontconfig");
    return roots;
}

std::string FontFolders::stamp(const std::vector<std::filesystem::path>& roots)
{
    std::vector<std::string> lines;
    for (const std::filesystem::path& root : roots) {
        const std::size_t before = lines.size();
        addTree(root, 0, lines);
        if (lines.size() == before) lines.push_back(std::string(kMissing) + root.string());
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool FontFolders::unchanged(std::string_view stamp)
{
    if (stamp.empty()) return false;
    while (!stamp.empty()) {
        const std::size_t end = std::min(stamp.find('\n'), stamp.size());
        const std::string_view line = stamp.substr(0, end);
        // The last line may lack its newline: for "5.0 /a", end is 6, and removing 7 characters
        // from 6 would be undefined.
        stamp.remove_prefix(std::min(end + 1, stamp.size()));
        if (line.substr(0, kMissing.size()) == kMissing) {
            // A root that has appeared since may hold fonts now.
            struct stat status {};
            if (::stat(std::string(line.substr(kMissing.size())).c_str(), &status) == 0) return false;
            continue;
        }
        // Only the first space separates, so "12.5 /usr/My Fonts" gives the folder "/usr/My
        // Fonts". A folder that is gone gives an empty line below, which never matches.
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return false;
        if (folderLine(std::string(line.substr(space + 1))) != line) return false;
    }
    return true;
}

}  // namespace nuvolar::platform
