#include "app/menus/FirstStartMenu.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigState.h"
#include "config/MenuCaptions.h"
#include "platform/ProgramGroups.h"

#include <QMetaObject>

#include <algorithm>
#include <set>
#include <utility>

namespace nuvolar::app {

namespace {

using config::MenuEntry;
using config::MenuModel;
using platform::ProgramItem;
using Role = platform::DesktopPrograms::Role;

// The import's categories that the first groups are made of; each of the
// other categories makes a group of its own after them.
constexpr const char* kAccessories = "Accessories";
constexpr const char* kGames = "Games";
constexpr const char* kMainCategories[] = {"Settings", "System Tools"};

struct FirstGroup {
    const char* caption;
    const char* category;  // nullptr: Main, made as described above
};

constexpr FirstGroup kFirstGroups[] = {
    {"&Accessories", kAccessories},
    {"&Main", nullptr},
    {"&Games", kGames},
};

// The Desktop's entries after "&Help", by role.
struct DesktopRole {
    const char* caption;
    std::optional<ProgramItem> FirstStartMenu::Defaults::*application;
};

constexpr DesktopRole kDesktopRoles[] = {
    {"&Web Browser", &FirstStartMenu::Defaults::webBrowser},
    {"&File Manager", &FirstStartMenu::Defaults::fileManager},
    {"&Terminal", &FirstStartMenu::Defaults::terminal},
};

MenuEntry entryFor(const ProgramItem& item, std::string caption)
{
    return MenuEntry{std::move(caption), true, item.commandLine, item.workingDirectory, false, false};
}

// A group's entries: its programs by their names, up to a group's slots,
// each command line once.
class GroupFiller {
public:
    void add(const ProgramItem& item)
    {
        if (entries_.size() >= static_cast<std::size_t>(MenuModel::kSlotsPerGroup)) return;
        if (item.title.empty() || item.commandLine.empty() || !commandLines_.insert(item.commandLine).second) return;
        entries_.push_back(entryFor(item, config::captionForName(item.title)));
    }
    void addAll(const std::vector<ProgramItem>& items)
    {
        for (const ProgramItem& item : items) add(item);
    }
    std::vector<MenuEntry> take() { return std::move(entries_); }

private:
    std::vector<MenuEntry> entries_;
    std::set<std::string> commandLines_;
};

const platform::ProgramGroup* categoryNamed(const std::vector<platform::ProgramGroup>& read, std::string_view name)
{
    const auto found = std::find_if(read.begin(), read.end(), [name](const auto& group) { return group.name == name; });
    return found != read.end() ? &*found : nullptr;
}

bool isFirstGroupsCategory(const std::string& name)
{
    return name == kAccessories || name == kGames ||
           std::find(std::begin(kMainCategories), std::end(kMainCategories), name) != std::end(kMainCategories);
}

std::vector<MenuEntry> mainEntries(const std::vector<platform::ProgramGroup>& read,
                                   const FirstStartMenu::Defaults& defaults)
{
    GroupFiller main;
    for (const auto* application : {&defaults.fileManager, &defaults.terminal}) {
        if (*application) main.add(**application);
    }
    for (const char* category : kMainCategories) {
        if (const platform::ProgramGroup* group = categoryNamed(read, category)) main.addAll(group->items);
    }
    return main.take();
}

std::vector<MenuEntry> categoryEntries(const std::vector<platform::ProgramGroup>& read, std::string_view category)
{
    GroupFiller filler;
    if (const platform::ProgramGroup* group = categoryNamed(read, category)) filler.addAll(group->items);
    return filler.take();
}

}  // namespace

FirstStartMenu::FirstStartMenu(config::ConfigState& state, platform::ProgramGroups& groups,
                               platform::DesktopPrograms& programs)
    : state_(state), groups_(groups), programs_(programs)
{}

FirstStartMenu::~FirstStartMenu() { reading_.drop(); }

FirstStartMenu::Contents FirstStartMenu::contentsFrom(const std::vector<platform::ProgramGroup>& read,
                                                      const Defaults& defaults)
{
    Contents contents;
    for (const DesktopRole& role : kDesktopRoles) {
        if (const std::optional<ProgramItem>& application = defaults.*role.application) {
            contents.desktop.push_back(entryFor(*application, role.caption));
        }
    }
    for (const FirstGroup& first : kFirstGroups) {
        std::vector<MenuEntry> entries =
            first.category != nullptr ? categoryEntries(read, first.category) : mainEntries(read, defaults);
        if (!entries.empty()) contents.groups.push_back({first.caption, std::move(entries)});
    }
    for (const platform::ProgramGroup& category : read) {
        if (isFirstGroupsCategory(category.name)) continue;
        std::vector<MenuEntry> entries = categoryEntries(read, category.name);
        if (!entries.empty()) contents.groups.push_back({config::captionForName(category.name), std::move(entries)});
    }
    return contents;
}

// The plan is made where the reading ends (a worker thread, with the
// desktop's defaults looked up there too); only putting it into the model
// waits for the GUI thread.
void FirstStartMenu::fill()
{
    reading_ = groups_.startReading([this](platform::ProgramGroupsRead read) {
        Contents contents = contentsFrom(installedOnly(std::move(read.groups)), lookUpDefaults());
        QMetaObject::invokeMethod(this, [this, contents = std::move(contents)] {
            putIn(contents);
            emit filled();
        });
    });
}

FirstStartMenu::Defaults FirstStartMenu::lookUpDefaults() const
{
    return {programs_.defaultFor(Role::WebBrowser), programs_.defaultFor(Role::FileManager),
            programs_.defaultFor(Role::Terminal)};
}

// The import lists what the desktop lists; a program it cannot start (an
// entry for a terminal that is not installed, say) is not for the menu.
std::vector<platform::ProgramGroup> FirstStartMenu::installedOnly(std::vector<platform::ProgramGroup> read) const
{
    for (platform::ProgramGroup& group : read) {
        std::erase_if(group.items,
                      [this](const ProgramItem& item) { return !programs_.isInstalled(item.commandLine); });
    }
    return read;
}

void FirstStartMenu::putIn(const Contents& contents)
{
    // A configuration loaded meanwhile has a menu of its own.
    if (!state_.versionLine.caption.empty()) return;
    const bool changed = state_.configChanged;
    for (const MenuEntry& entry : contents.desktop) {
        if (state_.menu.appendEntry(MenuModel::kDesktop, entry) < 0) break;
    }
    for (const Group& group : contents.groups) {
        if (state_.menu.appendGroup(group.caption, group.entries) < 0) break;
    }
    state_.configChanged = changed;
}

}  // namespace nuvolar::app
