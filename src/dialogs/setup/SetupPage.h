#pragma once

#include <QWidget>

#include <initializer_list>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvolar::components {
class ExtentListBox;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
class MenuModel;
}  // namespace nuvolar::config

namespace nuvolar::dialogs {

class EntryListMenu;

// The setup dialog's "&Setup" page: the group list, the entry list of the
// current group and the fields of the current entry.
//
// The page edits the live menu model; the Start menu is the model's view, so
// every change the page stores shows in the bar at once. The entry list is
// the page's working copy of the current group's descriptions (line i is
// slot i); it reaches the model when the group is stored (storeGroup), at
// the moments the operations below name. The other attributes of an entry
// are read from and written to the model directly.
//
// A key in one of the three fields starts editing: the lists and the group
// and list commands are disabled until OK (confirmEntry) or Cancel
// (cancelEntry) ends it. "A&dd Item" starts editing a new entry, which
// reaches the model only when it is confirmed.
class SetupPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 35;
    static constexpr int kMaxGroups = 10;

    SetupPage(config::ConfigState& state, components::Prompts& prompts, QWidget* parent);
    ~SetupPage() override;

    // The dialog opens: the group list from the model, the current group and
    // entry shown (the Desktop group's first entry after every closing).
    void opened();
    // The dialog closes. An edit in progress is cancelled (a new entry is
    // dropped, typed text is lost), so nothing pending reaches the next
    // opening and nothing unconfirmed reaches the bar.
    void closing();
    // Esc on the dialog: Cancel, when Cancel can be pressed. True if it was.
    bool escapePressed();

    int currentGroup() const { return currentGroup_; }
    int currentEntry() const { return currentEntry_; }
    bool newEntryPending() const { return newEntryPending_; }
    bool editing() const { return editing_; }
    EntryListMenu& entryMenu() const { return *entryMenu_; }
    int groupCount() const;
    QPushButton& importButton() const { return *importButton_; }

    // The page's operations, also for the group import.
    void loadGroup(int group);
    void storeGroup();
    void selectGroup();
    void showEntry();
    void commitEntry(const QString& description, const QString& commandLine, const QString& workingDirectory,
                     bool usePassword, bool runMinimized);
    void deleteEntry();
    void addGroup(const QString& name);
    void updateButtons();
    void syncGroupMenus();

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

private:
    static void setEnabled(std::initializer_list<QWidget*> controls, bool enabled);
    void createControls();
    void placeControls();
    void connectControls();
    void setHints();

    void storeListInto(int group);
    config::MenuModel& menu() const;
    int slotCapacity() const;
    bool hasRoom() const;
    bool hasEntries() const;
    bool hasCurrentEntry() const;
    void showStoredEntry();
    QString groupLine(int group) const;
    QString entryLine(int row) const;
    void setEntryLine(int row, const QString& text);
    void highlightEntry(int row);
    void highlightGroup(int row);
    void focusEntryList();
    void enterEditMode();
    void leaveEditMode();
    void storePasswordFlag(bool on);
    void storeRunMinimized(bool on);
    void markChanged();
    bool fieldKeyPressed(QLineEdit& field, int key);
    bool entryListMouse(QEvent* event);
    bool workingDirectoryAccepted();
    bool separatorAccepted();

    config::ConfigState& state_;
    components::Prompts& prompts_;

    int currentGroup_ = 0;
    int currentEntry_ = 0;
    bool newEntryPending_ = false;
    bool editing_ = false;

    QLabel* groupsLabel_ = nullptr;
    components::ExtentListBox* groupList_ = nullptr;
    QPushButton* groupUpButton_ = nullptr;
    QPushButton* groupDownButton_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* removeGroupButton_ = nullptr;
    QPushButton* editGroupButton_ = nullptr;
    QLabel* entriesLabel_ = nullptr;
    components::ExtentListBox* entryList_ = nullptr;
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
