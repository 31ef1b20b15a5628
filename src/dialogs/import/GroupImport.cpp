#include "dialogs/import/GroupImport.h"

#include "components/Prompts.h"
#include "dialogs/import/ImportChoice.h"
#include "dialogs/setup/SetupPage.h"
#include "platform/ProfileFile.h"
#include "platform/TempFile.h"

#include <QWidget>

#include <algorithm>
#include <exception>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = ImportDialog::kHelpContext;

// Names from the desktop are plain text; a caption marks its accelerator
// with "&", so a name's own "&" is doubled ("Sound & Video").
QString caption(const std::string& name) { return QString::fromStdString(name).replace('&', QLatin1String("&&")); }

std::string leftOutMessage(std::size_t count)
{
    return "\nThe Start menu holds at most " + std::to_string(SetupPage::kMaxGroups) + " groups.\n" +
           std::to_string(count) + (count == 1 ? " chosen group was" : " chosen groups were") + " not imported.\n";
}

}  // namespace

GroupImport::GroupImport(SetupPage& page, QWidget& setupWindow, ImportDialogServices services, std::string title)
    : page_(page), setupWindow_(setupWindow), services_(std::move(services)), title_(std::move(title))
{}

void GroupImport::run()
{
    const platform::ScopedTempFile transfer(kTempPrefix);
    if (!transfer.status().ok()) {
        reportError(transfer.status().message());
        return;
    }
    platform::ProfileFile file(transfer.path());
    ImportChoice choice(file);
    std::string error;
    bool confirmed = false;
    try {
        confirmed = runDialog(choice);
    } catch (const std::exception& failure) {
        setupWindow_.setWindowTitle(QString::fromStdString(title_));
        error = failure.what();
    }
    // Anything but OK imports nothing.
    if (!confirmed) choice.clear();
    importGroups(choice);
    if (!error.empty()) reportError(error);
}

bool GroupImport::runDialog(ImportChoice& choice)
{
    setupWindow_.setWindowTitle(kInitializing);
    ImportDialog dialog(services_, choice, &setupWindow_);
    setupWindow_.setWindowTitle(QString::fromStdString(title_));
    services_.prompts.runModal(dialog);
    return dialog.confirmed();
}

void GroupImport::importGroups(const ImportChoice& choice)
{
    const std::vector<ImportChoice::Group> groups = choice.pickedGroups(kMaxItems);
    const std::size_t room = static_cast<std::size_t>(std::max(0, SetupPage::kMaxGroups - page_.groupCount()));
    const std::size_t fitting = std::min(groups.size(), room);
    for (std::size_t g = 0; g < fitting; ++g) {
        page_.addGroup(caption(groups[g].title));
        for (const ImportChoice::Item& item : groups[g].items) {
            page_.addEntry();
            page_.commitEntry(caption(item.name), QString::fromStdString(item.commandLine),
                              QString::fromStdString(item.workingDirectory), false, false);
        }
    }
    page_.showEntry();
    if (fitting < groups.size()) {
        services_.prompts.message({components::MessageKind::Information,
                                   leftOutMessage(groups.size() - fitting),
                                   components::kOk | components::kHelp,
                                   kHelpContext,
                                   {}});
    }
}

void GroupImport::reportError(const std::string& text)
{
    services_.prompts.message({components::MessageKind::Error, "\n" + text + "\n", components::kOk, 0, {}});
}

}  // namespace nuvolar::dialogs
