#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace nuvolar::components {

// The window of the directory chooser: a tree of the machine's folders,
// the path of the folder chosen in it, and a list of places (the mounted
// volumes and the home folder) that moves the tree to one of them.
// DirectoryChooser runs it; it is a form of its own so tests can drive it.
//
// OK makes the chosen folder the process's current directory before the
// window closes; a folder that cannot be entered (gone, no permission)
// keeps the window open with a warning.
class DirectoryChooserForm : public QDialog {
    Q_OBJECT
public:
    // The client area the controls were placed for; the form grows only
    // where the fonts need more room.
    static constexpr int kClientWidth = 420;
    static constexpr int kClientHeight = 346;

    // One entry of the list of places.
    struct Place {
        QString label;
        QString path;
        bool isHome = false;
    };

    explicit DirectoryChooserForm(QWidget* parent = nullptr);

    // The tree's current folder, without a trailing "/" (except "/").
    QString directory() const;
    // Selects and opens `path` in the tree. A path that does not exist opens
    // at its nearest existing parent; an empty one at the current directory.
    void setDirectory(const QString& path);

    // The root, the other mounted volumes that hold files (not the
    // kernel's pseudo file systems) sorted by path, then the home folder.
    static QList<Place> places();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layoutControls();

    void showPlace(int index);
    void showCurrentFolder();
    void showFolderPath();
    void selectPlaceOf(const QString& folder);
    void keepCurrentFolderInView();
    void confirm();

    QFileSystemModel* folders_;
    QLabel* foldersLabel_;
    QLabel* currentFolderLabel_;
    QTreeView* folderTree_;
    QLabel* drivesLabel_;
    QComboBox* driveList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QList<Place> places_;
    bool followCurrentFolder_ = true;
};

}  // namespace nuvolar::components
