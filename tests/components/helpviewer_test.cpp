/*
 * Drives a help viewer window over a small help file in a scratch directory and checks what a user
 * would see: page text, status line, buttons, index, search and tabs. Widgets are reached by
 * object name, and input arrives as key events, clicks or signals emitted on them. The fixture
 * gives its tests a fresh file and window, and they begin with a show call, because topics,
 * history and index come from the file shown. The last test goes through the Linux launcher
 * instead and opens the shipped help file.
 */
#include "components/help/HelpViewerWindow.h"

#include "HelpTestSupport.h"
#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/ChildReaper.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/MinimizeWatcher.h"
#include "platform/linux/XConnection.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>

namespace nuvolar::components {
namespace {

using help_testing::ScratchDirectory;
using help_testing::whenModalOpens;

// Topic 100 is the contents. The keyword "errors" belongs to topics 5 and 7, which gives the index
// an entry with two children. "exit" stands in the title of 5 but only in the keywords of 7, which
// the search test relies on.
const char* const kHelp = "@title Test Help\n"
                          "@contents 100\n"
                          "@topic 100 Contents\n"
                          "@keywords overview\n"
                          "Start with [[5]] or [[7]].\n"
                          "@topic 5 Confirming an exit\n"
                          "@keywords quitting; errors\n"
                          "Read [[7|about errors]] too.\n"
                          "@topic 7 Launch errors\n"
                          "@keywords exit codes; errors\n"
                          "A program that cannot start shows its code.\n";

// Sends one key press per character straight to the widget, so the window need not be active. Qt
// numbers its letter keys by their capitals, hence toUpper: 'q' is sent as Qt::Key_Q while its
// text stays "q".
void typeInto(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

void pressEnter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Follows the window's blocked state as the modal machinery reports it.
class BlockWatcher : public QObject {
public:
    // Starts as false, so the filter has to be installed before the modal dialog opens, or the
    // block would be missed.
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked) {
            blocked = true;
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked = false;
        }
        // Letting the event through leaves the window's own handling of it unchanged.
        return false;
    }
};

class HelpViewerTest : public testing::Test {
protected:
    template <typename T>
    T* child(const char* name)
    {
        // The object names are part of what the tests rely on: renaming a widget in the window
        // makes its lookup fail here. The failure is reported by name with EXPECT_NE, since
        // ASSERT_NE cannot be used in a function that returns a value.
        T* found = viewer.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString pageText() { return child<QTextBrowser>("page")->toPlainText(); }
    QString statusText() { return child<QLabel>("status")->text(); }
    bool enabled(const char* button) { return child<QPushButton>(button)->isEnabled(); }
    // Emitting the browser's signal runs the window's link handling without having to find where
    // the link is drawn.
    void follow(const char* url) { emit child<QTextBrowser>("page")->anchorClicked(QUrl(url)); }

    // The order of these members matters: the directory must exist before the file is written into
    // it, and it outlives the viewer because destruction runs in reverse.
    ScratchDirectory directory;
    std::string file = directory.write("test.hlp", kHelp);
    HelpViewerWindow viewer;
};

TEST_F(HelpViewerTest, OpensAtTheContextInOneWindowCaptionedByTheFile)
{
    viewer.showContext(file, 5);

    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "Test Help");
    EXPECT_EQ(viewer.currentContext(), 5);
    EXPECT_TRUE(pageText().startsWith("Confirming an exit\nRead about errors too.")) << pageText().toStdString();

    // A closed window still counts as a top-level widget, so a second viewer made on reopening
    // would raise this number.
    const auto windows = QApplication::topLevelWidgets().size();
    viewer.close();
    viewer.showContext(file, 7);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.currentContext(), 7);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(HelpViewerTest, UnknownContextOrNoneShowsTheContents)
{
    // No topic in the file has number 36, so the contents are shown and the status line names the
    // number asked for.
    viewer.showContext(file, 36);
    EXPECT_EQ(viewer.currentContext(), 100);
    EXPECT_EQ(statusText(), "There is no topic for help context 36.");

    viewer.showContext(file, 7);
    // A topic that is found must clear the message left by the failed request.
    EXPECT_EQ(statusText(), "");
    viewer.showContents(file);
    EXPECT_EQ(viewer.currentContext(), 100);
    EXPECT_EQ(statusText(), "");
    // Showing the contents is a step of its own in the history, which now reads 100, 7, 100, so
    // Back leads to 7.
    child<QPushButton>("back")->click();
    EXPECT_EQ(viewer.currentContext(), 7);
    child<QPushButton>("contents")->click();
    EXPECT_EQ(viewer.currentContext(), 100);
}

TEST_F(HelpViewerTest, LinksBackAndForwardWalkTheTopicsSeen)
{
    viewer.showContents(file);
    EXPECT_FALSE(enabled("back"));
    EXPECT_FALSE(enabled("forward"));

    follow("topic:5");
    follow("topic:7");
    // The history is now 100, 5, 7. Two steps back reach its start, and one step forward stands on
    // 5 with 7 still ahead.
    EXPECT_EQ(viewer.currentContext(), 7);
    child<QPushButton>("back")->click();
    child<QPushButton>("back")->click();
    EXPECT_EQ(viewer.currentContext(), 100);
    EXPECT_FALSE(enabled("back"));
    child<QPushButton>("forward")->click();
    EXPECT_EQ(viewer.currentContext(), 5);
    EXPECT_TRUE(enabled("forward"));

    // A new step from the middle forgets the steps ahead.
    follow("topic:100");
    // The history has become 100, 5, 100: the 7 that lay ahead is gone, and Back returns to 5.
    EXPECT_FALSE(enabled("forward"));
    child<QPushButton>("back")->click();
    EXPECT_EQ(viewer.currentContext(), 5);

    // Links that name no topic of the file lead nowhere.
    follow("topic:99");
    follow("https://example.org/");
    EXPECT_EQ(viewer.currentContext(), 5);
}

TEST_F(HelpViewerTest, IndexJumpsAsTheUserTypesAndOpensTheKeyword)
{
    viewer.showContents(file);
    auto* index = child<QTreeWidget>("index");
    QStringList keywords;
    for (int i = 0; i < index->topLevelItemCount(); ++i) {
        keywords << index->topLevelItem(i)->text(0);
    }
    // Titles and keywords share one list, sorted without regard to case: "exit codes" comes before
    // "Launch errors". "errors" appears once although two topics carry it.
    EXPECT_EQ(keywords, (QStringList{"Confirming an exit", "Contents", "errors", "exit codes", "Launch errors",
                                     "overview", "quitting"}));

    auto* field = child<QLineEdit>("indexField");
    typeInto(field, "qu");
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_EQ(index->currentItem()->text(0), "quitting");
    // Only topic 5 has the keyword "quitting", so Enter opens it directly with no choice to make.
    pressEnter(field);
    EXPECT_EQ(viewer.currentContext(), 5);

    // A keyword of two topics opens onto their titles.
    QTreeWidgetItem* errors = index->topLevelItem(2);
    // Row 2 of the sorted list is "errors". Its second child stands for topic 7, and the assertion
    // guards the access to that child below.
    ASSERT_EQ(errors->childCount(), 2);
    emit index->itemActivated(errors, 0);
    EXPECT_TRUE(errors->isExpanded());
    // Opening the branch must not change the page, which is still the one reached through
    // "quitting".
    EXPECT_EQ(viewer.currentContext(), 5);
    emit index->itemActivated(errors->child(1), 0);
    EXPECT_EQ(viewer.currentContext(), 7);
}

TEST_F(HelpViewerTest, SearchListsTheTopicsThatHoldTheWords)
{
    viewer.showContents(file);
    auto* field = child<QLineEdit>("searchField");
    auto* results = child<QListWidget>("results");

    // The capitals show that case is ignored, and the second hit shows that keywords are searched
    // as well as titles.
    field->setText("EXIT");
    child<QPushButton>("find")->click();
    ASSERT_EQ(results->count(), 2);
    EXPECT_EQ(results->item(0)->text(), "Confirming an exit");
    EXPECT_EQ(results->item(1)->text(), "Launch errors");
    EXPECT_EQ(statusText(), "2 topic(s) found.");
    results->setCurrentRow(1);
    emit results->itemActivated(results->item(1));
    EXPECT_EQ(viewer.currentContext(), 7);

    field->setText("wallpaper");
    pressEnter(field);
    // The two earlier hits must be gone, not left standing beside the new message.
    EXPECT_EQ(results->count(), 0);
    EXPECT_EQ(statusText(), "No topic holds these words.");
}

// A page chosen by its mnemonic or a click puts the keyboard in its field,
// so the first letters typed land there; with the keyboard on the tabs,
// the arrow keys keep walking the tabs.
TEST_F(HelpViewerTest, ChoosingAPageGivesItsFieldTheKeyboard)
{
    viewer.showContents(file);
    auto* tabs = child<QTabWidget>("tabs");
    tabs->setCurrentIndex(1);
    // QWidget::focusWidget() names the child last given the focus even while the window is not
    // active, so the check does not depend on the desktop.
    EXPECT_EQ(viewer.focusWidget(), child<QLineEdit>("searchField"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(viewer.focusWidget(), child<QLineEdit>("indexField"));

    tabs->tabBar()->setFocus();
    tabs->setCurrentIndex(1);
    EXPECT_EQ(viewer.focusWidget(), tabs->tabBar());
}

TEST_F(HelpViewerTest, AMissingFileIsExplainedAndReadOnceItExists)
{
    const std::string missing = (directory.path() / "later.hlp").string();
    viewer.showContext(missing, 5);
    EXPECT_TRUE(viewer.isVisible());
    // Context 0 means that no topic is shown.
    EXPECT_EQ(viewer.currentContext(), 0);
    EXPECT_TRUE(pageText().contains("Help is not available"));
    EXPECT_TRUE(pageText().contains("later.hlp"));
    EXPECT_FALSE(enabled("contents"));

    directory.write("later.hlp", kHelp);
    // The same path is asked for again, so an earlier failure to read it must not be remembered.
    viewer.showContext(missing, 5);
    EXPECT_EQ(viewer.currentContext(), 5);
    EXPECT_TRUE(enabled("contents"));
}

TEST_F(HelpViewerTest, AFileChangedOnDiskIsReadAgain)
{
    viewer.showContext(file, 5);
    std::string edited = kHelp;
    // 18 is the length of "Confirming an exit", so exactly the title is replaced.
    edited.replace(edited.find("Confirming an exit"), 18, "Leaving the bar");
    directory.write("test.hlp", edited);
    // The two writes can follow each other so closely that a coarse file clock gives them the same
    // time; two seconds more makes the change certain to show.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));

    viewer.showContext(file, 5);
    EXPECT_TRUE(pageText().startsWith("Leaving the bar")) << pageText().toStdString();
}

TEST_F(HelpViewerTest, StaysUsableAboveAModalDialogThatAsksForHelp)
{
    viewer.showContents(file);
    BlockWatcher watcher;
    // The window handle exists only once the viewer has been shown, so showContents has to come
    // first.
    viewer.windowHandle()->installEventFilter(&watcher);

    QDialog box;
    // Both flags start opposite to what is expected, so the checks fail if the callback never
    // runs.
    bool blockedBefore = false;
    bool blockedAfter = true;
    QWindow* transientParent = nullptr;
    // Registered before exec(), which does not return until the callback has closed the dialog.
    whenModalOpens([&](QWidget& modal) {
        blockedBefore = watcher.blocked;
        viewer.showContext(file, 7);
        blockedAfter = watcher.blocked;
        transientParent = viewer.windowHandle()->transientParent();
        modal.close();
    });
    box.exec();

    EXPECT_TRUE(blockedBefore);
    EXPECT_FALSE(blockedAfter);
    EXPECT_EQ(transientParent, box.windowHandle());
    EXPECT_EQ(viewer.currentContext(), 7);

    // Asked again with no modal dialog open, it is an ordinary window.
    viewer.showContents(file);
    EXPECT_EQ(viewer.windowHandle()->transientParent(), nullptr);
}

// The Start menu's "&Help" entry runs the program's own path with the
// extension ".HLP"; the launch service opens it in the viewer, at the
// contents of the help file that ships beside the program.
TEST(StartMenuHelpEntryTest, OpensTheShippedHelpFileAtItsContents)
{
    ScratchDirectory home;
    // Built from the shipped help file's own directory, so that swapping the extension leads to a
    // file beside it.
    const std::filesystem::path program =
        std::filesystem::path(help_testing::shippedHelpFile()).replace_filename("nuvolar");
    const platform::ProgramFiles files(home.path(), program);
    HelpViewerWindow viewer;
    // Declared in order of need: the launcher is built from the services above it and is destroyed
    // before them.
    platform::ChildReaper reaper;
    platform::DetachedSpawner spawner(reaper);
    platform::XConnection x;
    platform::EwmhWindows windows(x);
    platform::MinimizeWatcher minimizer(windows);
    platform::GioLibrary gio;
    platform::LinuxLauncher launcher(files, viewer, spawner, minimizer, gio);

    const int result =
        launcher.shellExecute({platform::replaceExtension(files.programPath(), ".HLP"), "", "", platform::ShowMode::Normal, {}})
            .code;

    EXPECT_GE(result, platform::launch_error::kFirstSuccess);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "Nuvolar 1.10 Help");
    // The first check ties the page to the file's own contents entry; the second pins that entry's
    // number in the shipped file.
    EXPECT_EQ(viewer.currentContext(), viewer.helpFile().contentsContext());
    EXPECT_EQ(viewer.currentContext(), 1000);
}

}  // namespace
}  // namespace nuvolar::components
