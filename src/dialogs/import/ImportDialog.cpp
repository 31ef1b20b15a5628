#include "dialogs/import/ImportDialog.h"

#include "components/controls/ExtentListBox.h"
#include "components/Prompts.h"
#include "dialogs/import/ImportChoice.h"
#include "dialogs/import/ItemIcon.h"
#include "platform/Desktop.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramGroups.h"
#include "platform/ProgramItem.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr int kIconSize = 32;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ImportDialog::ImportDialog(ImportDialogServices services, ImportChoice& choice, QWidget* parent)
    // A dialog frame with a title and a close button only.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      groups_(services.groups),
      prompts_(services.prompts),
      desktop_(services.desktop),
      help_(services.help),
      helpFile_(std::move(services.helpFile)),
      choice_(choice)
{
    setObjectName("importDialog");
    setWindowTitle(kCaption);
    setFixedSize(577, 354);
    createControls();
    connectControls();
    groups_.open();
    conversationOpen_ = true;
    listGroups();
}

// A dialog destroyed without being closed still ends its conversation.
ImportDialog::~ImportDialog()
{
    if (conversationOpen_) groups_.close();
}

void ImportDialog::connectControls()
{
    connect(groupList_, &QListWidget::currentRowChanged, this, [this] { loadGroup(); });
    connect(itemList_, &QListWidget::currentRowChanged, this, [this] { showItem(); });
    connect(addButton_, &QPushButton::clicked, this, &ImportDialog::addGroup);
    connect(removeButton_, &QPushButton::clicked, this, &ImportDialog::removeGroup);
    connect(okButton_, &QPushButton::clicked, this, &ImportDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton_, &QPushButton::clicked, this, &ImportDialog::showHelp);
}

// The groups as listed, the first one selected and loaded. Without an
// answer the lists stay empty, and OK imports nothing.
void ImportDialog::listGroups()
{
    const auto reply = groups_.request(platform::ProgramGroups::kGroupsItem);
    if (!reply) return;
    for (const std::string& name : platform::splitReplyLines(*reply)) groupList_->addItem(qs(name));
    if (groupList_->count() > 0) groupList_->setCurrentRow(0);
}

void ImportDialog::loadGroup()
{
    const bool hadFocus = groupList_->hasFocus();
    groupList_->setEnabled(false);
    clearDetails();
    itemLines_.clear();
    itemList_->clear();
    const QListWidgetItem* selected = groupList_->currentItem();
    const auto reply = selected != nullptr ? requestGroup(selected->text().toStdString()) : std::nullopt;
    setWindowTitle(kCaption);
    if (!reply) {
        desktop_.beep(platform::Beep::Asterisk);
        prompts_.message(
            {components::MessageKind::Information, kFailure, components::kOk | components::kHelp, kFailureHelp, {}});
    } else {
        std::vector<std::string> lines = platform::splitReplyLines(*reply);
        if (!lines.empty()) lines.erase(lines.begin());  // the group's header line
        // Only lines that parse are kept, so line k here is item k listed.
        for (std::string& line : lines) {
            if (const auto item = platform::parseItemLine(line)) {
                itemList_->addItem(qs(item->title));
                itemLines_.push_back(std::move(line));
            }
        }
        if (itemList_->count() > 0) itemList_->setCurrentRow(0);
    }
    groupList_->setEnabled(true);
    if (hadFocus) groupList_->setFocus();
}

// Each failed attempt shows as one more dot in the caption.
std::optional<std::string> ImportDialog::requestGroup(const std::string& name)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (auto reply = groups_.request(name)) return reply;
        setWindowTitle(windowTitle() + '.');
        // The caption reaches the screen; input waits, as the group list
        // is disabled meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return std::nullopt;
}

void ImportDialog::clearDetails()
{
    titleField_->clear();
    commandLineField_->clear();
    directoryField_->clear();
    iconPicture_->hide();
}

void ImportDialog::showItem()
{
    const int row = itemList_->currentRow();
    if (row < 0 || row >= static_cast<int>(itemLines_.size())) return;
    const auto item = platform::parseItemLine(itemLines_[static_cast<std::size_t>(row)]);
    if (!item) return;
    titleField_->setText(qs(item->title));
    directoryField_->setText(qs(item->workingDirectory));
    commandLineField_->setText(qs(item->commandLine));
    // A file without such an icon leaves the picture empty.
    const QPixmap icon = itemIcon(item->iconFile, item->iconIndex, kIconSize);
    iconPicture_->setPixmap(icon);
    if (!icon.isNull()) iconPicture_->resize(icon.size());
    iconPicture_->show();
}

void ImportDialog::addGroup()
{
    const int k = groupList_->currentRow();
    if (k < 0) return;
    ImportChoice::Group group{groupList_->item(k)->text().toStdString(), {}};
    for (int i = 0; i < itemList_->count() && i < static_cast<int>(itemLines_.size()); ++i) {
        const auto item = platform::parseItemLine(itemLines_[static_cast<std::size_t>(i)]);
        group.items.push_back({itemList_->item(i)->text().toStdString(), item ? item->commandLine : std::string(),
                               item ? item->workingDirectory : std::string()});
    }
    if (choice_.pick(groupList_->count(), k, importedList_->count(), group)) {
        importedList_->addItem(groupList_->item(k)->text());
        importedList_->setCurrentRow(importedList_->count() - 1);
    }
    saveChoice();
}

void ImportDialog::removeGroup()
{
    const int m = importedList_->currentRow();
    if (m < 0 || choice_.drop(m) < 0) return;
    delete importedList_->takeItem(m);
    importedList_->setCurrentRow(-1);
    saveChoice();
}

// The file follows every change; the import reads the choice it holds in
// memory, so a file that could not be written loses nothing.
void ImportDialog::saveChoice() { choice_.save(); }

void ImportDialog::confirm()
{
    confirmed_ = true;
    accept();
}

void ImportDialog::showHelp() { help_.showContext(helpFile_, kHelpContext); }

void ImportDialog::done(int result)
{
    itemLines_.clear();
    if (conversationOpen_) {
        groups_.close();
        conversationOpen_ = false;
    }
    QDialog::done(result);
}

void ImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen();
    groupList_->setFocus();
}

void ImportDialog::centreOnScreen()
{
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(shown->availableGeometry().center());
    move(frame.topLeft());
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
