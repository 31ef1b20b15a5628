#include "dialogs/import/ImportChoice.h"

#include <charconv>

namespace nuvolar::dialogs {

namespace {

constexpr const char* kControl = "Control";
constexpr const char* kTotal = "Total";
constexpr const char* kLink = "Link";
constexpr const char* kTitle = "Title";
constexpr const char* kItemPrefix = "Item";
constexpr const char* kNamePrefix = "Name";
constexpr const char* kCommandPrefix = "Cmd";
constexpr const char* kDirectoryPrefix = "Dir";

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

int wholeNumber(const std::string& text, int fallback)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

ImportChoice::ImportChoice(platform::ProfileFile& file) : file_(file) {}

bool ImportChoice::pick(int groupCount, int k, int position, const Group& group)
{
    file_.set(kControl, kTotal, std::to_string(groupCount - 1));
    const std::string section = numbered(kItemPrefix, k);
    if (!file_.get(kControl, section).empty()) return false;
    file_.set(kControl, section, section);
    file_.set(section, kTitle, group.title);
    file_.set(kLink, std::to_string(position), std::to_string(k));
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const int n = static_cast<int>(i);
        file_.set(section, numbered(kNamePrefix, n), group.items[i].name);
        file_.set(section, numbered(kCommandPrefix, n), group.items[i].commandLine);
        file_.set(section, numbered(kDirectoryPrefix, n), group.items[i].workingDirectory);
    }
    return true;
}

int ImportChoice::drop(int position)
{
    const int k = wholeNumber(file_.get(kLink, std::to_string(position), "-1"), -1);
    if (k < 0) return -1;
    file_.set(kControl, numbered(kItemPrefix, k), "");
    // The later positions move down by one; the last one is emptied.
    int m = position;
    while (file_.contains(kLink, std::to_string(m + 1))) {
        file_.set(kLink, std::to_string(m), file_.get(kLink, std::to_string(m + 1)));
        ++m;
    }
    file_.set(kLink, std::to_string(m), "-1");
    return k;
}

void ImportChoice::clear() { file_.eraseSection(kControl); }

std::vector<ImportChoice::Group> ImportChoice::pickedGroups(int maxItems) const
{
    std::vector<Group> groups;
    const int total = wholeNumber(file_.get(kControl, kTotal, "-1"), -1);
    for (int k = 0; k <= total; ++k) {
        const std::string section = file_.get(kControl, numbered(kItemPrefix, k));
        if (section.empty()) continue;
        Group group{file_.get(section, kTitle), {}};
        for (int j = 0; j < maxItems; ++j) {
            Item item{file_.get(section, numbered(kNamePrefix, j)), {}, {}};
            if (item.name.empty()) break;
            item.commandLine = file_.get(section, numbered(kCommandPrefix, j));
            if (item.commandLine.empty()) break;
            item.workingDirectory = file_.get(section, numbered(kDirectoryPrefix, j));
            group.items.push_back(std::move(item));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

bool ImportChoice::save() { return file_.flush().ok(); }

}  // namespace nuvolar::dialogs
