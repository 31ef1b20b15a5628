#include "platform/linux/DesktopApplications.h"

#include "platform/FileNames.h"
#include "platform/linux/GioFunctions.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/ShellWords.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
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
constexpr const char* kOtherGroup = "Other";
constexpr const char* kTerminal = "x-terminal-emulator -e ";

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string textOf(const gchar* text) { return text != nullptr ? std::string(text) : std::string(); }

std::string stringKey(const GioFunctions& gio, GDesktopAppInfo* info, const char* key)
{
    const GText value(gio.g_desktop_app_info_get_string(info, key));
    return textOf(value.get());
}

// A word of the Exec line without its field codes; "%%" is a percent sign.
std::string withoutFieldCodes(const std::string& word)
{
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
        if (i == 0 && quoted != words[i]) line += "env ";
        if (i > 0) line += ' ';
        line += quoted;
    }
    return line;
}

// A title is one line of the menu and of the configuration file.
std::string itemTitle(std::string title)
{
    std::replace(title.begin(), title.end(), '\r', ' ');
    std::replace(title.begin(), title.end(), '\n', ' ');
    return title;
}

bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::optional<ProgramItem> itemFor(const GioFunctions& gio, GAppInfo* app)
{
    GDesktopAppInfo* info = gio.desktopEntryOf(app);
    if (info == nullptr || !gio.g_app_info_should_show(app)) return std::nullopt;
    if (gio.g_desktop_app_info_get_is_hidden(info) || gio.g_desktop_app_info_get_nodisplay(info)) return std::nullopt;
    ProgramItem item;
    item.title = itemTitle(textOf(gio.g_app_info_get_name(app)));
    item.commandLine = commandLineForExec(textOf(gio.g_app_info_get_commandline(app)),
                                          gio.g_desktop_app_info_get_boolean(info, "Terminal"));
    item.workingDirectory = stringKey(gio, info, "Path");
    item.iconFile = stringKey(gio, info, "Icon");
    if (item.commandLine.empty() || holdsLineBreak(item.commandLine) || holdsLineBreak(item.workingDirectory)) {
        return std::nullopt;
    }
    return item;
}

bool byTitle(const ProgramItem& a, const ProgramItem& b)
{
    const std::string left = asciiLower(a.title);
    const std::string right = asciiLower(b.title);
    return left != right ? left < right : a.commandLine < b.commandLine;
}

int groupRank(const std::string& group)
{
    for (std::size_t i = 0; i < kMainCategories.size(); ++i) {
        if (group == kMainCategories[i].group) return static_cast<int>(i);
    }
    return static_cast<int>(kMainCategories.size());
}

// Keywords as one searchable text.
std::string keywordsOf(const GioFunctions& gio, GDesktopAppInfo* info)
{
    std::string joined;
    if (const char* const* keywords = gio.g_desktop_app_info_get_keywords(info)) {
        for (const char* const* keyword = keywords; *keyword != nullptr; ++keyword) {
            if (!joined.empty()) joined += ' ';
            joined += *keyword;
        }
    }
    return joined;
}

}  // namespace

std::vector<InstalledApplication> readInstalledApplications(GioLibrary& gioLibrary)
{
    std::vector<InstalledApplication> applications;
    const GioFunctions* gio = gioLibrary.functions();
    if (gio == nullptr) return applications;
    GList* all = gio->g_app_info_get_all();
    for (GList* node = all; node != nullptr; node = node->next) {
        auto* app = static_cast<GAppInfo*>(node->data);
        const std::optional<ProgramItem> item = itemFor(*gio, app);
        if (!item) continue;
        GDesktopAppInfo* info = gio->desktopEntryOf(app);
        applications.push_back({textOf(gio->g_app_info_get_id(app)), textOf(gio->g_app_info_get_name(app)),
                                textOf(gio->g_desktop_app_info_get_generic_name(info)), keywordsOf(*gio, info),
                                item->commandLine, item->workingDirectory,
                                gio->g_desktop_app_info_get_boolean(info, "StartupNotify") != FALSE,
                                textOf(gio->g_desktop_app_info_get_startup_wm_class(info)), item->iconFile,
                                programOfExec(textOf(gio->g_app_info_get_commandline(app))),
                                fileNameOf(stringKey(*gio, info, "TryExec"))});
    }
    g_list_free_full(all, gio->g_object_unref);
    std::sort(applications.begin(), applications.end(),
              [](const InstalledApplication& a, const InstalledApplication& b) {
                  return asciiLower(a.name) < asciiLower(b.name);
              });
    return applications;
}

std::vector<InstalledApplication> DesktopApplicationList::list()
{
    if (!read_) {
        applications_ = readInstalledApplications(gio_);
        read_ = true;
    }
    return applications_;
}

std::string groupForCategories(std::string_view categories)
{
    std::size_t start = 0;
    while (start < categories.size()) {
        std::size_t end = categories.find(';', start);
        if (end == std::string_view::npos) end = categories.size();
        const std::string_view category = categories.substr(start, end - start);
        for (const CategoryGroup& main : kMainCategories) {
            if (!category.empty() && category == main.category) return main.group;
        }
        start = end + 1;
    }
    return kOtherGroup;
}

std::string programOfExec(std::string_view exec)
{
    const std::vector<std::string> words = splitShellWords(exec);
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

std::string commandLineForExec(std::string_view exec, bool terminal)
{
    const std::string execLine(exec);
    gchar** argv = nullptr;
    if (execLine.empty() || !g_shell_parse_argv(execLine.c_str(), nullptr, &argv, nullptr)) return {};
    std::vector<std::string> words;
    for (int i = 0; argv[i] != nullptr; ++i) {
        // A word that was nothing but field codes disappears.
        std::string word = withoutFieldCodes(argv[i]);
        if (!word.empty() || *argv[i] == '\0') words.push_back(std::move(word));
    }
    g_strfreev(argv);
    if (words.empty()) return {};
    return (terminal ? kTerminal : "") + joinWords(words);
}

std::vector<ProgramGroup> readInstalledProgramGroups(GioLibrary& gioLibrary)
{
    const GioFunctions* gio = gioLibrary.functions();
    if (gio == nullptr) throw std::runtime_error(gioLibrary.error());
    std::map<std::string, std::vector<ProgramItem>> byGroup;
    GList* all = gio->g_app_info_get_all();
    for (GList* node = all; node != nullptr; node = node->next) {
        auto* app = static_cast<GAppInfo*>(node->data);
        if (auto item = itemFor(*gio, app)) {
            const char* categories = gio->g_desktop_app_info_get_categories(gio->desktopEntryOf(app));
            byGroup[groupForCategories(categories != nullptr ? categories : "")].push_back(std::move(*item));
        }
    }
    g_list_free_full(all, gio->g_object_unref);

    std::vector<ProgramGroup> groups;
    for (auto& [name, items] : byGroup) {
        std::sort(items.begin(), items.end(), byTitle);
        groups.push_back({name, std::move(items)});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const ProgramGroup& a, const ProgramGroup& b) {
        return groupRank(a.name) < groupRank(b.name);
    });
    return groups;
}

}  // namespace nuvolar::platform
