/*
 * Turns desktop entries into program groups and their Exec lines into command lines. For groups,
 * programGroupsOf() lays out the groups of the category table, files each application by its
 * Categories and drops the groups left empty. For commands, commandLineForExec() parses the line
 * into words, strips field codes from each word and then quotes and joins them; parsing comes
 * first so that quoting in the entry is resolved before words are changed. The functions share
 * only constant tables and keep no state between calls.
 */
#include "platform/linux/DesktopApplications.h"

#include "platform/linux/ShellWords.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace nuvolar::platform {
namespace {

struct CategoryGroup {
    const char* category;
    const char* group;
};

// The freedesktop menu specification's main categories; the order of the
// groups is that of their first row here.
constexpr std::array<CategoryGroup, 13> kMainCategories{{
    {"Utility", "Accessories"},
    {"Development", "Development"},
    {"Education", "Education"},
    {"Game", "Games"},
    {"Graphics", "Graphics"},
    {"Network", "Internet"},
    {"Office", "Office"},
    {"AudioVideo", "Sound & Video"},
    {"Audio", "Sound & Video"},
    {"Video", "Sound & Video"},
    {"System", "System Tools"},
    {"Settings", "Settings"},
    {"", "Other"},
}};
// Must equal a group name in the table above, because programGroupsOf() looks for a group of this
// name without checking that it found one.
constexpr const char* kOtherGroup = "Other";
// The trailing blank matters: the command is appended directly.
constexpr const char* kTerminal = "x-terminal-emulator -e ";

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A word of the Exec line without its field codes; "%%" is a percent sign.
std::string withoutFieldCodes(const std::string& word)
{
    // "--title=%c" becomes "--title=", "%%f" becomes "%f" since the second percent sign is
    // consumed with the first, and a lone "%" at the end of the word is kept.
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 >= word.size()) {
            out.push_back(word[i]);
        } else if (word[++i] == '%') {
            out.push_back('%');
        }
    }
    return out;
}

// The launcher takes a command line's program up to its first blank, as
// it stands; a program word that needs quoting is handed to env(1).
std::string joinWords(const std::vector<std::string>& words)
{
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string quoted = quoteShellWord(words[i]);
        // Quoting that changes the first word shows it could not stand as it is. With env in
        // front, the program becomes an ordinary quoted argument.
        if (i == 0 && quoted != words[i]) line += "env ";
        if (i > 0) line += ' ';
        line += quoted;
    }
    return line;
}

struct StrvDeleter {
    void operator()(gchar** words) const { g_strfreev(words); }
};

}  // namespace

std::string itemTitle(std::string name)
{
    // Each character is replaced singly, so a "\r\n" pair becomes two blanks.
    std::replace(name.begin(), name.end(), '\r', ' ');
    std::replace(name.begin(), name.end(), '\n', ' ');
    return name;
}

std::vector<ProgramGroup> programGroupsOf(const InstalledApplicationList& applications)
{
    std::vector<ProgramGroup> groups;
    for (const CategoryGroup& main : kMainCategories) {
        // Several rows share a group, such as Audio and Video, so a group is added only at its
        // first row.
        const bool named = std::any_of(groups.begin(), groups.end(),
                                       [&main](const ProgramGroup& group) { return group.name == main.group; });
        if (!named) groups.push_back({main.group, {}});
    }
    for (const InstalledApplication& application : applications) {
        const std::string group = groupForCategories(application.categories);
        const auto place = std::find_if(groups.begin(), groups.end(),
                                        [&group](const ProgramGroup& each) { return each.name == group; });
        // place is always valid: groupForCategories() returns only names from the table, and each
        // of them was given a group above. Empty groups may therefore be removed only after this
        // loop.
        place->items.push_back(
            {itemTitle(application.name), application.commandLine, application.workingDirectory, application.icon});
    }
    std::erase_if(groups, [](const ProgramGroup& group) { return group.items.empty(); });
    return groups;
}

std::string groupForCategories(std::string_view categories)
{
    std::size_t start = 0;
    while (start < categories.size()) {
        std::size_t end = categories.find(';', start);
        if (end == std::string_view::npos) end = categories.size();
        const std::string_view category = categories.substr(start, end - start);
        for (const CategoryGroup& main : kMainCategories) {
            // The empty check keeps ";;" from matching the table's last row, whose category is
            // empty and which only gives Other its place. "GTK;Audio;Development;" skips GTK and
            // returns "Sound & Video" at Audio.
            if (!category.empty() && category == main.category) return main.group;
        }
        start = end + 1;
    }
    return kOtherGroup;
}

std::string programOfExec(std::string_view exec) { return programOfArguments(splitShellWords(exec)); }

std::string programOfArguments(const std::vector<std::string>& words)
{
    // For "env -u LANG A=1 /usr/bin/foo" first goes from 1 to 3 past -u and its name, to 4 past
    // A=1, and the result is "foo". A skip of two may step beyond the end, which the last
    // comparison turns into an empty string.
    std::size_t first = 0;
    if (first < words.size() && fileNameOf(words[first]) == "env") {
        ++first;
        while (first < words.size() && (words[first].find('=') != std::string::npos || words[first].starts_with('-'))) {
            // env's -u NAME and -C DIR take the next word as theirs.
            const bool takesNext = words[first] == "-u" || words[first] == "-C";
            first += takesNext ? 2 : 1;
        }
    }
    return first < words.size() ? fileNameOf(words[first]) : std::string();
}

// GLib's shell-style parser reads the specification's quoting (double
// quotes, backslash escapes inside them) and is safe on any thread.
std::optional<std::vector<std::string>> execArguments(std::string_view exec)
{
    // The parser needs a NUL-terminated string, which a string_view does not promise.
    const std::string execLine(exec);
    gchar** parsed = nullptr;
    if (execLine.empty() || !g_shell_parse_argv(execLine.c_str(), nullptr, &parsed, nullptr)) return std::nullopt;
    // Takes ownership at once, so the GLib array is freed even if copying the words throws.
    const std::unique_ptr<gchar*, StrvDeleter> argv(parsed);
    std::vector<std::string> words;
    for (int i = 0; parsed[i] != nullptr; ++i) words.emplace_back(parsed[i]);
    return words;
}

std::string commandLineForArguments(const std::vector<std::string>& arguments, bool terminal)
{
    std::vector<std::string> words;
    for (const std::string& argument : arguments) {
        // A word that was nothing but field codes disappears.
        std::string word = withoutFieldCodes(argument);
        // "%U" becomes empty and is dropped, while an argument that was empty from the start,
        // written "" in the entry, is kept as a real argument.
        if (!word.empty() || argument.empty()) words.push_back(std::move(word));
    }
    if (words.empty()) return {};
    // The terminal prefix goes before any "env " that joinWords() adds, so env runs inside the
    // terminal.
    return (terminal ? kTerminal : "") + joinWords(words);
}

std::string commandLineForExec(std::string_view exec, bool terminal)
{
    const std::optional<std::vector<std::string>> arguments = execArguments(exec);
    return arguments ? commandLineForArguments(*arguments, terminal) : std::string();
}

}  // namespace nuvolar::platform
