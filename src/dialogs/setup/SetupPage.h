#pragma once

#include <QSignalBlocker>
#include <QWidget>

#include <initializer_list>
#include <string>

class QCheckBox;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvolar::components {
class ExtentListView;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
class MenuModel;
struct MenuEntry;
}  // namespace nuvolar::config

namespace nuvolar::dialogs {

class EntryListMenu;
class EntryListModel;
class GroupListModel;

// The setup dialog's "&Setup" page: the group list, the entry list of the
// current group and the fields of the current entry.
//
// The page edits the live menu model, and its two lists are views of it
// (GroupListModel, EntryListModel), as the Start menu is: every command
// changes the model, whole entries and groups at a time, and the lists and
// the bar follow. The model marks the configuration changed.
//
// The fields show the current entry. A key in one of them starts editing:
// they become the working copy of the entry, and the lists and the group
// and list commands are disabled until OK (confirmEntry) or Cancel
// (cancelEntry) ends it. "A&dd Item" starts editing a new entry, which
// shows as a pending line of the entry list and reaches the model only
// when it is confirmed.
class SetupPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 35;
    static constexpr int kMaxGroups = 10;

    SetupPage(config::ConfigState& state, components::Prompts& prompts, QWidget* parent);
    ~SetupPage() override;

    // The dialog opens: the current group and entry shown (the Desktop
    // group's first entry after every closing).
    void opened();
    // The dialog closes. An edit in progress is cancelled (a new entry is
    // dropped, typed text is lost), so nothing pending reaches the next
    // opening and nothing unconfirmed reaches the bar.
    void closing();
    // Esc on the dialog: Cancel, when Cancel can be pressed. True if it was.
    bool escapePressed();

    // The group number of the group on show (0 to 9) and its entry's line.
    int currentGroup() const { return currentGroup_; }
    int currentEntry() const { return currentEntry_; }
    bool newEntryPending() const;
    bool editing() const { return editing_; }
    EntryListMenu& entryMenu() const { return *entryMenu_; }
    int groupCount() const;
    QPushButton& importButton() const { return *importButton_; }

    // The page's operations, also for the group import.
    void showEntry();
    void commitEntry(const QString& description, const QString& commandLine, const QString& workingDirectory,
                     bool usePassword, bool runMinimized);
    void deleteEntry();
    void addGroup(const QString& name);
    void showAddedGroup(int group);
    void updateButtons();

    // The commands of the page's controls.
    void groupClicked();
    void entryClicked();
    void addEntry();
    void confirmEntry();
    void cancelEntry();
    void removeEntry();
    void addGroupClicked();
    void editGroupClicked();
    void removeGroupClicked();
    void moveGroup(int step);
    void moveEntry(int step);
    void copyEntryTo(int group);
    void browseCommandLine();
    void browseWorkingDirectory();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // While the page changes the model, the lists' current lines move
    // with their rows; that is no click on them.
    struct QuietLists {
        QSignalBlocker groups;
        QSignalBlocker entries;
    };

    static void setEnabled(std::initializer_list<QWidget*> controls, bool enabled);
    void createControls();
    void placeControls();
    void connectControls();
    void setHints();

    config::MenuModel& menu() const;
    QuietLists quietLists() const;
    int slotCapacity() const;
    bool hasRoom() const;
    bool hasEntries() const;
    bool hasCurrentEntry() const;
    bool currentEntryStored() const;
    config::MenuEntry shownEntry() const;
    void showStoredEntry();
    void showGroupEntries(int group);
    void selectGroup();
    void showCopyTargets();
    void highlightEntry(int row);
    void highlightGroup(int row);
    void focusEntryList();
    void enterEditMode();
    void leaveEditMode();
    void followRemoval();
    void storePasswordFlag(bool on);
    void storeRunMinimized(bool on);
    bool fieldKeyPressed(QLineEdit& field, int key);
    bool groupListKeyPressed(QKeyEvent& key);
    void showInField(QLineEdit& field, const QString& text);
    bool entryListMouse(QEvent* event);
    bool workingDirectoryAccepted();
    bool separatorAccepted();

    config::ConfigState& state_;
    components::Prompts& prompts_;
    GroupListModel* groupModel_;
    EntryListModel* entryModel_;

    int currentGroup_ = 0;
    int currentEntry_ = 0;
    bool editing_ = false;
    bool walkingGroups_ = false;  // the arrow keys choose groups in the group list
    bool showingFields_ = false;  // the page itself puts an entry into the fields

    QLabel* groupsLabel_ = nullptr;
    components::ExtentListView* groupList_ = nullptr;
    QPushButton* groupUpButton_ = nullptr;
    QPushButton* groupDownButton_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* removeGroupButton_ = nullptr;
    QPushButton* editGroupButton_ = nullptr;
    QLabel* entriesLabel_ = nullptr;
    components::ExtentListView* entryList_ = nullptr;
    QPushButton* entryUpButton_ = nullptr;
    QPushButton* entryDownButton_ = nullptr;
    QPushButton* addEntryButton_ = nullptr;
    QPushButton* removeEntryButton_ = nullptr;
    QCheckBox* usePasswordBox_ = nullptr;
    QCheckBox* runMinimizedBox_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLineEdit* descriptionEdit_ = nullptr;
    QLabel* commandLineLabel_ = nullptr;
    QLineEdit* commandLineEdit_ = nullptr;
    QPushButton* browseCommandButton_ = nullptr;
    QLabel* workingDirectoryLabel_ = nullptr;
    QLineEdit* workingDirectoryEdit_ = nullptr;
    QPushButton* browseDirectoryButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    EntryListMenu* entryMenu_ = nullptr;
};

}  // namespace nuvolar::dialogs
