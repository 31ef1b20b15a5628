/*
 * Checks QtPrompts, which shows dialogs and turns what the user did in them into plain return
 * values. A prompt blocks until its dialog closes, so a test first registers a handler with
 * whenModalOpens() and then calls the prompt; the handler works the open dialog and has to end it,
 * or the call would not return. What the handler sees is copied into locals and compared
 * afterwards, when the dialog is gone. Requests for help go to a fake viewer in the fixture that
 * records them for the tests to read.
 */
#include "components/QtPrompts.h"

#include "HelpTestSupport.h"
#include "components/look/ClassicFonts.h"
#include "components/controls/DirectoryChooserForm.h"
#include "components/help/HelpContext.h"
#include "fakes/FakeHelpViewer.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace nuvolar::components {
namespace {

using help_testing::ScratchDirectory;
using help_testing::whenModalOpens;

constexpr const char* kHelpFile = "/opt/nuvolar/nuvolar.hlp";

// QFileDialog hides accept(); the user's press of Open or Save runs it.
void press(QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); }

// Returns null when the dialog has no button box or the box has no Help button, so a caller checks
// the result before clicking.
QPushButton* helpButtonOf(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Help) : nullptr;
}

class QtPromptsTest : public testing::Test {
protected:
    // Declared before prompts, which is constructed with it, so the viewer is also destroyed after
    // prompts.
    fakes::FakeHelpViewer help;
    QtPrompts prompts{help, kHelpFile};
};

// One message box: kind and buttons go in; icon, shown and byDefault describe the box; pressed is
// clicked, and answer is what message() has to return for it.
struct MessageCase {
    const char* name;
    MessageKind kind;
    Buttons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton byDefault;
    QMessageBox::StandardButton pressed;
    Answer answer;
};

// Test names and failure messages show the case by its name.
void PrintTo(const MessageCase& row, std::ostream* out) { *out << row.name; }

class QtPromptsMessageTest : public QtPromptsTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(QtPromptsMessageTest, ShowsTheKindsIconAndButtonsAndAnswersThePressedOne)
{
    const MessageCase& row = GetParam();
    // 13 is the help context and the last field the caption. Given an empty one, the box shows the
    // program's name and version. The line breaks around the text have to survive.
    const Message message{row.kind, "\nRemove item?\n", row.buttons, 13, ""};
    // The start values of these locals differ from what is expected, so the checks below fail if
    // the handler never runs.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons shown;
    QAbstractButton* byDefault = nullptr;
    QString caption, text;
    Qt::TextFormat format = Qt::AutoText;
    int context = 0;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        icon = box.icon();
        shown = box.standardButtons();
        byDefault = box.defaultButton();
        caption = box.windowTitle();
        text = box.text();
        format = box.textFormat();
        context = helpContext(&box);
        // Compared here because the button belongs to the box and the pointer is worth nothing
        // once the box is gone.
        EXPECT_EQ(byDefault, box.button(row.byDefault));
        box.button(row.pressed)->click();
    });

    EXPECT_EQ(prompts.message(message), row.answer);
    EXPECT_EQ(icon, row.icon);
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(caption, "Nuvolar 1.10");
    EXPECT_EQ(text, "\nRemove item?\n");
    // With the format fixed to plain text, Qt does not look for markup in a message.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(context, 13);
    // Showing a Help button must not by itself ask for help.
    EXPECT_TRUE(help.requests().empty());
}

// In three rows the pressed button is not the default one, so an answer taken from the default
// would be noticed. The name of a row becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtPromptsMessageTest,
    testing::Values(MessageCase{"InformationOk", MessageKind::Information, kOk | kHelp, QMessageBox::Information,
                                QMessageBox::Ok | QMessageBox::Help, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
                    MessageCase{"ErrorOk", MessageKind::Error, kOk | kHelp, QMessageBox::Critical,
                                QMessageBox::Ok | QMessageBox::Help, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
                    MessageCase{"WarningRetryIgnore", MessageKind::Warning, kRetry | kIgnore | kHelp,
                                QMessageBox::Warning, QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Help,
                                QMessageBox::Retry, QMessageBox::Ignore, Answer::Ignore},
                    MessageCase{"ConfirmationNo", MessageKind::Confirmation, kYes | kNo | kHelp, QMessageBox::Question,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Help, QMessageBox::Yes,
                                QMessageBox::No, Answer::No},
                    MessageCase{"ConfirmationCancel", MessageKind::Confirmation, kYes | kNo | kCancel | kHelp,
                                QMessageBox::Question,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Help,
                                QMessageBox::Yes, QMessageBox::Cancel, Answer::Cancel},
                    MessageCase{"OkWithoutHelp", MessageKind::Information, kOk, QMessageBox::Information,
                                QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok}),
    [](const testing::TestParamInfo<MessageCase>& param) { return std::string(param.param.name); });

TEST_F(QtPromptsTest, HelpOpensTheMessagesTopicAndLeavesTheBoxOpen)
{
    const Message message{MessageKind::Confirmation, "\nCurrent configuration has changed. Save now?\n",
                          kYes | kNo | kCancel | kHelp, 8, "Load"};
    bool openAfterHelp = false;
    QString caption;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        caption = box.windowTitle();
        // Clicked twice, because the first request must leave both the box and its Help button
        // working. Two requests with context 8 are expected.
        box.button(QMessageBox::Help)->click();
        box.button(QMessageBox::Help)->click();
        openAfterHelp = box.isVisible();
        box.button(QMessageBox::Yes)->click();
    });

    EXPECT_EQ(prompts.message(message), Answer::Yes);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(caption, "Load");
    ASSERT_EQ(help.requests().size(), 2u);
    EXPECT_EQ(help.requests()[0].helpFile, kHelpFile);
    EXPECT_EQ(help.contexts(), (std::vector<int>{8, 8}));
}

// Context 0 means that the message has no topic, so the request is for the contents instead.
TEST_F(QtPromptsTest, HelpWithoutAContextOpensTheContents)
{
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        box.button(QMessageBox::Help)->click();
        box.button(QMessageBox::Ok)->click();
    });
    prompts.message({MessageKind::Information, "\nNo message entered.\n", kOk | kHelp, 0, ""});
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_TRUE(help.requests()[0].contents);
}

// The buttons offered and the answer expected when the user presses none of them.
struct EscapeCase {
    const char* name;
    Buttons buttons;
    Answer answer;
};

// Test names and failure messages show the case by its name.
void PrintTo(const EscapeCase& row, std::ostream* out) { *out << row.name; }

class QtPromptsEscapeTest : public QtPromptsTest, public testing::WithParamInterface<EscapeCase> {};

// Esc and the frame's close button stand for Cancel, else No, else OK.
TEST_P(QtPromptsEscapeTest, EscapeAndClosingGiveTheCancellingAnswer)
{
    // The two ways out must agree: the first round sends Esc, the second closes the box as its
    // frame would.
    for (bool byFrame : {false, true}) {
        whenModalOpens<QMessageBox>([&](QMessageBox& box) {
            if (byFrame) {
                box.close();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &escape);
            }
        });
        EXPECT_EQ(prompts.message({MessageKind::Confirmation, "\nRemove group?\n", GetParam().buttons, 15, ""}),
                  GetParam().answer)
            << (byFrame ? "closed" : "escape");
    }
}

// Each row offers fewer ways to cancel than the one before, so the answer falls back from Cancel
// to No and then to OK.
INSTANTIATE_TEST_SUITE_P(Boxes, QtPromptsEscapeTest,
                         testing::Values(EscapeCase{"YesNoCancel", kYes | kNo | kCancel | kHelp, Answer::Cancel},
                                         EscapeCase{"YesNo", kYes | kNo | kHelp, Answer::No},
                                         EscapeCase{"Ok", kOk | kHelp, Answer::Ok}),
                         [](const testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

// Retry and Ignore leave no button that Esc could stand for, so neither Esc nor close() may end
// the box.
TEST_F(QtPromptsTest, RetryIgnoreBoxIgnoresEscape)
{
    bool openAfterEscape = false;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        box.close();
        // Read after both attempts. The click on Retry is then what ends the box and lets
        // message() return.
        openAfterEscape = box.isVisible();
        box.button(QMessageBox::Retry)->click();
    });
    const Message message{MessageKind::Warning, "\nThe Working directory is invalid.\nPress Retry to re-edit.\n",
                          kRetry | kIgnore | kHelp, 14, ""};
    EXPECT_EQ(prompts.message(message), Answer::Retry);
    EXPECT_TRUE(openAfterEscape);
}

TEST_F(QtPromptsTest, InputQueryShowsItsTextsAndTakesAtMost255Characters)
{
    QString caption, label;
    int maxLength = 0;
    whenModalOpens<QInputDialog>([&](QInputDialog& dialog) {
        caption = dialog.windowTitle();
        label = dialog.labelText();
        EXPECT_EQ(dialog.textValue(), "New Group");
        // The limit is read from the line edit inside the dialog, as that is where typing is held
        // back.
        maxLength = dialog.findChild<QLineEdit*>()->maxLength();
        dialog.setTextValue("Tools");
        dialog.accept();
    });
    EXPECT_EQ(prompts.inputQuery("New Group", "Enter Name of new group:\n(Enter blank to cancel)", "New Group"),
              "Tools");
    EXPECT_EQ(caption, "New Group");
    EXPECT_EQ(label, "Enter Name of new group:\n(Enter blank to cancel)");
    EXPECT_EQ(maxLength, 255);

    QString startText;
    // The limit holds for the starting text too: of 300 characters 255 are left. Cancelling gives
    // nullopt, not the text in the field.
    whenModalOpens<QInputDialog>([&](QInputDialog& dialog) {
        startText = dialog.textValue();
        dialog.reject();
    });
    EXPECT_EQ(prompts.inputQuery("", "prompt", std::string(300, 'x')), std::nullopt);
    EXPECT_EQ(startText.size(), 255);
}

// A classic filter, which is pairs of description and patterns joined by bars, and the list of Qt
// name filters it has to become.
struct FilterCase {
    const char* classic;
    QStringList qt;
};

TEST(QtPromptsFilterTest, ClassicFiltersBecomeQtNameFilters)
{
    // Patterns may be separated by semicolons or spaces, and Qt gets spaces. "*.*" becomes "*",
    // since Qt would take the dot literally and miss files without one. A pair that lacks its
    // description or its patterns is dropped: of the last row's three pairs only "Bitmaps" is
    // left.
    const FilterCase cases[] = {
        {"Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*", {"Config Files (*.cfg) (*.cfg)", "All Files (*.*) (*)"}},
        {"Programs (*.exe, *.com, *.pif, *.bat)|*.exe *.com *.pif *.bat",
         {"Programs (*.exe, *.com, *.pif, *.bat) (*.exe *.com *.pif *.bat)"}},
        {"Documents|*.wri;*.txt", {"Documents (*.wri *.txt)"}},
        {"", {}},
        {"Dangling description", {}},
        {"|*.cfg|No patterns|  |Bitmaps|*.bmp", {"Bitmaps (*.bmp)"}},
    };
    for (const FilterCase& row : cases) {
        EXPECT_EQ(QtPrompts::nameFilters(row.classic), row.qt) << row.classic;
    }
}

class QtPromptsFileTest : public QtPromptsTest {
protected:
    // A request that serves both Open and Save. The extension is given in capitals, and the dialog
    // is expected to use it in small letters.
    FileDialogSpec configDialog(const char* title, int context)
    {
        FileDialogSpec request;
        request.title = title;
        request.filter = "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*";
        request.defaultExtension = "CFG";
        request.fileName = (directory.path() / "old.cfg").string();
        request.helpContext = context;
        request.pathMustExist = true;
        return request;
    }

    ScratchDirectory directory;
    // Uses directory in its initialiser, so it has to be declared after it. Each test of this
    // fixture starts with old.cfg in the folder.
    std::string existing = directory.write("old.cfg", "[info]\n");
};

TEST_F(QtPromptsFileTest, OpenDialogHasTheFiltersHelpAndStartsAtTheFile)
{
    FileDialogSpec request = configDialog("Load Config", 24);
    request.fileMustExist = true;
    bool openAfterHelp = false;
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Load Config");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Config Files (*.cfg) (*.cfg)", "All Files (*.*) (*)"}));
        // The classic description already names its patterns. With the details hidden, the pair
        // that Qt needs in brackets is not shown to the user a second time.
        EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
        EXPECT_EQ(dialog.defaultSuffix(), "cfg");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        // The request names no initial directory, so the folder comes from the path in fileName.
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), directory.path().string());
        EXPECT_EQ(helpContext(&dialog), 24);
        QPushButton* helpButton = helpButtonOf(dialog);
        ASSERT_NE(helpButton, nullptr);
        // Help has to leave the dialog open, which is read on the next line before a file is
        // chosen.
        helpButton->click();
        openAfterHelp = dialog.isVisible();
        dialog.selectFile(QString::fromStdString(existing));
        press(dialog);
    });

    EXPECT_EQ(prompts.openFile(request), existing);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(help.contexts(), (std::vector<int>{24}));
}

// The names a file dialog's list shows, once its folder is read.
QStringList shownNames(QFileDialog& dialog)
{
    // "listView" is the object name inside Qt's own file dialog. If the widget or its model is not
    // there, the result is an empty list.
    auto* list = dialog.findChild<QListView*>("listView");
    QStringList names;
    if (list == nullptr || list->model() == nullptr) return names;
    // The model holds more than the folder on show, so only the rows directly under the view's
    // root are read.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
        names << list->model()->index(row, 0, root).data().toString();
    }
    // Sorted so that the comparisons do not depend on the order of the view.
    names.sort();
    return names;
}

// Runs the event loop until the dialog's list shows `count` names, for at
// most ten seconds.
void waitUntilShown(QFileDialog& dialog, qsizetype count)
{
    // A steady clock, so a change of the system time cannot stretch or cut the wait. Running out
    // of time is not reported here: the caller's comparison of names fails instead.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shownNames(dialog).size() != count && std::chrono::steady_clock::now() < end) {
        // Each round runs an event loop for 10 milliseconds, so the model's results can arrive
        // between two looks at the list.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Linux programs have no extension: the programs filter shows the folders
// and the files with an execute bit, and another filter everything again.
TEST_F(QtPromptsFileTest, TheProgramsFilterShowsFoldersAndExecutableFiles)
{
    const std::string tool = directory.write("tool", "#!/bin/sh\n");
    // The owner's execute bit is what sets this file apart from notes.txt and old.cfg.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    directory.write("notes.txt", "text");
    std::filesystem::create_directory(directory.path() / "sub");
    FileDialogSpec request;
    request.filter = "Programs (all executable files)|*|All Files (*.*)|*.*";
    // Names the special filter by its description, so the text has to match the one in the filter
    // above.
    request.executablesFilter = "Programs (all executable files)";
    request.initialDirectory = directory.path().string();
    QStringList programs, everything;
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        // The folder is read on a thread of the file system model's.
        waitUntilShown(dialog, 2);
        // Two names are expected: the folder and the file with the execute bit.
        programs = shownNames(dialog);
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // What a user's choice in the list of types sends.
        types->setCurrentIndex(1);
        // QComboBox emits these two for a choice made by the user and not for setCurrentIndex(),
        // so the test sends them itself.
        emit types->activated(1);
        emit types->textActivated(types->currentText());
        // Four names: the two from before, notes.txt, and the old.cfg that the fixture wrote.
        waitUntilShown(dialog, 4);
        everything = shownNames(dialog);
        dialog.reject();
    });
    EXPECT_EQ(prompts.openFile(request), std::nullopt);
    EXPECT_EQ(programs, (QStringList{"sub", "tool"}));
    EXPECT_EQ(everything, (QStringList{"notes.txt", "old.cfg", "sub", "tool"}));
}

TEST_F(QtPromptsFileTest, SaveDialogAsksBeforeOverwritingOnlyWhenTold)
{
    for (bool confirm : {true, false}) {
        FileDialogSpec request = configDialog("Save Config", 25);
        request.confirmOverwrite = confirm;
        whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
            // Qt's option has the opposite sense of the request, hence the negation: asking for
            // confirmation must leave it off.
            EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !confirm);
            dialog.reject();
        });
        EXPECT_EQ(prompts.saveFile(request), std::nullopt);
    }
}

TEST_F(QtPromptsFileTest, AChoiceInAMissingDirectoryIsRefusedAndTheDialogShownAgain)
{
    const std::string elsewhere = (directory.path() / "nowhere" / "new.cfg").string();
    const std::string fine = (directory.path() / "new.cfg").string();
    QString warning;
    // Three dialogs follow one another: the save dialog, the warning and the save dialog again.
    // Each handler is registered inside the one before it and ahead of the step that opens its
    // dialog, because that step may not return until the dialog has been dealt with.
    whenModalOpens<QFileDialog>([&](QFileDialog& first) {
        whenModalOpens<QMessageBox>([&](QMessageBox& box) {
            warning = box.text();
            whenModalOpens<QFileDialog>([&](QFileDialog& again) {
                again.selectFile(QString::fromStdString(fine));
                press(again);
            });
            box.accept();
        });
        // The folder "nowhere" was never created, which is what gets this choice refused.
        first.selectFile(QString::fromStdString(elsewhere));
        press(first);
    });

    EXPECT_EQ(prompts.saveFile(configDialog("Save Config", 25)), fine);
    EXPECT_TRUE(warning.contains("nowhere")) << warning.toStdString();
}

TEST_F(QtPromptsTest, FontDialogKeepsTheSizeWithinItsLimits)
{
    config::FontSpec initial;
    initial.name = "Liberation Sans";
    // Above the upper limit of 14, so the dialog has to open at 14.
    initial.pointSize = 30;
    initial.bold = true;
    int startSize = 0;
    int sizeAfterChoice = 0;
    whenModalOpens<QFontDialog>([&](QFontDialog& dialog) {
        startSize = dialog.currentFont().pointSize();
        ASSERT_NE(helpButtonOf(dialog), nullptr);
        helpButtonOf(dialog)->click();
        QFont tiny = dialog.currentFont();
        // Below the lower limit of 6. The size is read back before the dialog is accepted, so the
        // correction has to happen while it is open and not just in the result.
        tiny.setPointSize(3);
        dialog.setCurrentFont(tiny);
        sizeAfterChoice = dialog.currentFont().pointSize();
        dialog.accept();
    });

    // The numbers are the lowest size, the highest size and the help context.
    const auto chosen = prompts.chooseFont(initial, 6, 14, 23);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(startSize, 14);
    EXPECT_EQ(sizeAfterChoice, 6);
    EXPECT_EQ(chosen->pointSize, 6);
    EXPECT_TRUE(chosen->bold);
    EXPECT_FALSE(chosen->italic);
    EXPECT_EQ(help.contexts(), (std::vector<int>{23}));
}

// A classic family name, as older files and a new bar hold it, is not an
// installed font: the dialog opens at the family the bar is drawn in, and
// an untouched OK keeps the stored name. Another family is stored as chosen.
TEST_F(QtPromptsTest, FontDialogOpensAtTheFontAsSeenAndStoresTheChosenFamily)
{
    // Has to come before the fonts are looked up. The ASSERT below checks the ground the rest
    // stands on: that the classic name is drawn in this installed family.
    installClassicFontSubstitutions();
    config::FontSpec initial;
    initial.name = "MS Sans Serif";
    initial.pointSize = 8;
    // QFontInfo gives the family that is really used, where QFont would repeat the name that was
    // asked for.
    const QString seen = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
    ASSERT_EQ(seen, QStringLiteral("Liberation Sans"));

    QFont opened;
    QStringList offeredSizes;
    whenModalOpens<QFontDialog>([&](QFontDialog& dialog) {
        opened = dialog.currentFont();
        // Finds the list of sizes by its contents: it is the list view in which each row is a
        // number. The lists of families and styles drop out at their first row that is not one.
        for (QListView* list : dialog.findChildren<QListView*>()) {
            // An empty list must not pass as numbers, or it would replace the sizes found.
            bool numbers = list->model()->rowCount() > 0;
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QString text = list->model()->index(row, 0).data().toString();
                text.toInt(&numbers);
                if (!numbers) break;
                // A row can be in the model and still be hidden, so only visible rows count as
                // offered. With limits 6 and 14 that leaves 6 to 12 and 14.
                if (!list->isRowHidden(row)) shown << text;
            }
            if (numbers) offeredSizes = shown;
        }
        dialog.accept();
    });
    const auto untouched = prompts.chooseFont(initial, 6, 14, 23);
    ASSERT_TRUE(untouched.has_value());
    EXPECT_EQ(opened.family(), seen);
    EXPECT_EQ(opened.pointSize(), 8);
    EXPECT_FALSE(opened.bold());
    EXPECT_FALSE(opened.italic());
    EXPECT_EQ(offeredSizes, QStringList({"6", "7", "8", "9", "10", "11", "12", "14"}));
    // The dialog showed "Liberation Sans", but nothing was changed, so the stored classic name
    // must come back and not the family it is drawn in.
    EXPECT_EQ(untouched->name, "MS Sans Serif");
    EXPECT_EQ(untouched->pointSize, 8);
    EXPECT_FALSE(untouched->bold || untouched->italic);

    whenModalOpens<QFontDialog>([&](QFontDialog& dialog) {
        QFont other(QStringLiteral("DejaVu Serif"));
        other.setPointSize(12);
        dialog.setCurrentFont(other);
        dialog.accept();
    });
    const auto changed = prompts.chooseFont(initial, 6, 14, 23);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->name, "DejaVu Serif");
    EXPECT_EQ(changed->pointSize, 12);
}

TEST_F(QtPromptsTest, ColourDialogWorksInRgb)
{
    QColor start;
    whenModalOpens<QColorDialog>([&](QColorDialog& dialog) {
        start = dialog.currentColor();
        ASSERT_NE(helpButtonOf(dialog), nullptr);
        helpButtonOf(dialog)->click();
        dialog.setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
        dialog.accept();
    });
    // Colours are numbers with red in the high byte and blue in the low one: 0x123456 opens as
    // 0x12, 0x34, 0x56. The three parts differ in both colours, so swapped channels would be
    // noticed.
    EXPECT_EQ(prompts.chooseColor(0x123456, 22), 0xABCDEFu);
    EXPECT_EQ(start, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(help.contexts(), (std::vector<int>{22}));

    // Cancelling gives nullopt, not the colour the dialog started with.
    whenModalOpens<QColorDialog>([&](QColorDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(prompts.chooseColor(0x123456, 22), std::nullopt);
}

TEST_F(QtPromptsFileTest, DirectoryChooserReturnsTheChosenDirectory)
{
    // Kept because pressing OK changes the current directory of the whole process, which other
    // tests share.
    const std::filesystem::path cwd = std::filesystem::current_path();
    const std::string tools = (directory.path() / "tools").string();
    std::filesystem::create_directories(tools);
    QString caption, started;
    int context = 0;
    whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) {
        caption = form.windowTitle();
        context = helpContext(&form);
        started = form.directory();
        // Chooses a folder other than the one it started in, so the result cannot simply be the
        // starting directory.
        form.setDirectory(QString::fromStdString(tools));
        form.findChild<QPushButton*>("okButton")->click();
    });
    EXPECT_EQ(prompts.chooseDirectory(directory.path().string(), "Browse Directory", 38), tools);
    // OK made the choice the current directory; the scratch folder goes.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(caption, "Browse Directory");
    EXPECT_EQ(context, 38);
    EXPECT_EQ(started.toStdString(), directory.path().string());

    // Cancelling gives nullopt even though the starting directory exists and could have been
    // chosen.
    whenModalOpens<DirectoryChooserForm>([&](DirectoryChooserForm& form) { form.reject(); });
    EXPECT_EQ(prompts.chooseDirectory(tools, "Browse Directory", 38), std::nullopt);
}

TEST_F(QtPromptsTest, RunModalShowsTheFormAndReturnsItsResult)
{
    QDialog form;
    // No dialog type is given here, so the handler gets whichever modal widget opens and first
    // checks that it is this very form.
    whenModalOpens([&](QWidget& modal) {
        EXPECT_EQ(&modal, &form);
        form.accept();
    });
    EXPECT_EQ(prompts.runModal(form), QDialog::Accepted);
}

// A prompt shown while menus are open (a menu item that starts at once runs
// its command before its menus close the Qt way) closes them first: Qt
// would give them all of the pointer's and the keyboard's input.
TEST_F(QtPromptsTest, APromptClosesOpenMenusFirst)
{
    // Two plain popup windows do for open menus. The one shown last becomes the active popup, like
    // a submenu over its menu.
    QWidget outer(nullptr, Qt::Popup);
    QWidget inner(nullptr, Qt::Popup);
    outer.setGeometry(0, 0, 100, 100);
    inner.setGeometry(100, 0, 100, 100);
    outer.show();
    inner.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &inner);
    // Starts as a popup and not as null, so the check below fails if the handler never runs.
    QWidget* popupWhenShown = &inner;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        // Read while the box is open: the popups have to be gone by then, not only after the
        // answer.
        popupWhenShown = QApplication::activePopupWidget();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(prompts.message({MessageKind::Error, "\nFile/path not found\n", kOk, 7, ""}), Answer::Ok);
    EXPECT_EQ(popupWhenShown, nullptr);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(inner.isVisible());
}

}  // namespace
}  // namespace nuvolar::components
