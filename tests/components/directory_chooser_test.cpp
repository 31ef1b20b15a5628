/*
 * Drives the folder chooser through its real widgets, found by object name, and compares what the
 * tree, the label and the drives box show with folders made on disk. execute() blocks while its
 * form is open, so a test first queues its step with whenModalOpens() and then calls execute();
 * the step runs inside that call and must close the form. Values seen in the form are copied to
 * locals and checked afterwards. Tests of layout, places and start folders use the form directly,
 * without the modal loop. The process's current directory and HOME are shared by all tests, so the
 * fixture saves and restores them.
 */
#include "components/controls/DirectoryChooser.h"
#include "components/controls/DirectoryChooserForm.h"

#include <QAccessible>

#include "HelpTestSupport.h"
#include "components/help/HelpContext.h"
#include "fakes/ScratchDirectory.h"
#include "support/FindChild.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::components {
namespace {

namespace fs = std::filesystem;
using help_testing::whenModalOpens;
using widget_testing::child;

QString qs(const fs::path& path) { return QString::fromStdString(path.string()); }

QTreeView& treeOf(const QWidget& form) { return *child<QTreeView>(form, "folderTree"); }

// The folder the tree shows as current, read from the tree and its model.
QString treeFolder(const QWidget& form)
{
    const QTreeView& tree = treeOf(form);
    // The cast is unchecked: the tree has to use the QFileSystemModel directly. With a proxy model
    // in between, this and the other casts in the tests would be invalid.
    return static_cast<const QFileSystemModel*>(tree.model())->filePath(tree.currentIndex());
}

QString labelText(const QWidget& form) { return child<QLabel>(form, "currentFolderLabel")->text(); }

// Moves the tree to `folder` as a click on it would.
void clickFolder(QWidget& form, const fs::path& folder)
{
    QTreeView& tree = treeOf(form);
    // No mouse event is sent. Changing the current index fires the selection model's signals, and
    // the label and drives box are expected to follow from those.
    tree.setCurrentIndex(static_cast<const QFileSystemModel*>(tree.model())->index(qs(folder)));
}

// click() runs the connected slots before it returns, so a button that opens another modal dialog
// blocks here until that dialog ends. A disabled button ignores it.
void press(QWidget& form, const char* button) { child<QPushButton>(form, button)->click(); }

// Each test starts in a scratch folder of its own, with a home folder of
// its own, and leaves the process's current directory and $HOME as it
// found them.
class DirectoryChooserTest : public testing::Test {
protected:
    DirectoryChooserTest() : savedCwd_(fs::current_path())
    {
        // Copied into a string at once, since the setenv() below may invalidate the pointer
        // getenv() returned.
        if (const char* previous = ::getenv("HOME")) {
            savedHome_ = previous;
        }
        fs::create_directories(home);
        fs::create_directories(tools / "bin");
        ::setenv("HOME", home.c_str(), 1);
    }
    // Runs before the members are destroyed, so the process has already left the scratch folder
    // when `scratch` goes away.
    ~DirectoryChooserTest() override
    {
        fs::current_path(savedCwd_);
        if (savedHome_) {
            ::setenv("HOME", savedHome_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

    const fs::path& savedCwd() const { return savedCwd_; }

    // Has to be declared before `home` and `tools`: members are initialised in declaration order,
    // and both paths are built from it.
    fakes::ScratchDirectory scratch;
    const fs::path home = scratch / "home";
    const fs::path tools = scratch / "tools";

private:
    fs::path savedCwd_;
    // Empty when HOME was not set at all; the destructor then unsets it instead of leaving an
    // empty value behind.
    std::optional<std::string> savedHome_;
};

TEST_F(DirectoryChooserTest, OpensAtTheStartFolderAndCancelReturnsFalse)
{
    DirectoryChooser chooser;
    chooser.setDirectory(qs(tools));
    chooser.setHelpContext(38);
    QString caption, shown, label;
    int context = 0;
    bool opened = false;
    // Queued before execute(), which doesn't return until this step presses Cancel. Focus and
    // expansion have to be read in here, while the form still exists.
    whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) {
        caption = form.windowTitle();
        context = helpContext(&form);
        shown = treeFolder(form);
        label = labelText(form);
        opened = treeOf(form).isExpanded(treeOf(form).currentIndex());
        EXPECT_EQ(form.focusWidget(), &treeOf(form)) << "the folder tree has the focus";
        press(form, "cancelButton");
    });

    EXPECT_FALSE(chooser.execute());
    EXPECT_EQ(caption, "Browse Directory");
    EXPECT_EQ(context, 38);
    EXPECT_EQ(shown, qs(tools));
    EXPECT_EQ(label, qs(tools));
    EXPECT_TRUE(opened);
    EXPECT_EQ(chooser.directory(), qs(tools));
    // Opening and cancelling must not move the process to the start folder.
    EXPECT_EQ(fs::current_path(), savedCwd());
}

// A screen reader reads the current folder whole (the label shows it
// shortened to its width), and the drives box by what it is for.
TEST_F(DirectoryChooserTest, TheCurrentFolderAndTheDrivesReadAloud)
{
    DirectoryChooserForm form;
    form.setDirectory(qs(tools / "bin"));
    QAccessibleInterface* folder = QAccessible::queryAccessibleInterface(child<QLabel>(form, "currentFolderLabel"));
    EXPECT_EQ(folder->text(QAccessible::Name), qs(tools / "bin"));
    EXPECT_EQ(folder->text(QAccessible::Description), QStringLiteral("Current folder"));
    QAccessibleInterface* drives = QAccessible::queryAccessibleInterface(child<QComboBox>(form, "driveList"));
    EXPECT_EQ(drives->text(QAccessible::Name), QStringLiteral("Drives"));
    // The accessible name must not take the place of the value: a reader still has to hear which
    // drive is selected.
    EXPECT_NE(drives->text(QAccessible::Value), QStringLiteral("Drives"));
}

TEST_F(DirectoryChooserTest, CancelAndEscapeLeaveTheFolderLastChosenInTheTree)
{
    for (bool escape : {false, true}) {
        DirectoryChooser chooser;
        chooser.setCaption("Pick");
        chooser.setDirectory(qs(tools));
        QString caption;
        whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) {
            caption = form.windowTitle();
            clickFolder(form, tools / "bin");
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Sent to the tree, not the form, because a real key press goes to the focused
                // widget first. The dialog closes only if the tree lets the key pass up to its
                // parent.
                QApplication::sendEvent(&treeOf(form), &key);
            } else {
                press(form, "cancelButton");
            }
        });
        EXPECT_FALSE(chooser.execute()) << (escape ? "escape" : "cancel");
        EXPECT_EQ(caption, "Pick");
        // A false result doesn't undo the choice: the chooser started at `tools` and now reports
        // `tools/bin`. Only the process's current directory stays as it was.
        EXPECT_EQ(chooser.directory(), qs(tools / "bin"));
    }
    EXPECT_NE(fs::current_path(), tools / "bin");
}

TEST_F(DirectoryChooserTest, OkReturnsTheChosenFolderAndMakesItTheCurrentDirectory)
{
    DirectoryChooser chooser;
    chooser.setDirectory(qs(tools));
    whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) {
        clickFolder(form, tools / "bin");
        EXPECT_EQ(labelText(form), qs(tools / "bin"));
        press(form, "okButton");
    });
    ASSERT_TRUE(chooser.execute());
    EXPECT_EQ(chooser.directory(), qs(tools / "bin"));
    // Accepting has a side effect on the whole process: relative paths resolve against the chosen
    // folder from here on.
    EXPECT_EQ(fs::current_path(), tools / "bin");
}

TEST_F(DirectoryChooserTest, OkOnAFolderThatIsGoneWarnsAndKeepsTheWindowOpen)
{
    // The folder must exist when the form opens, or the form would start at a parent instead. It
    // is removed only once the form is on show.
    fs::create_directories(tools / "old");
    DirectoryChooser chooser;
    chooser.setDirectory(qs(tools / "old"));
    QString warning;
    bool openAfterWarning = false;
    whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) {
        fs::remove(tools / "old");
        // Has to be queued before OK is pressed, as the warning box blocks inside that press. The
        // poll ignores the chooser form, which is modal too, because it isn't a QMessageBox.
        whenModalOpens<QMessageBox>([&](QMessageBox& box) {
            warning = box.text();
            box.accept();
        });
        press(form, "okButton");
        // Reached only after the warning has been closed, so it tells whether OK left the form
        // open. Cancel then ends the outer execute().
        openAfterWarning = form.isVisible();
        press(form, "cancelButton");
    });
    EXPECT_FALSE(chooser.execute());
    EXPECT_TRUE(openAfterWarning);
    EXPECT_TRUE(warning.contains(qs(tools / "old"))) << warning.toStdString();
    EXPECT_EQ(fs::current_path(), savedCwd());
}

TEST_F(DirectoryChooserTest, AStartThatIsNoFolderOpensAtItsNearestExistingParent)
{
    std::ofstream(tools / "notes.txt") << "x";
    // Relative starts resolve against this folder: "bin" opens `tools/bin`, while "missing/bin"
    // climbs past the absent "missing" to `tools`, and doesn't pick the existing `bin`.
    fs::current_path(tools);
    struct Case {
        QString start;
        fs::path opened;
    };
    const std::vector<Case> cases{
        {qs(tools / "gone" / "deeper"), tools},
        {qs(tools / "notes.txt"), tools},
        {qs(tools) + "/bin/", tools / "bin"},
        {"bin", tools / "bin"},
        {"missing/bin", tools},
        {"", tools},
        {"/", "/"},
    };
    // One form serves all cases, so each also checks that setDirectory() moves the tree away from
    // the folder of the case before.
    DirectoryChooserForm form;
    for (const Case& c : cases) {
        form.setDirectory(c.start);
        EXPECT_EQ(treeFolder(form), qs(c.opened)) << c.start.toStdString();
    }
}

TEST_F(DirectoryChooserTest, TheStartIsTheCurrentDirectoryCutAfterItsLastSlash)
{
    struct Case {
        fs::path current;
        QString start;
    };
    const std::vector<Case> cases{
        {tools / "bin", qs(tools) + "/"},
        {tools, qs(scratch.path()) + "/"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        fs::current_path(c.current);
        // A new chooser is made after each change of directory. From `tools/bin` it starts at
        // `tools/`, the parent with its slash kept; the root has nothing to cut and stays "/".
        EXPECT_EQ(DirectoryChooser().directory(), c.start) << c.current;
    }
}

TEST_F(DirectoryChooserTest, ThePlacesAreTheRootTheVolumesAndTheHomeFolder)
{
    const QList<DirectoryChooserForm::Place> places = DirectoryChooserForm::places();
    ASSERT_GE(places.size(), 2);
    EXPECT_EQ(places.front().path, "/");
    EXPECT_TRUE(places.back().isHome);
    // The fixture's HOME is what counts here, not the account's real home folder.
    EXPECT_EQ(places.back().path, qs(home));
    // Paths met so far. Each place is looked up before it is added, so a volume listed twice
    // fails, and so does a home folder that repeats an earlier entry.
    QStringList seen;
    for (const DirectoryChooserForm::Place& place : places) {
        EXPECT_TRUE(fs::is_directory(place.path.toStdString())) << place.path.toStdString();
        for (const char* pseudo : {"/proc", "/sys", "/dev", "/run/user"}) {
            EXPECT_FALSE(place.path.startsWith(pseudo)) << place.path.toStdString();
        }
        EXPECT_FALSE(place.label.isEmpty());
        EXPECT_FALSE(seen.contains(place.path)) << "twice: " << place.path.toStdString();
        if (!place.isHome) {
            seen << place.path;
        }
    }
}

TEST_F(DirectoryChooserTest, ChoosingAPlaceShowsItInTheTreeAndTheListFollowsTheTree)
{
    fs::create_directories(home / "projects");
    DirectoryChooserForm form;
    form.setDirectory(qs(tools));
    form.show();
    QComboBox& places = *child<QComboBox>(form, "driveList");
    // Rows are found by their item data, the path, so the test doesn't depend on the labels or on
    // how many volumes the machine has. findData() gives -1 when there is no such row.
    const int homeRow = places.findData(qs(home));
    const int rootRow = places.findData(QString("/"));
    ASSERT_GE(homeRow, 0);
    ASSERT_GE(rootRow, 0);

    // A change made from code emits the index-changed signal but not activated(), which is kept
    // for a choice by the user.
    places.setCurrentIndex(homeRow);
    EXPECT_EQ(treeFolder(form), qs(home));
    EXPECT_EQ(labelText(form), qs(home));
    const auto& folders = *static_cast<const QFileSystemModel*>(treeOf(form).model());
    EXPECT_FALSE(treeOf(form).isExpanded(folders.index(qs(tools)))) << "only the path to the place stays open";

    places.setCurrentIndex(rootRow);
    EXPECT_EQ(treeFolder(form), "/");
    EXPECT_EQ(labelText(form), "/");

    clickFolder(form, home / "projects");
    // The folder lies below both "/" and the home folder; the deeper place has to win.
    EXPECT_EQ(places.currentIndex(), homeRow);
    EXPECT_EQ(labelText(form), qs(home / "projects"));
}

// The model reads the folders in the background; rows that come in and
// are sorted in after the tree opened must not push the start out of view.
TEST_F(DirectoryChooserTest, TheStartFolderStaysInViewWhileItsNeighboursAreRead)
{
    // Makes d10 to d69. Two-digit names sort the same as text and as numbers, which keeps the row
    // computed below predictable.
    for (int i = 0; i < 60; ++i) {
        fs::create_directories(tools / ("d" + std::to_string(10 + i)) / "inside");
    }
    const fs::path start = tools / "d55" / "inside";
    DirectoryChooserForm form;
    form.setDirectory(qs(start));
    form.show();

    QTreeView& tree = treeOf(form);
    const auto& folders = *static_cast<const QFileSystemModel*>(tree.model());
    // A persistent index follows its folder as rows are inserted and sorted; a plain index would
    // go stale during the wait.
    const QPersistentModelIndex inTools(folders.index(qs(tools / "d55")));
    QDeadlineTimer deadline(10000);
    // Waits for both the full count and the sorted order. `bin` and the 60 new folders make 61
    // rows; `bin` is row 0 and d10 row 1, so d55 ends at row 46. The deadline stops the wait after
    // ten seconds.
    while ((folders.rowCount(folders.index(qs(tools))) < 61 || inTools.row() != 46) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(inTools.row(), 46) << "the folder was not read in time";
    // One more pass lets the view handle events still pending from the last change before its
    // geometry is read.
    QCoreApplication::processEvents();

    EXPECT_EQ(treeFolder(form), qs(start));
    const QRect line = tree.visualRect(tree.currentIndex());
    // visualRect() is in viewport coordinates, so the row is fully in view when it starts at 0 or
    // below and ends above the viewport's height.
    EXPECT_TRUE(line.top() >= 0 && line.bottom() < tree.viewport()->height()) << "start folder at y " << line.y();
}

TEST_F(DirectoryChooserTest, TheFormHoldsItsNamedControlsWithoutCuttingAnyOff)
{
    DirectoryChooserForm form;
    form.setDirectory(qs(tools));
    form.show();
    // Lower bounds only: the form may come out larger than these constants, but its size is then
    // fixed.
    EXPECT_GE(form.width(), DirectoryChooserForm::kClientWidth);
    EXPECT_GE(form.height(), DirectoryChooserForm::kClientHeight);
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a dialog border is not resizable";

    EXPECT_EQ(child<QLabel>(form, "foldersLabel")->text(), "&Folders");
    // The letter after "&" is the label's shortcut, and it moves the focus to the buddy. Without a
    // buddy the key would lead nowhere.
    EXPECT_EQ(child<QLabel>(form, "foldersLabel")->buddy(), &treeOf(form));
    EXPECT_EQ(child<QLabel>(form, "drivesLabel")->text(), "D&rives");
    EXPECT_EQ(child<QLabel>(form, "drivesLabel")->buddy(), child<QComboBox>(form, "driveList"));
    QPushButton* ok = child<QPushButton>(form, "okButton");
    QPushButton* cancel = child<QPushButton>(form, "cancelButton");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), "&Cancel");
    // The buttons stand on the right of the folders, OK above Cancel.
    EXPECT_GT(ok->x(), treeOf(form).mapTo(&form, QPoint(treeOf(form).width(), 0)).x());
    EXPECT_LT(ok->y(), cancel->y());

    // Covers whatever visible controls sit directly on the form, so a control added later must
    // have an object name and an accessible name too.
    for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !control->isVisible()) {
            continue;
        }
        EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        EXPECT_TRUE(form.rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    for (const char* name : {"foldersLabel", "currentFolderLabel", "folderTree", "drivesLabel", "driveList"}) {
        QWidget* control = child<QWidget>(form, name);
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
        // These controls may sit inside a container, where geometry() would be relative to that
        // parent; mapTo() gives the position in the form.
        const QRect inForm(control->mapTo(&form, QPoint(0, 0)), control->size());
        EXPECT_TRUE(form.rect().contains(inForm)) << name;
        // A control lower than its minimum size hint would have its content cut off even though it
        // lies inside the form.
        EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
    }
}

}  // namespace
}  // namespace nuvolar::components
