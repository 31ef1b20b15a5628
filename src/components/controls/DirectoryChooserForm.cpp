#include "components/controls/DirectoryChooserForm.h"

#include "components/accessible/NamedComboBoxAccessible.h"

#include "components/look/ClassicFonts.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace nuvolar::components {

namespace {

// File systems that hold no user files: the kernel's views of itself,
// memory-backed scratch space and read-only package images (snaps).
constexpr std::array<std::string_view, 22> kNotPlaces{
    "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",    "pstore",
    "ramfs",    "rpc_pipefs",  "securityfs", "squashfs",  "sysfs",   "tmpfs",
};

bool holdsUserFiles(const QStorageInfo& volume)
{
    const QByteArray type = volume.fileSystemType();
    const std::string_view name(type.constData(), static_cast<std::size_t>(type.size()));
    // A bind mount of a single file (a container's /etc/hosts) is no place.
    return volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir() &&
           std::find(kNotPlaces.begin(), kNotPlaces.end(), name) == kNotPlaces.end();
}

// `folder` is `place` or lies inside it.
bool isInside(const QString& folder, const QString& place)
{
    return folder == place || place == QLatin1String("/") || folder.startsWith(place + QLatin1Char('/'));
}

// The folder itself when it exists, else its nearest existing parent.
QString nearestExistingFolder(const QString& path)
{
    QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
    if (!folder.startsWith(QLatin1Char('/'))) {
        folder = QStringLiteral("/");  // a relative path and no current directory to resolve it against
    }
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/")) {
        folder = QFileInfo(folder).path();
    }
    return folder;
}

}  // namespace

DirectoryChooserForm::DirectoryChooserForm(QWidget* parent) : QDialog(parent), places_(places())
{
    setObjectName(QStringLiteral("directoryChooser"));
    setWindowTitle(QStringLiteral("Change Directory"));
    createControls();
    layoutControls();
    setDirectory(QString());
}

QList<DirectoryChooserForm::Place> DirectoryChooserForm::places()
{
    // The root is always there, whatever it is mounted from (a live
    // system's root is a tmpfs).
    QList<Place> found{{QStringLiteral("/"), QStringLiteral("/")}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        const bool known = std::any_of(found.begin(), found.end(), [&](const Place& p) { return p.path == path; });
        if (!known && holdsUserFiles(volume)) {
            const QString name = volume.name();
            found.append({name.isEmpty() ? path : QStringLiteral("%1 [%2]").arg(path, name), path});
        }
    }
    std::sort(found.begin() + 1, found.end(), [](const Place& a, const Place& b) { return a.path < b.path; });
    const QString home = QDir::cleanPath(QDir::homePath());
    found.append({QStringLiteral("Home folder (%1)").arg(home), home, true});
    return found;
}

void DirectoryChooserForm::createControls()
{
    folders_ = new QFileSystemModel(this);
    // Hidden folders stay out of the list; one named as the start still opens.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setReadOnly(true);
    folders_->setRootPath(QStringLiteral("/"));

    folderTree_ = new QTreeView(this);
    folderTree_->setObjectName(QStringLiteral("folderTree"));
    folderTree_->setAccessibleName(QStringLiteral("Folders"));
    folderTree_->setFont(classicFont(QStringLiteral("MS Sans Serif"), 13));
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    folderTree_->setUniformRowHeights(true);
    for (int column = 1; column < folders_->columnCount(); ++column) {
        folderTree_->hideColumn(column);
    }
    // Deep folders scroll sideways instead of being cut off.
    folderTree_->header()->setStretchLastSection(false);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->setMinimumSize(281, 235);

    foldersLabel_ = new QLabel(QStringLiteral("&Folders"), this);
    foldersLabel_->setObjectName(QStringLiteral("foldersLabel"));
    foldersLabel_->setAccessibleName(QStringLiteral("Folders"));
    foldersLabel_->setBuddy(folderTree_);

    currentFolderLabel_ = new QLabel(this);
    currentFolderLabel_->setObjectName(QStringLiteral("currentFolderLabel"));
    currentFolderLabel_->setAccessibleName(QStringLiteral("Current folder"));
    currentFolderLabel_->setAccessibleDescription(QStringLiteral("Current folder"));
    currentFolderLabel_->setTextFormat(Qt::PlainText);
    // The path is shortened to the label's width, so it never widens the form.
    currentFolderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    currentFolderLabel_->installEventFilter(this);

    driveList_ = new QComboBox(this);
    driveList_->setObjectName(QStringLiteral("driveList"));
    NamedComboBoxAccessible::name(*driveList_, QStringLiteral("Drives"));
    driveList_->setMinimumWidth(199);
    for (const Place& place : places_) {
        const auto icon = place.isHome ? QStyle::SP_DirHomeIcon : QStyle::SP_DriveHDIcon;
        driveList_->addItem(style()->standardIcon(icon), place.label, place.path);
    }

    drivesLabel_ = new QLabel(QStringLiteral("D&rives"), this);
    drivesLabel_->setObjectName(QStringLiteral("drivesLabel"));
    drivesLabel_->setAccessibleName(QStringLiteral("Drives"));
    drivesLabel_->setBuddy(driveList_);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setAccessibleName(QStringLiteral("OK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setAccessibleName(QStringLiteral("Cancel"));
    cancelButton_->setAutoDefault(false);
    for (QPushButton* button : {okButton_, cancelButton_}) {
        button->setMinimumSize(85, 25);
    }

    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DirectoryChooserForm::showCurrentFolder);
    // The model reads folders in the background and sorts their entries as
    // they come in, which moves the rows under the current folder.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, &DirectoryChooserForm::keepCurrentFolderInView);
    connect(folders_, &QAbstractItemModel::rowsInserted, this, &DirectoryChooserForm::keepCurrentFolderInView);
    connect(folders_, &QAbstractItemModel::layoutChanged, this, &DirectoryChooserForm::keepCurrentFolderInView);
    folderTree_->viewport()->installEventFilter(this);
    folderTree_->installEventFilter(this);
    for (QScrollBar* bar : {folderTree_->verticalScrollBar(), folderTree_->horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { followCurrentFolder_ = false; });
    }
    connect(driveList_, &QComboBox::currentIndexChanged, this, &DirectoryChooserForm::showPlace);
    connect(okButton_, &QPushButton::clicked, this, &DirectoryChooserForm::confirm);
    // Esc presses Cancel too: QDialog rejects on it.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void DirectoryChooserForm::layoutControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAccessibleName(QStringLiteral("Folders and drives"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(14, 6, 14, 12);
    inside->setSpacing(2);
    inside->addWidget(foldersLabel_);
    inside->addWidget(currentFolderLabel_);
    inside->addWidget(folderTree_, 1);
    inside->addSpacing(5);
    inside->addWidget(drivesLabel_);
    inside->addWidget(driveList_);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(7);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);

    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(8, 8, 7, 9);
    whole->setSpacing(7);
    whole->addWidget(frame, 1);
    whole->addLayout(buttons);
    setFixedSize(whole->sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

QString DirectoryChooserForm::directory() const { return folders_->filePath(folderTree_->currentIndex()); }

void DirectoryChooserForm::setDirectory(const QString& path)
{
    const QModelIndex folder = folders_->index(nearestExistingFolder(path));
    // Only the path to the new folder stays open: the rows of other open
    // folders, read in later, would push it out of view.
    folderTree_->collapseAll();
    folderTree_->setCurrentIndex(folder);
    folderTree_->expand(folder);
    folderTree_->scrollTo(folder, QAbstractItemView::PositionAtCenter);
    followCurrentFolder_ = true;
}

void DirectoryChooserForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    folderTree_->setFocus();
}

bool DirectoryChooserForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == currentFolderLabel_ && type == QEvent::Resize) {
        showFolderPath();
    } else if ((watched == folderTree_ || watched == folderTree_->viewport()) &&
               (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress)) {
        // From the user's first move on, the view goes where the user takes it.
        followCurrentFolder_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void DirectoryChooserForm::showPlace(int index)
{
    if (index >= 0 && index < places_.size()) {
        setDirectory(places_[index].path);
    }
}

void DirectoryChooserForm::showCurrentFolder()
{
    showFolderPath();
    selectPlaceOf(directory());
}

void DirectoryChooserForm::showFolderPath()
{
    const QString folder = directory();
    const int width = currentFolderLabel_->contentsRect().width();
    currentFolderLabel_->setText(currentFolderLabel_->fontMetrics().elidedText(folder, Qt::ElideMiddle, width));
    currentFolderLabel_->setToolTip(folder);
    // A label that has a name reads its name only: the whole path is the
    // name, what the label is the description.
    currentFolderLabel_->setAccessibleName(folder);
}

// The list of places shows the one that holds the tree's folder: the
// deepest of them, so a folder in the home folder shows the home folder.
void DirectoryChooserForm::selectPlaceOf(const QString& folder)
{
    int best = -1;
    for (int i = 0; i < places_.size(); ++i) {
        if (isInside(folder, places_[i].path) && (best < 0 || places_[i].path.size() > places_[best].path.size())) {
            best = i;
        }
    }
    const QSignalBlocker quiet(driveList_);
    driveList_->setCurrentIndex(best);
}

// Until the user moves in the tree, the folder shown last stays in view.
void DirectoryChooserForm::keepCurrentFolderInView()
{
    if (followCurrentFolder_) {
        folderTree_->scrollTo(folderTree_->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
}

void DirectoryChooserForm::confirm()
{
    const QString folder = directory();
    std::error_code error;
    std::filesystem::current_path(QFile::encodeName(folder).toStdString(), error);
    if (error) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The folder %1 cannot be opened:\n%2.")
                                 .arg(folder, QString::fromStdString(error.message())));
        return;
    }
    accept();
}

}  // namespace nuvolar::components
