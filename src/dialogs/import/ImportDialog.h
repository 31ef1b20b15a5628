#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace nuvolar::components {
class ExtentListBox;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::platform {
class Desktop;
class HelpViewer;
class ProgramGroups;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

class ImportChoice;

// What the import dialog works with.
struct ImportDialogServices {
    platform::ProgramGroups& groups;
    components::Prompts& prompts;
    platform::Desktop& desktop;  // the information beep
    platform::HelpViewer& help;
    std::string helpFile;
};

// "Import GRP": the desktop's program groups, the items of the selected
// one with their details, and the list of groups picked for import, which
// the dialog records in an ImportChoice as the user adds and removes them.
//
// Creating the dialog opens the conversation with the program groups,
// lists the groups and loads the first; closing it, in any way, ends the
// conversation. A group is requested up to ten times (the caption gains a
// dot for each failure) before the dialog says it could not be read.
//
// Groups are picked with "&Add This Group >>" or by dragging them onto
// "Imported Groups:", and taken off with "<< &Remove This Group" or by
// dragging them anywhere else on the dialog.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 28;
    static constexpr int kFailureHelp = 89;
    static constexpr int kAttempts = 10;
    static constexpr const char* kCaption = "Import GRP";
    static constexpr const char* kFailure = "\nA General Protection Fault occurred.\n\nPlease try again.";
    // The drag format; its data names the list the drag came from.
    static constexpr const char* kDragFormat = "application/x-nuvolar-import-group";

    ImportDialog(ImportDialogServices services, ImportChoice& choice, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // The selected group's items, requested anew.
    void loadGroup();
    // The selected item's title, command line, working directory and icon.
    void showItem();
    void addGroup();
    void removeGroup();
    void confirm();
    void showHelp();

    // True once OK closed the dialog.
    bool confirmed() const { return confirmed_; }
    // The item lines of the group on display, one per listed item.
    const std::vector<std::string>& itemLines() const { return itemLines_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class DragOrigin { None, Groups, Imported };

    void createControls();
    void placeControls();
    void setHints();
    void connectControls();
    void listGroups();
    std::optional<std::string> requestGroup(const std::string& name);
    void clearDetails();
    void saveChoice();
    void centreOnScreen();
    static DragOrigin originOf(const QMimeData* data);
    bool handleDrag(QEvent* event, DragOrigin accepted);
    void dropOnDialog(QDropEvent* event);

    platform::ProgramGroups& groups_;
    components::Prompts& prompts_;
    platform::Desktop& desktop_;
    platform::HelpViewer& help_;
    std::string helpFile_;
    ImportChoice& choice_;

    std::vector<std::string> itemLines_;
    bool confirmed_ = false;
    bool conversationOpen_ = false;

    QLabel* groupsLabel_ = nullptr;
    components::ExtentListBox* groupList_ = nullptr;
    QLabel* itemsLabel_ = nullptr;
    components::ExtentListBox* itemList_ = nullptr;
    QLabel* importedLabel_ = nullptr;
    components::ExtentListBox* importedList_ = nullptr;
    QLabel* iconPicture_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QLabel* commandLineLabel_ = nullptr;
    QLineEdit* commandLineField_ = nullptr;
    QLabel* directoryLabel_ = nullptr;
    QLineEdit* directoryField_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

}  // namespace nuvolar::dialogs
