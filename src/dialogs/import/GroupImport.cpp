#include "dialogs/import/GroupImport.h"

#include "components/Prompts.h"
#include "components/QtText.h"
#include "config/MenuModel.h"

#include <QWidget>

#include <algorithm>
#include <exception>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = ImportDialog::kHelpContext;

// Names from the desktop are plain text; a caption marks its accelerator
// with "&", so a name's own "&" is doubled ("Sound & Video").
std::string caption(const std::string& name)
{
    std::string doubled;
    for (char c : name) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    return doubled;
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
        entries.push_back({caption(item.title), true, item.commandLine, item.workingDirectory, false, false});
    }
    return entries;
}

}  // namespace

GroupImport::GroupImport(config::MenuModel& menu, QWidget& setupWindow, ImportDialogServices services,
                         std::string title)
    : menu_(menu), setupWindow_(setupWindow), services_(std::move(services)), title_(std::move(title))
{}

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
    const std::size_t room =
        static_cast<std::size_t>(std::max(0, config::MenuModel::kGroupCount - menu_.groupsInUse()));
    const std::size_t fitting = std::min(groups.size(), room);
    int last = -1;
    for (std::size_t g = 0; g < fitting; ++g) last = menu_.appendGroup(caption(groups[g].name), entriesOf(groups[g]));
    if (fitting < groups.size()) {
        services_.prompts.message({components::MessageKind::Information,
                                   leftOutMessage(groups.size() - fitting),
                                   components::kOk | components::kHelp,
                                   kHelpContext,
                                   {}});
    }
    return last;
}

void GroupImport::reportError(const std::string& text)
{
    services_.prompts.message({components::MessageKind::Error, "\n" + text + "\n", components::kOk, 0, {}});
}

}  // namespace nuvolar::dialogs
