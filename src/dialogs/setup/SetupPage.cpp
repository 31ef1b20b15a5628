#include "dialogs/setup/SetupPage.h"

#include "components/controls/ExtentListBox.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/common/CommandLineBrowse.h"
#include "dialogs/setup/EntryListMenu.h"
#include "dialogs/setup/SlotAttributes.h"
#include "platform/FileNames.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

namespace nuvolar::dialogs {

namespace {

using components::Answer;
using components::MessageKind;

constexpr const char* kDesktopLine = "Desktop";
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

std::string utf8(const QString& text) { return text.toStdString(); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

// A directory the new program can be started in: it exists and may be
// entered. Names from older files may differ in case from the disk's.
bool canEnter(const QString& directory)
{
    const QFileInfo info(qs(platform::resolveIgnoringCase(utf8(directory)).string()));
    return info.isDir() && info.isExecutable();
}

}  // namespace

SetupPage::SetupPage(config::ConfigState& state, components::Prompts& prompts, QWidget* parent)
    : QWidget(parent), state_(state), prompts_(prompts)
{
    setObjectName("setupPage");
    createControls();
    connectControls();
    highlightGroup(0);
}

SetupPage::~SetupPage() = default;

void SetupPage::connectControls()
{
    connect(groupList_, &QListWidget::currentRowChanged, this, [this] { groupClicked(); });
    connect(entryList_, &QListWidget::currentRowChanged, this, [this] { entryClicked(); });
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
    connect(usePasswordBox_, &QCheckBox::toggled, this, &SetupPage::storePasswordFlag);
    connect(runMinimizedBox_, &QCheckBox::toggled, this, &SetupPage::storeRunMinimized);
    connect(browseCommandButton_, &QPushButton::clicked, this, &SetupPage::browseCommandLine);
    connect(browseDirectoryButton_, &QPushButton::clicked, this, &SetupPage::browseWorkingDirectory);
    for (QLineEdit* field : {descriptionEdit_, commandLineEdit_, workingDirectoryEdit_}) {
        field->installEventFilter(this);
        // Text the mouse pastes edits the entry as much as typed text does.
        connect(field, &QLineEdit::textEdited, this, &SetupPage::enterEditMode);
    }
    entryList_->viewport()->installEventFilter(this);
}

config::MenuModel& SetupPage::menu() const { return state_.menu; }

int SetupPage::slotCapacity() const { return config::MenuModel::slotCount(currentGroup_); }

bool SetupPage::hasRoom() const { return entryList_->count() < slotCapacity(); }

bool SetupPage::hasEntries() const { return entryList_->count() > 0; }

bool SetupPage::hasCurrentEntry() const { return currentEntry_ >= 0 && currentEntry_ < entryList_->count(); }

// The current entry as stored: its line of the list, its texts and flags.
void SetupPage::showStoredEntry()
{
    if (!hasCurrentEntry()) {
        return;
    }
    const config::MenuEntry& entry = menu().entry(currentGroup_, currentEntry_);
    descriptionEdit_->setText(entryLine(currentEntry_));
    commandLineEdit_->setText(qs(entry.commandLine));
    workingDirectoryEdit_->setText(qs(entry.workingDirectory));
    usePasswordBox_->setChecked(entry.usePassword);
    runMinimizedBox_->setChecked(entry.runMinimized);
}

QString SetupPage::groupLine(int group) const
{
    const QListWidgetItem* line = groupList_->item(group);
    return line != nullptr ? line->text() : QString();
}

QString SetupPage::entryLine(int row) const
{
    const QListWidgetItem* line = entryList_->item(row);
    return line != nullptr ? line->text() : QString();
}

void SetupPage::setEntryLine(int row, const QString& text)
{
    if (QListWidgetItem* line = entryList_->item(row)) {
        line->setText(text);
    }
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

void SetupPage::markChanged() { state_.configChanged = true; }

// --- The dialog's opening and closing -------------------------------------

void SetupPage::opened()
{
    {
        const QSignalBlocker quiet(groupList_);
        groupList_->clear();
        groupList_->addItem(kDesktopLine);
        groupList_->addItem(qs(menu().groupCaption(config::MenuModel::kStartUp)));
        for (int group = config::MenuModel::kFirstMenuGroup; group <= config::MenuModel::kLastGroup; ++group) {
            if (menu().groupInUse(group)) {
                groupList_->addItem(qs(menu().groupCaption(group)));
            } else {
                menu().setGroupCaption(group, "");
            }
        }
    }
    updateButtons();
    highlightGroup(currentGroup_);
    loadGroup(currentGroup_);
    groupClicked();
    highlightEntry(currentEntry_);
    entryClicked();
}

void SetupPage::closing()
{
    if (editing_) {
        cancelEntry();
    }
    syncGroupMenus();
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

void SetupPage::loadGroup(int group)
{
    const QSignalBlocker quiet(entryList_);
    entryList_->clear();
    currentEntry_ = 0;
    currentGroup_ = group;
    QStringList lines;
    for (int slot = 0; slot < config::MenuModel::slotCount(group); ++slot) {
        const config::MenuEntry& entry = menu().entry(group, slot);
        if (entry.exists) {
            lines.append(qs(entry.description));
        } else {
            menu().setDescription(group, slot, "");
        }
    }
    // One insertion lays the list out once.
    entryList_->addItems(lines);
    entryList_->setCurrentRow(-1);
}

void SetupPage::storeGroup()
{
    storeListInto(currentGroup_);
    updateButtons();
}

// The entry list's lines become the group's descriptions: one entry per
// line, the slots beyond the last line freed of their descriptions.
void SetupPage::storeListInto(int group)
{
    if (group >= config::MenuModel::kFirstMenuGroup) {
        menu().setGroupInUse(group, true);
        menu().setGroupCaption(group, utf8(groupLine(group)));
    }
    const int lines = entryList_->count();
    for (int slot = 0; slot < config::MenuModel::slotCount(group); ++slot) {
        const bool used = slot < lines;
        menu().setDescription(group, slot, used ? utf8(entryLine(slot)) : std::string());
        menu().setExists(group, slot, used);
    }
}

void SetupPage::syncGroupMenus()
{
    const int groups = groupList_->count();
    for (int group = config::MenuModel::kFirstMenuGroup; group <= config::MenuModel::kLastGroup; ++group) {
        const bool inUse = groups > group;
        menu().setGroupInUse(group, inUse);
        if (inUse) {
            menu().setGroupCaption(group, utf8(groupLine(group)));
        }
        entryMenu_->showCopyTarget(group, inUse, groupLine(group));
    }
}

void SetupPage::selectGroup()
{
    loadGroup(groupList_->currentRow());
    currentEntry_ = 0;
    workingDirectoryEdit_->clear();
    commandLineEdit_->clear();
    descriptionEdit_->clear();
    focusEntryList();
    showEntry();
}

void SetupPage::groupClicked()
{
    if (groupList_->currentRow() < 0) {
        return;
    }
    storeGroup();
    selectGroup();
    updateButtons();
    addEntryButton_->setEnabled(hasRoom());
}

void SetupPage::entryClicked()
{
    currentEntry_ = entryList_->currentRow();
    updateButtons();
    syncGroupMenus();
    showEntry();
}

void SetupPage::showEntry()
{
    const bool entries = hasEntries();
    setEnabled({descriptionEdit_, commandLineEdit_, workingDirectoryEdit_, browseCommandButton_, browseDirectoryButton_,
                usePasswordBox_},
               entries);
    if (entries) {
        showStoredEntry();
    } else {
        usePasswordBox_->setChecked(false);
        descriptionEdit_->clear();
    }
    setEnabled({removeEntryButton_, okButton_, cancelButton_}, entries);
}

void SetupPage::updateButtons()
{
    const int group = groupList_->currentRow();
    const int groups = groupList_->count();
    const int entries = entryList_->count();
    // No highlighted line stands for the first entry.
    const int entry = std::max(entryList_->currentRow(), 0);
    const bool movable = group >= config::MenuModel::kFirstMenuGroup;

    addGroupButton_->setEnabled(groups < kMaxGroups);
    importButton_->setEnabled(groups < kMaxGroups);
    removeGroupButton_->setEnabled(movable);
    editGroupButton_->setEnabled(movable);
    groupUpButton_->setEnabled(group > config::MenuModel::kFirstMenuGroup);
    groupDownButton_->setEnabled(movable && group < groups - 1);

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

void SetupPage::addGroup(const QString& name)
{
    groupList_->addItem(name);
    highlightGroup(groupList_->count() - 1);
    currentGroup_ = groupList_->count() - 1;
    {
        const QSignalBlocker quiet(entryList_);
        entryList_->clear();
    }
    currentEntry_ = 0;
    showEntry();
    storeGroup();
    updateButtons();
    usePasswordBox_->setChecked(false);
    syncGroupMenus();
    addEntryButton_->setEnabled(true);
    markChanged();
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
    storeGroup();
    entryList_->addItem(kNewEntry);
    commandLineEdit_->clear();
    workingDirectoryEdit_->clear();
    currentEntry_ = entryList_->count() - 1;
    highlightEntry(currentEntry_);
    showEntry();
    descriptionEdit_->setFocus();
    descriptionEdit_->selectAll();
    usePasswordBox_->setChecked(false);
    browseCommandButton_->setEnabled(true);
    browseDirectoryButton_->setEnabled(true);
    enterEditMode();
    entryUpButton_->setEnabled(false);
    entryDownButton_->setEnabled(false);
    markChanged();
    newEntryPending_ = true;
}

bool SetupPage::separatorAccepted()
{
    const components::Answer answer = prompts_.message({MessageKind::Confirmation,
                                                        kSeparatorQuestion,
                                                        components::kYes | components::kNo | components::kHelp,
                                                        kSeparatorHelp,
                                                        {}});
    return answer == Answer::Yes;
}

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
        commandLineEdit_->clear();
        workingDirectoryEdit_->clear();
        usePasswordBox_->setChecked(false);
        runMinimizedBox_->setChecked(false);
        commitEntry(kSeparator, {}, {}, false, false);
        return;
    }
    if (!workingDirectoryAccepted()) {
        return;
    }
    commitEntry(descriptionEdit_->text(), commandLineEdit_->text(), workingDirectoryEdit_->text(),
                usePasswordBox_->isChecked(), runMinimizedBox_->isChecked());
}

void SetupPage::commitEntry(const QString& description, const QString& commandLine, const QString& workingDirectory,
                            bool usePassword, bool runMinimized)
{
    if (!hasCurrentEntry()) {
        return;
    }
    setEntryLine(currentEntry_, description);
    SlotAttributes{utf8(commandLine), utf8(workingDirectory), usePassword, runMinimized}.storeInto(
        menu(), currentGroup_, currentEntry_);
    leaveEditMode();
    updateButtons();
    storeGroup();
    newEntryPending_ = false;
    markChanged();
}

void SetupPage::cancelEntry()
{
    showStoredEntry();
    leaveEditMode();
    updateButtons();
    storeGroup();
    if (newEntryPending_) {
        newEntryPending_ = false;
        deleteEntry();
    }
}

void SetupPage::removeEntry()
{
    const components::Answer answer = prompts_.message({MessageKind::Confirmation,
                                                        kRemoveQuestion,
                                                        components::kYes | components::kNo | components::kHelp,
                                                        kRemoveHelp,
                                                        {}});
    if (answer == Answer::Yes) {
        deleteEntry();
    }
}

void SetupPage::deleteEntry()
{
    const int group = currentGroup_;
    const int entry = currentEntry_;
    if (!hasCurrentEntry()) {
        return;
    }
    {
        const QSignalBlocker quiet(entryList_);
        delete entryList_->takeItem(entry);
    }
    clearSlotAttributes(menu(), group, entry);
    const int remaining = entryList_->count();
    if (remaining > 0) {
        for (int slot = entry; slot + 1 < config::MenuModel::slotCount(group); ++slot) {
            SlotAttributes::of(menu(), group, slot + 1).storeInto(menu(), group, slot);
            clearSlotAttributes(menu(), group, slot + 1);
        }
    }
    if (entry >= remaining) {
        currentEntry_ = remaining - 1;
    }
    highlightEntry(currentEntry_);
    showEntry();
    if (entryList_->currentRow() >= 0) {
        focusEntryList();
    }
    setEnabled({removeEntryButton_, okButton_, cancelButton_}, remaining > 0);
    addEntryButton_->setEnabled(true);
    storeGroup();
    markChanged();
}

void SetupPage::storePasswordFlag(bool on)
{
    if (!hasCurrentEntry() || menu().entry(currentGroup_, currentEntry_).usePassword == on) {
        return;
    }
    menu().setUsePassword(currentGroup_, currentEntry_, on);
    markChanged();
}

void SetupPage::storeRunMinimized(bool on)
{
    if (!hasCurrentEntry() || menu().entry(currentGroup_, currentEntry_).runMinimized == on) {
        return;
    }
    menu().setRunMinimized(currentGroup_, currentEntry_, on);
    markChanged();
}

// --- Entry list operations ------------------------------------------------

void SetupPage::moveEntry(int step)
{
    const int from = currentEntry_ < 0 ? 0 : currentEntry_;
    const int to = from + step;
    if (to < 0 || to >= entryList_->count()) {
        return;
    }
    const QString moving = entryLine(from);
    setEntryLine(from, entryLine(to));
    setEntryLine(to, moving);
    swapSlotAttributes(menu(), currentGroup_, from, currentGroup_, to);
    currentEntry_ = to;
    highlightEntry(to);
    updateButtons();
    storeGroup();
    markChanged();
}

void SetupPage::copyEntryTo(int group)
{
    if (!hasCurrentEntry() || menu().entryCount(group) >= config::MenuModel::slotCount(group)) {
        return;
    }
    storeGroup();
    const QString description = entryLine(currentEntry_);
    const SlotAttributes attributes = SlotAttributes::of(menu(), currentGroup_, currentEntry_);
    const int sourceGroup = currentGroup_;
    const int sourceEntry = currentEntry_;

    loadGroup(group);
    entryList_->addItem(description);
    currentEntry_ = entryList_->count() - 1;
    highlightEntry(currentEntry_);
    attributes.storeInto(menu(), group, currentEntry_);
    commandLineEdit_->setText(qs(attributes.commandLine));
    workingDirectoryEdit_->setText(qs(attributes.workingDirectory));
    usePasswordBox_->setChecked(attributes.usePassword);
    runMinimizedBox_->setChecked(attributes.runMinimized);
    storeGroup();

    highlightGroup(sourceGroup);
    groupClicked();
    highlightEntry(sourceEntry);
    entryClicked();
    markChanged();
}

// A browsed value is stored at once, without OK, and stays even if the
// edit is then cancelled.
void SetupPage::browseCommandLine()
{
    const std::string folder = folderPartOf(utf8(commandLineEdit_->text()));
    const std::optional<std::string> chosen =
        prompts_.openFile(commandLineBrowseRequest(kBrowseCommandTitle, kBrowseCommandHelp, folder));
    if (!chosen) {
        return;
    }
    const std::string commandLine = platform::cutToChars(*chosen, config::MenuModel::kMaxTextChars);
    commandLineEdit_->setText(qs(commandLine));
    if (hasCurrentEntry()) {
        menu().setCommandLine(currentGroup_, currentEntry_, commandLine);
        markChanged();
    }
    commandLineEdit_->setFocus();
}

void SetupPage::browseWorkingDirectory()
{
    const std::string folder = folderPartOf(utf8(commandLineEdit_->text()));
    const std::optional<std::string> chosen =
        prompts_.chooseDirectory(folder, kBrowseDirectoryCaption, kBrowseDirectoryHelp);
    if (!chosen) {
        return;
    }
    const std::string directory = platform::cutToChars(*chosen, config::MenuModel::kMaxTextChars);
    workingDirectoryEdit_->setText(qs(directory));
    if (hasCurrentEntry()) {
        menu().setWorkingDirectory(currentGroup_, currentEntry_, directory);
        markChanged();
    }
    workingDirectoryEdit_->setFocus();
}

// --- Keys in the fields, the mouse on the entry list ----------------------

bool SetupPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entryList_->viewport()) {
        return entryListMouse(event);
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
