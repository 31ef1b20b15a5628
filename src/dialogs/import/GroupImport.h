#pragma once

#include "dialogs/import/ImportDialog.h"

#include <functional>
#include <string>

class QWidget;

namespace nuvolar::dialogs {

class ImportChoice;
class SetupPage;

// "Import GRP...": runs the import dialog on a private temporary file
// ("nv<unique>.tmp", deleted afterwards in every case) and turns the
// groups picked there, after OK, into new groups of the setup page, in the
// order of the dialog's group list, each with at most 30 of its items
// (ending at an item without a title or command line). Groups beyond the
// free group slots are left out, and the user is told how many.
class GroupImport {
public:
    static constexpr int kMaxItems = 30;
    static constexpr const char* kTempPrefix = "nv";
    static constexpr const char* kInitializing = "Initializing DDE...";

    // `setupWindow` shows kInitializing as its caption while the dialog is
    // made, and `title` again afterwards.
    GroupImport(SetupPage& page, QWidget& setupWindow, ImportDialogServices services, std::string title);

    void run();

private:
    bool runDialog(ImportChoice& choice);
    void importGroups(const ImportChoice& choice);
    void reportError(const std::string& text);

    SetupPage& page_;
    QWidget& setupWindow_;
    ImportDialogServices services_;
    std::string title_;
};

}  // namespace nuvolar::dialogs
