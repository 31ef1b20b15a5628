#include "dialogs/import/GroupImport.h"

#include "components/Prompts.h"
#include "components/QtText.h"
#include "config/MenuCaptions.h"
#include "config/MenuModel.h"

#include <QWidget>

#include <algorithm>
#include <exception>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = ImportDialog::kHelpContext;

bool holdsCommandLine(const config::MenuModel& menu, int group, const std::string& commandLine)
{
    for (int slot = 0; slot < menu.entryCount(group); ++slot) {
        if (menu.entry(group, slot).commandLine == commandLine) return true;
    }
    return false;
}

std::string leftOutMessage(std::size_t count)
{
    return "\nThe Start menu holds at most " + std::to_string(config::MenuModel::kGroupCount) + " groups.\n" +
           std::to_string(count) + (count == 1 ? " chosen group was" : " chosen groups were") + " not imported.\n";
}

// A group's first items, up to the first one without a title or a command
// line.
std::vector<config::MenuEntry> entriesOf(const platform::ProgramGroup& group)
{
    std::vector<config::MenuEntry> entries;
    for (const platform::ProgramItem& item : group.items) {
        if (entries.size() == static_cast<std::size_t>(GroupImport::kMaxItems) || item.title.empty() ||
            item.commandLine.empty())
            break;
        entries.push_back(
            {config::captionForName(item.title), true, item.commandLine, item.workingDirectory, false, false});
    }
    return entries;
}

}  // namespace

GroupImport::GroupImport(config::MenuModel& menu, QWidget& setupWindow, ImportDialogServices services,
                         std::string title)
    : menu_(menu), setupWindow_(setupWindow), services_(std::move(services)), title_(std::move(title))
{
    services_.groupInMenu = [this](const std::string& name) {
        return menu_.groupReadingAs(config::captionForName(name)) >= 0;
    };
}

int GroupImport::run()
{
    std::vector<platform::ProgramGroup> chosen;
    std::string error;
    try {
        chosen = chooseGroups();
    } catch (const std::exception& failure) {
        setupWindow_.setWindowTitle(components::toQString(title_));
        error = failure.what();
    }
    const int last = appendGroups(chosen);
    if (!error.empty()) reportError(error);
    return last;
}

// The groups picked, when the dialog was closed with OK: anything else
// imports nothing.
std::vector<platform::ProgramGroup> GroupImport::chooseGroups()
{
    setupWindow_.setWindowTitle(kInitializing);
    ImportDialog dialog(services_, &setupWindow_);
    setupWindow_.setWindowTitle(components::toQString(title_));
    services_.prompts.runModal(dialog);
    return dialog.confirmed() ? dialog.chosenGroups() : std::vector<platform::ProgramGroup>{};
}

int GroupImport::appendGroups(const std::vector<platform::ProgramGroup>& groups)
{
    int last = -1;
    std::size_t leftOut = 0;
    for (const platform::ProgramGroup& group : groups) {
        const std::string caption = config::captionForName(group.name);
        int target = menu_.groupReadingAs(caption);
        if (target >= 0) {
            fillFreeSlots(target, entriesOf(group));
        } else {
            target = menu_.appendGroup(caption, entriesOf(group));
        }
        if (target >= 0) {
            last = target;
        } else {
            ++leftOut;
        }
    }
    if (leftOut > 0) {
        services_.prompts.message({components::MessageKind::Information,
                                   leftOutMessage(leftOut),
                                   components::kOk | components::kHelp,
                                   kHelpContext,
                                   {}});
    }
    return last;
}

// The group's own entries stay where they are; an item it holds already
// (by its command line) is not added twice.
void GroupImport::fillFreeSlots(int group, const std::vector<config::MenuEntry>& entries)
{
    for (const config::MenuEntry& entry : entries) {
        if (holdsCommandLine(menu_, group, entry.commandLine)) continue;
        if (menu_.appendEntry(group, entry) < 0) return;  // full
    }
}

void GroupImport::reportError(const std::string& text)
{
    services_.prompts.message({components::MessageKind::Error, "\n" + text + "\n", components::kOk, 0, {}});
}

}  // namespace nuvolar::dialogs
