#include "dialogs/import/ImportDialog.h"

#include "components/Prompts.h"
#include "components/QtText.h"
#include "components/ScreenCentre.h"
#include "components/controls/ExtentListBox.h"
#include "dialogs/import/ItemIcon.h"
#include "platform/Desktop.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramGroups.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace nuvolar::dialogs {

namespace {

using components::toQString;

constexpr int kIconSize = 32;

// The directory of a command line's program: its first word, blank
// included, up to its last "\", ":" or "/", which stays; empty when the
// program is named without a directory.
std::string programDirectory(const std::string& commandLine)
{
    const std::size_t blank = commandLine.find(' ');
    const std::string program = blank == std::string::npos ? commandLine : commandLine.substr(0, blank + 1);
    const std::size_t separator = program.find_last_of("\\:/");
    return separator == std::string::npos ? std::string() : program.substr(0, separator + 1);
}

// An item without a working directory of its own is shown and imported
// with its program's.
std::vector<platform::ProgramGroup> withProgramDirectories(std::vector<platform::ProgramGroup> groups)
{
    for (platform::ProgramGroup& group : groups) {
        for (platform::ProgramItem& item : group.items) {
            if (item.workingDirectory.empty()) item.workingDirectory = programDirectory(item.commandLine);
        }
    }
    return groups;
}

QStringList lines(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.append(toQString(text));
    return list;
}

}  // namespace

ImportDialog::ImportDialog(ImportDialogServices services, QWidget* parent)
    // A dialog frame with a title and a close button only.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      programGroups_(services.groups),
      prompts_(services.prompts),
      desktop_(services.desktop),
      help_(services.help),
      helpFile_(std::move(services.helpFile)),
      groupInMenu_(std::move(services.groupInMenu)),
      readingDots_(new QTimer(this))
{
    setObjectName("importDialog");
    setWindowTitle(kCaption);
    setFixedSize(577, 354);
    createControls();
    connectControls();
    startReading();
}

// Let go of the reading before anything of the dialog goes, so that its
// receiver never meets a dialog half destroyed.
ImportDialog::~ImportDialog() { reading_.drop(); }

void ImportDialog::connectControls()
{
    connect(groupList_, &QListWidget::currentRowChanged, this, [this] { loadGroup(); });
    connect(itemList_, &QListWidget::currentRowChanged, this, [this] { showItem(); });
    connect(addButton_, &QPushButton::clicked, this, &ImportDialog::addGroup);
    connect(removeButton_, &QPushButton::clicked, this, &ImportDialog::removeGroup);
    connect(okButton_, &QPushButton::clicked, this, &ImportDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton_, &QPushButton::clicked, this, &ImportDialog::showHelp);
    connect(readingDots_, &QTimer::timeout, this, [this] { setWindowTitle(windowTitle() + '.'); });
}

// What the service knows of the groups is listed at once. Only when that
// is not all of them, or it knows none, are they read, the caption's first
// dot saying so at once; one more follows every kReadingDotMs until they
// are there.
void ImportDialog::startReading()
{
    if (std::optional<platform::ProgramGroupsKnown> known = programGroups_.knownGroups()) {
        listGroups(withProgramDirectories(std::move(known->groups)));
        if (known->complete) return;
    }
    setWindowTitle(QString::fromLatin1(kCaption) + '.');
    readingDots_->start(kReadingDotMs);
    reading_ = programGroups_.startReading([this](platform::ProgramGroupsRead read) {
        // On the reading's thread: the groups go to the dialog's own, at
        // once when that is this one. The dialog is alive meanwhile, as it
        // drops the reading before it goes.
        QMetaObject::invokeMethod(this, [this, read = std::move(read)]() mutable { showReadGroups(std::move(read)); });
    });
}

bool ImportDialog::isReading() const { return readingDots_->isActive(); }

void ImportDialog::stopReading()
{
    readingDots_->stop();
    reading_.drop();
    setWindowTitle(kCaption);
}

void ImportDialog::showReadGroups(platform::ProgramGroupsRead read)
{
    if (!isReading()) return;  // closed meanwhile
    stopReading();
    if (read.failed) {
        desktop_.beep(platform::Beep::Asterisk);
        prompts_.message(
            {components::MessageKind::Information, kFailure, components::kOk | components::kHelp, kFailureHelp, {}});
    } else if (std::vector<platform::ProgramGroup> groups = withProgramDirectories(std::move(read.groups));
               groups != groups_) {
        listGroups(std::move(groups));
    }
    emit readingFinished();
}

// The groups listed, the first one selected and shown. Over a list of part
// of them (what the service had read when the dialog opened), the selected
// group and the picked ones stay as they were, by name.
void ImportDialog::listGroups(std::vector<platform::ProgramGroup> groups)
{
    const QString selected = groupList_->currentItem() != nullptr ? groupList_->currentItem()->text() : QString();
    std::vector<std::string> pickedNames;
    for (int k : picked_) pickedNames.push_back(groups_[static_cast<std::size_t>(k)].name);
    groups_ = std::move(groups);
    groupList_->clear();
    importedList_->clear();
    picked_.clear();

    std::vector<std::string> names;
    names.reserve(groups_.size());
    for (const platform::ProgramGroup& group : groups_) {
        const bool inMenu = groupInMenu_ && groupInMenu_(group.name);
        names.push_back(inMenu ? group.name + kInMenuMark : group.name);
    }
    groupList_->addItems(lines(names));
    // Picks are kept by the group's own name; the list's line may carry the
    // mark of a group the menu has already.
    for (const std::string& name : pickedNames) {
        const auto found = std::find_if(groups_.begin(), groups_.end(),
                                        [&name](const platform::ProgramGroup& group) { return group.name == name; });
        if (found == groups_.end()) continue;
        const auto k = static_cast<std::size_t>(found - groups_.begin());
        picked_.push_back(static_cast<int>(k));
        importedList_->addItem(toQString(names[k]));
    }
    const auto reselected = std::find(names.begin(), names.end(), selected.toStdString());
    const int row = reselected == names.end() ? 0 : static_cast<int>(reselected - names.begin());
    if (groupList_->count() > 0) groupList_->setCurrentRow(row);
}

void ImportDialog::loadGroup()
{
    clearDetails();
    itemList_->clear();
    const int k = groupList_->currentRow();
    if (k < 0 || k >= static_cast<int>(groups_.size())) return;
    const platform::ProgramGroup& group = groups_[static_cast<std::size_t>(k)];
    std::vector<std::string> titles;
    titles.reserve(group.items.size());
    for (const platform::ProgramItem& item : group.items) titles.push_back(item.title);
    // One insertion lays the list out once.
    itemList_->addItems(lines(titles));
    if (itemList_->count() > 0) itemList_->setCurrentRow(0);
}

void ImportDialog::clearDetails()
{
    titleField_->clear();
    commandLineField_->clear();
    directoryField_->clear();
    iconPicture_->hide();
}

const platform::ProgramItem* ImportDialog::currentItem() const
{
    const int k = groupList_->currentRow();
    const int row = itemList_->currentRow();
    if (k < 0 || k >= static_cast<int>(groups_.size()) || row < 0) return nullptr;
    const std::vector<platform::ProgramItem>& items = groups_[static_cast<std::size_t>(k)].items;
    return row < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(row)] : nullptr;
}

void ImportDialog::showItem()
{
    const platform::ProgramItem* item = currentItem();
    if (item == nullptr) return;
    titleField_->setText(toQString(item->title));
    directoryField_->setText(toQString(item->workingDirectory));
    commandLineField_->setText(toQString(item->commandLine));
    // A file without such an icon leaves the picture empty.
    const QPixmap icon = itemIcon(item->iconFile, kIconSize);
    iconPicture_->setPixmap(icon);
    if (!icon.isNull()) iconPicture_->resize(icon.size());
    iconPicture_->show();
}

// A group already picked is not picked twice.
void ImportDialog::addGroup()
{
    const int k = groupList_->currentRow();
    if (k < 0 || std::find(picked_.begin(), picked_.end(), k) != picked_.end()) return;
    picked_.push_back(k);
    importedList_->addItem(groupList_->item(k)->text());
    importedList_->setCurrentRow(importedList_->count() - 1);
}

void ImportDialog::removeGroup()
{
    const int m = importedList_->currentRow();
    if (m < 0 || m >= static_cast<int>(picked_.size())) return;
    picked_.erase(picked_.begin() + m);
    delete importedList_->takeItem(m);
    importedList_->setCurrentRow(-1);
}

std::vector<platform::ProgramGroup> ImportDialog::chosenGroups() const
{
    std::vector<int> order = picked_;
    std::sort(order.begin(), order.end());
    std::vector<platform::ProgramGroup> chosen;
    chosen.reserve(order.size());
    for (int k : order) chosen.push_back(groups_[static_cast<std::size_t>(k)]);
    return chosen;
}

void ImportDialog::confirm()
{
    confirmed_ = true;
    accept();
}

void ImportDialog::showHelp() { help_.showContext(helpFile_, kHelpContext); }

void ImportDialog::done(int result)
{
    if (isReading()) stopReading();
    QDialog::done(result);
}

void ImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    move(components::centredOnScreen(desktop_, frameGeometry().size()));
    groupList_->setFocus();
}

ImportDialog::DragOrigin ImportDialog::originOf(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(kDragFormat)) return DragOrigin::None;
    const QByteArray origin = data->data(kDragFormat);
    if (origin == "groups") return DragOrigin::Groups;
    if (origin == "imported") return DragOrigin::Imported;
    return DragOrigin::None;
}

// Drags of the one right origin are accepted as copies; the drop does what
// the matching button does.
bool ImportDialog::handleDrag(QEvent* event, DragOrigin accepted)
{
    auto* drop = static_cast<QDropEvent*>(event);
    if (originOf(drop->mimeData()) != accepted) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        if (accepted == DragOrigin::Groups) {
            addGroup();
        } else {
            removeGroup();
        }
    }
    return true;
}

// Drags the imported list refuses come on to the dialog, as Qt passes
// ignored drags to the parent; over that list they stay refused.
void ImportDialog::dropOnDialog(QDropEvent* event)
{
    if (importedList_->geometry().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    handleDrag(event, DragOrigin::Imported);
}

void ImportDialog::dragEnterEvent(QDragEnterEvent* event) { dropOnDialog(event); }
void ImportDialog::dragMoveEvent(QDragMoveEvent* event) { dropOnDialog(event); }
void ImportDialog::dropEvent(QDropEvent* event) { dropOnDialog(event); }

bool ImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == importedList_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return handleDrag(event, DragOrigin::Groups);
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace nuvolar::dialogs
