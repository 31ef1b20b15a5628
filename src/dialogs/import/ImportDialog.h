#pragma once

#include "platform/ProgramGroup.h"
#include "platform/ProgramGroupsReading.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTimer;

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

// What the import dialog works with.
struct ImportDialogServices {
    platform::ProgramGroups& groups;
    components::Prompts& prompts;
    platform::Desktop& desktop;  // the information beep, the screen to centre on
    platform::HelpViewer& help;
    std::string helpFile;
    // Whether the menu has a group of this name already, which an import
    // of it fills; empty: none has.
    std::function<bool(const std::string& name)> groupInMenu = {};
};

// "Import Applications": the desktop's program groups, the items of the selected
// one with their details, and the list of groups picked for import.
//
// Creating the dialog lists the groups the service knows at once (the
// index's); when those are not all of them, or it knows none, it starts
// reading them. The dialog shows at once, and while the reading goes on,
// its caption gains a dot every kReadingDotMs. When the reading is done
// the groups are listed and the first one shown; a reading that failed
// leaves the lists as they were (empty, unless part was known) and says
// so. Closing the dialog, in any way, lets go of a reading still under way.
//
// Groups are picked with "&Add This Group >>" or by dragging them onto
// "Imported Groups:", and taken off with "<< &Remove This Group" or by
// dragging them anywhere else on the dialog.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 28;
    static constexpr int kFailureHelp = 89;
    static constexpr int kReadingDotMs = 1000;
    static constexpr const char* kCaption = "Import Applications";
    // After the name of a group the menu has already.
    static constexpr const char* kInMenuMark = " (in the Start menu)";
    static constexpr const char* kFailure = "\nA General Protection Fault occurred.\n\nPlease try again.";
    // The drag format; its data names the list the drag came from.
    static constexpr const char* kDragFormat = "application/x-nuvolar-import-group";

    explicit ImportDialog(ImportDialogServices services, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // The selected group's items.
    void loadGroup();
    // The selected item's title, command line, working directory and icon.
    void showItem();
    void addGroup();
    void removeGroup();
    void confirm();
    void showHelp();

    // True once OK closed the dialog.
    bool confirmed() const { return confirmed_; }
    // True while the groups are still being read.
    bool isReading() const;
    // The groups picked, in the order of the group list, each with all its
    // items as listed.
    std::vector<platform::ProgramGroup> chosenGroups() const;

    void done(int result) override;

signals:
    // The reading is done: the groups are listed, or the failure was told.
    void readingFinished();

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
    void startReading();
    void showReadGroups(platform::ProgramGroupsRead read);
    void stopReading();
    void listGroups(std::vector<platform::ProgramGroup> groups);
    const platform::ProgramItem* currentItem() const;
    void clearDetails();
    static DragOrigin originOf(const QMimeData* data);
    bool handleDrag(QEvent* event, DragOrigin accepted);
    void dropOnDialog(QDropEvent* event);

    platform::ProgramGroups& programGroups_;
    components::Prompts& prompts_;
    platform::Desktop& desktop_;
    platform::HelpViewer& help_;
    std::string helpFile_;
    std::function<bool(const std::string&)> groupInMenu_;

    platform::ProgramGroupsReading reading_;
    std::vector<platform::ProgramGroup> groups_;  // line k of the group list is groups_[k]
    std::vector<int> picked_;                     // line m of the imported list is group picked_[m]
    bool confirmed_ = false;

    QTimer* readingDots_ = nullptr;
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
