#include "dialogs/setup/SetupPage.h"

#include "components/Prompts.h"
#include "components/QtText.h"
#include "components/controls/ExtentListView.h"
#include "components/controls/QuietCheck.h"
#include "components/menu/MenuOwnerAccessible.h"
#include "config/ConfigState.h"
#include "dialogs/common/CommandLineBrowse.h"
#include "dialogs/setup/EntryListMenu.h"
#include "dialogs/setup/EntryListModel.h"
#include "dialogs/setup/GroupListModel.h"
#include "platform/FileNames.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace nuvolar::dialogs {

namespace {

using components::Answer;
using components::MessageKind;
using components::toQString;
using components::toUtf8;

constexpr const char* kNewEntry = "New";
constexpr const char* kSeparator = "-";
constexpr const char* kRemoveQuestion = "\nRemove item?\n";
constexpr const char* kSeparatorQuestion =
    "\nA separator cannot have a command line parameter, working directory or other attributes.\n"
    "Are you sure you want to create a separator?\n";
constexpr const char* kBadDirectory = "\nThe Working directory is invalid.\nPress Retry to re-edit.\n";
constexpr const char* kBrowseCommandTitle = "Browse Command Line";
constexpr const char* kBrowseDirectoryCaption = "Browse Directory";
constexpr int kRemoveHelp = 13;
constexpr int kBadDirectoryHelp = 14;
constexpr int kSeparatorHelp = 18;
constexpr int kBrowseCommandHelp = 26;
constexpr int kBrowseDirectoryHelp = 38;

// A directory the new program can be started in: it exists and may be
// entered. Names from older files may differ in case from the disk's.
bool canEnter(const QString& directory)
{
    const QFileInfo info(toQString(platform::resolveIgnoringCase(toUtf8(directory)).string()));
    return info.isDir() && info.isExecutable();
}

}  // namespace

SetupPage::SetupPage(config::ConfigState& state, components::Prompts& prompts, QWidget* parent)
    : QWidget(parent),
      state_(state),
      prompts_(prompts),
      groupModel_(new GroupListModel(state.menu, this)),
      entryModel_(new EntryListModel(state.menu, this))
{
    setObjectName("setupPage");
    createControls();
    groupList_->setModel(groupModel_);
    entryList_->setModel(entryModel_);
    connectControls();
    highlightGroup(0);
    showCopyTargets();
    // The entry list's context menu, found by screen readers on the page.
    components::MenuOwnerAccessible::linkMenu(*this, *entryMenu_);
}

SetupPage::~SetupPage() = default;

void SetupPage::connectControls()
{
    connect(groupList_, &components::ExtentListView::currentRowChanged, this, [this] { groupClicked(); });
    connect(entryList_, &components::ExtentListView::currentRowChanged, this, [this] { entryClicked(); });
    connect(addEntryButton_, &QPushButton::clicked, this, &SetupPage::addEntry);
    connect(removeEntryButton_, &QPushButton::clicked, this, &SetupPage::removeEntry);
    connect(okButton_, &QPushButton::clicked, this, &SetupPage::confirmEntry);
    connect(cancelButton_, &QPushButton::clicked, this, &SetupPage::cancelEntry);
    connect(addGroupButton_, &QPushButton::clicked, this, &SetupPage::addGroupClicked);
    connect(editGroupButton_, &QPushButton::clicked, this, &SetupPage::editGroupClicked);
    connect(removeGroupButton_, &QPushButton::clicked, this, &SetupPage::removeGroupClicked);
    connect(groupUpButton_, &QPushButton::clicked, this, [this] { moveGroup(-1); });
    connect(groupDownButton_, &QPushButton::clicked, this, [this] { moveGroup(+1); });
    connect(entryUpButton_, &QPushButton::clicked, this, [this] { moveEntry(-1); });
    connect(entryDownButton_, &QPushButton::clicked, this, [this] { moveEntry(+1); });
    // Only the user's toggles store a flag (a click, Space, a screen
    // reader's Toggle); the page's own showing of an entry never writes it
    // back.
    connect(usePasswordBox_, &QCheckBox::toggled, this, &SetupPage::storePasswordFlag);
    connect(runMinimizedBox_, &QCheckBox::toggled, this, &SetupPage::storeRunMinimized);
    connect(browseCommandButton_, &QPushButton::clicked, this, &SetupPage::browseCommandLine);
    connect(browseDirectoryButton_, &QPushButton::clicked, this, &SetupPage::browseWorkingDirectory);
    for (QLineEdit* field : {descriptionEdit_, commandLineEdit_, workingDirectoryEdit_}) {
        field->installEventFilter(this);
        // Text the mouse pastes, or a screen reader or voice control puts in,
        // edits the entry as much as typed text does; what the page shows
        // there itself does not.
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!showingFields_) {
                enterEditMode();
            }
        });
    }
    entryList_->viewport()->installEventFilter(this);
    groupList_->installEventFilter(this);
    // The "Copy to" items name the groups in use, whoever changed them.
    connect(groupModel_, &QAbstractItemModel::modelReset, this, &SetupPage::showCopyTargets);
    connect(groupModel_, &QAbstractItemModel::rowsInserted, this, &SetupPage::showCopyTargets);
    connect(groupModel_, &QAbstractItemModel::rowsRemoved, this, &SetupPage::showCopyTargets);
    connect(groupModel_, &QAbstractItemModel::dataChanged, this, &SetupPage::showCopyTargets);
}

config::MenuModel& SetupPage::menu() const { return state_.menu; }

SetupPage::QuietLists SetupPage::quietLists() const { return {QSignalBlocker(groupList_), QSignalBlocker(entryList_)}; }

int SetupPage::slotCapacity() const { return config::MenuModel::slotCount(currentGroup_); }

bool SetupPage::hasRoom() const { return entryList_->count() < slotCapacity(); }

bool SetupPage::hasEntries() const { return entryList_->count() > 0; }

bool SetupPage::hasCurrentEntry() const { return currentEntry_ >= 0 && currentEntry_ < entryList_->count(); }

// The current entry is in the model, not the pending new one.
bool SetupPage::currentEntryStored() const { return hasCurrentEntry() && !entryModel_->isPendingRow(currentEntry_); }

bool SetupPage::newEntryPending() const { return entryModel_->hasPendingRow(); }

// The current entry as stored; the pending new one has its line and
// nothing else.
config::MenuEntry SetupPage::shownEntry() const
{
    if (currentEntryStored()) {
        return menu().entry(currentGroup_, currentEntry_);
    }
    const QString line = entryModel_->index(currentEntry_).data().toString();
    return config::MenuEntry{toUtf8(line), false, {}, {}, false, false};
}

void SetupPage::showStoredEntry()
{
    if (!hasCurrentEntry()) {
        return;
    }
    const config::MenuEntry entry = shownEntry();
    showInField(*descriptionEdit_, toQString(entry.description));
    showInField(*commandLineEdit_, toQString(entry.commandLine));
    showInField(*workingDirectoryEdit_, toQString(entry.workingDirectory));
    components::setCheckedQuietly(*usePasswordBox_, entry.usePassword);
    components::setCheckedQuietly(*runMinimizedBox_, entry.runMinimized);
}

void SetupPage::showInField(QLineEdit& field, const QString& text)
{
    const QScopedValueRollback showing(showingFields_, true);
    field.setText(text);
}

// The program's own highlighting is no click: only the user's selection
// runs the lists' click handling.
void SetupPage::highlightEntry(int row)
{
    const QSignalBlocker quiet(entryList_);
    entryList_->setCurrentRow(row);
}

void SetupPage::highlightGroup(int row)
{
    const QSignalBlocker quiet(groupList_);
    groupList_->setCurrentRow(row);
}

// Only while the page is on show can the list take the focus; elsewhere
// the attempt is simply dropped.
void SetupPage::focusEntryList()
{
    if (isVisible() && entryList_->isEnabled()) {
        entryList_->setFocus();
    }
}

void SetupPage::setEnabled(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

// --- The dialog's opening and closing -------------------------------------

void SetupPage::opened()
{
    highlightGroup(groupModel_->rowOf(currentGroup_));
    groupClicked();
    highlightEntry(currentEntry_);
    entryClicked();
}

void SetupPage::closing()
{
    if (editing_) {
        cancelEntry();
    }
    currentGroup_ = 0;
    currentEntry_ = 0;
}

bool SetupPage::escapePressed()
{
    if (!isVisible() || !cancelButton_->isEnabled()) {
        return false;
    }
    cancelButton_->click();
    return true;
}

// --- Groups and their entries ---------------------------------------------

// The entry list shows `group`, with no line highlighted.
void SetupPage::showGroupEntries(int group)
{
    const QSignalBlocker quiet(entryList_);
    currentGroup_ = group;
    currentEntry_ = 0;
    entryModel_->showGroup(group);
}

void SetupPage::showCopyTargets()
{
    for (int group = config::MenuModel::kFirstMenuGroup; group <= config::MenuModel::kLastGroup; ++group) {
        entryMenu_->showCopyTarget(group, menu().groupInUse(group), toQString(menu().groupCaption(group)));
    }
}

void SetupPage::selectGroup()
{
    const int group = groupModel_->groupAt(groupList_->currentRow());
    if (group < 0) {
        return;
    }
    showGroupEntries(group);
    showInField(*workingDirectoryEdit_, {});
    showInField(*commandLineEdit_, {});
    showInField(*descriptionEdit_, {});
    if (!walkingGroups_) {
        focusEntryList();
    }
    showEntry();
}

void SetupPage::groupClicked()
{
    if (groupList_->currentRow() < 0) {
        return;
    }
    selectGroup();
    updateButtons();
    addEntryButton_->setEnabled(hasRoom());
}

void SetupPage::entryClicked()
{
    currentEntry_ = entryList_->currentRow();
    updateButtons();
    showEntry();
}

// The fields show the current entry; with no entry they are empty and
// disabled.
void SetupPage::showEntry()
{
    const bool entries = hasEntries();
    setEnabled({descriptionEdit_, commandLineEdit_, workingDirectoryEdit_, browseCommandButton_, browseDirectoryButton_,
                usePasswordBox_},
               entries);
    if (entries) {
        showStoredEntry();
    } else {
        components::setCheckedQuietly(*usePasswordBox_, false);
        showInField(*descriptionEdit_, {});
        showInField(*commandLineEdit_, {});
        showInField(*workingDirectoryEdit_, {});
    }
    setEnabled({removeEntryButton_, okButton_, cancelButton_}, entries);
}

void SetupPage::updateButtons()
{
    const int row = groupList_->currentRow();
    const int groups = groupList_->count();
    const int entries = entryList_->count();
    // No highlighted line stands for the first entry.
    const int entry = std::max(entryList_->currentRow(), 0);
    const bool movable = row >= GroupListModel::kFirstMenuGroupRow;

    addGroupButton_->setEnabled(groups < kMaxGroups);
    importButton_->setEnabled(groups < kMaxGroups);
    removeGroupButton_->setEnabled(movable);
    editGroupButton_->setEnabled(movable);
    groupUpButton_->setEnabled(row > GroupListModel::kFirstMenuGroupRow);
    groupDownButton_->setEnabled(movable && row < groups - 1);

    const bool up = entry > 0 && entries > 1;
    const bool down = entry < entries - 1 && entries > 1;
    entryUpButton_->setEnabled(up);
    entryDownButton_->setEnabled(down);
    entryMenu_->moveUpItem()->setEnabled(up);
    entryMenu_->moveDownItem()->setEnabled(down);
    entryMenu_->deleteItem()->setEnabled(entries > 0);
    entryMenu_->copyToItem()->setEnabled(entries > 0);
    for (int target = 0; target < config::MenuModel::kGroupCount; ++target) {
        entryMenu_->copyTargetItem(target)->setEnabled(menu().entryCount(target) <
                                                       config::MenuModel::slotCount(target));
    }
}

int SetupPage::groupCount() const { return groupList_->count(); }

// The page after an import: the last imported group on show with its last
// entry, as if the user had added them one by one.
void SetupPage::showAddedGroup(int group)
{
    highlightGroup(groupModel_->rowOf(group));
    showGroupEntries(group);
    currentEntry_ = std::max(entryList_->count() - 1, 0);
    highlightEntry(hasEntries() ? currentEntry_ : -1);
    showEntry();
    updateButtons();
}

void SetupPage::addGroup(const QString& name)
{
    int group = -1;
    {
        const QuietLists quiet = quietLists();
        group = menu().appendGroup(toUtf8(name), {});
    }
    if (group < 0) {
        return;
    }
    highlightGroup(groupModel_->rowOf(group));
    showGroupEntries(group);
    showEntry();
    updateButtons();
    components::setCheckedQuietly(*usePasswordBox_, false);
    addEntryButton_->setEnabled(true);
}

// --- Editing ----------------------------------------------------------------

void SetupPage::enterEditMode()
{
    editing_ = true;
    setEnabled({groupList_, addGroupButton_, importButton_, removeGroupButton_, editGroupButton_, groupUpButton_,
                groupDownButton_, entryList_, addEntryButton_, removeEntryButton_},
               false);
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
}

// The lists are back, the current entry highlighted; the group and list
// commands follow from updateButtons.
void SetupPage::leaveEditMode()
{
    editing_ = false;
    entryList_->setEnabled(true);
    groupList_->setEnabled(true);
    focusEntryList();
    highlightEntry(currentEntry_);
    addEntryButton_->setEnabled(hasRoom());
    removeEntryButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
}

void SetupPage::addEntry()
{
    if (newEntryPending() || !hasRoom()) {
        return;
    }
    entryModel_->addPendingRow(kNewEntry);
    showInField(*commandLineEdit_, {});
    showInField(*workingDirectoryEdit_, {});
    currentEntry_ = entryList_->count() - 1;
    highlightEntry(currentEntry_);
    showEntry();
    descriptionEdit_->setFocus();
    descriptionEdit_->selectAll();
    components::setCheckedQuietly(*usePasswordBox_, false);
    browseCommandButton_->setEnabled(true);
    browseDirectoryButton_->setEnabled(true);
    enterEditMode();
    entryUpButton_->setEnabled(false);
    entryDownButton_->setEnabled(false);
}

bool SetupPage::separatorAccepted() { return prompts_.confirm(kSeparatorQuestion, kSeparatorHelp); }

// An empty directory needs no check; one that cannot be entered is stored
// only when the user says Ignore.
bool SetupPage::workingDirectoryAccepted()
{
    const QString directory = workingDirectoryEdit_->text();
    if (directory.isEmpty() || canEnter(directory)) {
        return true;
    }
    const components::Answer answer = prompts_.message({MessageKind::Warning,
                                                        kBadDirectory,
                                                        components::kRetry | components::kIgnore | components::kHelp,
                                                        kBadDirectoryHelp,
                                                        {}});
    if (answer == Answer::Ignore) {
        return true;
    }
    workingDirectoryEdit_->setFocus();
    workingDirectoryEdit_->selectAll();
    return false;
}

void SetupPage::confirmEntry()
{
    const bool attributes = !commandLineEdit_->text().isEmpty() || !workingDirectoryEdit_->text().isEmpty() ||
                            usePasswordBox_->isChecked() || runMinimizedBox_->isChecked();
    if (descriptionEdit_->text() == kSeparator && attributes) {
        if (!separatorAccepted()) {
            return;
        }
        showInField(*commandLineEdit_, {});
        showInField(*workingDirectoryEdit_, {});
        components::setCheckedQuietly(*usePasswordBox_, false);
        components::setCheckedQuietly(*runMinimizedBox_, false);
        commitEntry(kSeparator, {}, {}, false, false);
        return;
    }
    if (!workingDirectoryAccepted()) {
        return;
    }
    commitEntry(descriptionEdit_->text(), commandLineEdit_->text(), workingDirectoryEdit_->text(),
                usePasswordBox_->isChecked(), runMinimizedBox_->isChecked());
}

// The typed entry replaces the current one whole; a new entry is appended
// to its group, where its pending line stood.
void SetupPage::commitEntry(const QString& description, const QString& commandLine, const QString& workingDirectory,
                            bool usePassword, bool runMinimized)
{
    if (!hasCurrentEntry()) {
        return;
    }
    const config::MenuEntry entry{toUtf8(description), true, toUtf8(commandLine), toUtf8(workingDirectory),
                                  usePassword, runMinimized};
    {
        const QuietLists quiet = quietLists();
        if (currentEntryStored()) {
            menu().replaceEntry(currentGroup_, currentEntry_, entry);
        } else {
            entryModel_->dropPendingRow();
            const int slot = menu().appendEntry(currentGroup_, entry);
            currentEntry_ = slot >= 0 ? slot : entryList_->count() - 1;
        }
    }
    leaveEditMode();
    updateButtons();
}

void SetupPage::cancelEntry()
{
    showStoredEntry();
    leaveEditMode();
    updateButtons();
    if (newEntryPending()) {
        deleteEntry();
    }
}

void SetupPage::removeEntry()
{
    if (prompts_.confirm(kRemoveQuestion, kRemoveHelp)) {
        deleteEntry();
    }
}

void SetupPage::deleteEntry()
{
    if (!hasCurrentEntry()) {
        return;
    }
    {
        const QuietLists quiet = quietLists();
        if (currentEntryStored()) {
            menu().removeEntry(currentGroup_, currentEntry_);
        } else {
            entryModel_->dropPendingRow();
        }
    }
    followRemoval();
}

// After the current line went: the line now in its place (or the new last
// one) is current, and the fields show it.
void SetupPage::followRemoval()
{
    const int remaining = entryList_->count();
    currentEntry_ = std::min(currentEntry_, remaining - 1);
    highlightEntry(currentEntry_);
    showEntry();
    if (entryList_->currentRow() >= 0) {
        focusEntryList();
    }
    setEnabled({removeEntryButton_, okButton_, cancelButton_}, remaining > 0);
    addEntryButton_->setEnabled(true);
    updateButtons();
}

void SetupPage::storePasswordFlag(bool on)
{
    if (currentEntryStored()) {
        menu().setUsePassword(currentGroup_, currentEntry_, on);
    }
}

void SetupPage::storeRunMinimized(bool on)
{
    if (currentEntryStored()) {
        menu().setRunMinimized(currentGroup_, currentEntry_, on);
    }
}

// --- Entry list operations ------------------------------------------------

// The entry fields keep showing the same entry, which has moved.
void SetupPage::moveEntry(int step)
{
    const int from = std::max(currentEntry_, 0);
    if (entryModel_->isPendingRow(from) || entryModel_->isPendingRow(from + step)) {
        return;
    }
    {
        const QuietLists quiet = quietLists();
        if (!menu().moveEntry(currentGroup_, from, step)) {
            return;
        }
    }
    currentEntry_ = from + step;
    highlightEntry(currentEntry_);
    updateButtons();
}

// The copy goes to the end of `group` (the current group too); the source
// stays current.
void SetupPage::copyEntryTo(int group)
{
    if (!currentEntryStored()) {
        return;
    }
    {
        const QuietLists quiet = quietLists();
        if (menu().copyEntry(currentGroup_, currentEntry_, group) < 0) {
            return;
        }
    }
    highlightEntry(currentEntry_);
    focusEntryList();
    updateButtons();
    addEntryButton_->setEnabled(hasRoom());
    showEntry();
}

// A browsed value is stored at once, without OK, and stays even if the
// edit is then cancelled.
void SetupPage::browseCommandLine()
{
    const std::string folder = folderPartOf(toUtf8(commandLineEdit_->text()));
    const std::optional<std::string> chosen =
        prompts_.openFile(commandLineBrowseRequest(kBrowseCommandTitle, kBrowseCommandHelp, folder));
    if (!chosen) {
        return;
    }
    const std::string commandLine = platform::cutToChars(*chosen, config::MenuModel::kMaxTextChars);
    showInField(*commandLineEdit_, toQString(commandLine));
    if (currentEntryStored()) {
        menu().setCommandLine(currentGroup_, currentEntry_, commandLine);
    }
    commandLineEdit_->setFocus();
}

void SetupPage::browseWorkingDirectory()
{
    const std::string folder = folderPartOf(toUtf8(commandLineEdit_->text()));
    const std::optional<std::string> chosen =
        prompts_.chooseDirectory(folder, kBrowseDirectoryCaption, kBrowseDirectoryHelp);
    if (!chosen) {
        return;
    }
    const std::string directory = platform::cutToChars(*chosen, config::MenuModel::kMaxTextChars);
    showInField(*workingDirectoryEdit_, toQString(directory));
    if (currentEntryStored()) {
        menu().setWorkingDirectory(currentGroup_, currentEntry_, directory);
    }
    workingDirectoryEdit_->setFocus();
}

// --- Keys in the fields, the mouse on the entry list ----------------------

bool SetupPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entryList_->viewport()) {
        return entryListMouse(event);
    }
    if (watched == groupList_ && event->type() == QEvent::KeyPress) {
        return groupListKeyPressed(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            return fieldKeyPressed(*field, static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every key but Tab (which moves on) and Esc (the dialog's Cancel) starts
// editing. Enter moves to the next field, from the last one to OK, and goes
// no further.
bool SetupPage::fieldKeyPressed(QLineEdit& field, int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    case Qt::Key_Escape: escapePressed(); return true;
    default: break;
    }
    enterEditMode();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    if (&field == descriptionEdit_) {
        commandLineEdit_->setFocus(Qt::TabFocusReason);
    } else if (&field == commandLineEdit_) {
        workingDirectoryEdit_->setFocus(Qt::TabFocusReason);
    } else {
        okButton_->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// The keys that walk the group list choose each group on the way and leave
// the keyboard there, so that the list can be walked; Enter moves on to the
// group's entries, as a click does. The list itself handles the key, with
// the walk marked for the group's selection.
bool SetupPage::groupListKeyPressed(QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: focusEntryList(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (walkingGroups_) {
            return false;
        }
        const QScopedValueRollback walking(walkingGroups_, true);
        QCoreApplication::sendEvent(groupList_, &key);
        return true;
    }
    default: return false;
    }
}

// The Menu key in the entry list (or a screen reader's "showMenu" on the
// page): the entry list's menu at the current line, its first item
// highlighted, as the right button opens it.
void SetupPage::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse || !entryList_->isEnabled() || editing_) {
        event->ignore();
        return;
    }
    const int line = std::max(entryList_->currentRow(), 0);
    const QRect place = entryList_->visualRect(entryList_->model()->index(line, 0));
    entryMenu_->popup(entryList_->viewport()->mapToGlobal(place.isValid() ? place.bottomLeft() : QPoint(0, 0)));
    for (QAction* item : entryMenu_->actions()) {
        if (!item->isSeparator() && item->isEnabled()) {
            entryMenu_->setActiveAction(item);
            break;
        }
    }
    event->accept();
}

// The right button highlights the line under the pointer on its press and
// opens the context menu on its release; below the last line it does
// nothing at all. The left button keeps the list's own handling.
bool SetupPage::entryListMouse(QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::ContextMenu) {
        return true;
    }
    if (!press && !release) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) {
        return false;
    }
    const int line = entryList_->lineAt(mouse->position().toPoint());
    if (line >= 0) {
        highlightEntry(line);
        entryClicked();
        if (release) {
            entryMenu_->popup(mouse->globalPosition().toPoint());
        }
    }
    return true;
}

}  // namespace nuvolar::dialogs
