/*
 * Drives a real RunDialog through its controls and checks its layout, its accessible names, when
 * OK is enabled and how the dialog closes. The fixture builds the dialog over fakes for prompts
 * and help, so a test queues an answer or reads a recorded request instead of opening another
 * window. Input goes mostly through key presses and button clicks on child controls found by name,
 * and the outcome is read back from the field's text, confirmed() and the dialog's visibility.
 * SetUp shows the dialog with an empty field before each test body, so a test about placing it has
 * to hide it first.
 */
#include "dialogs/run/RunDialog.h"

#include "RunDialogControls.h"
#include "WidgetTestSupport.h"
#include "components/help/HelpContext.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace nuvolar::dialogs {
namespace {

using testing::button;
using testing::commandBox;
using testing::pressKey;
using testing::typeText;

class RunDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        dialog.show();
    }

    QString text() const { return commandBox(dialog)->currentText(); }
    bool okEnabled() const { return button(dialog, "okButton")->isEnabled(); }

    // Construction follows this order: the application before a widget exists, then the two fakes,
    // then the dialog that is given them. Moving the dialog up would hand it objects that are not
    // built yet.
    testing::WithApplication application;
    fakes::ScriptedPrompts prompts;
    fakes::FakeHelpViewer help;
    RunDialog dialog{prompts, help, "/opt/nuvolar/nuvolar.hlp"};
};

TEST_F(RunDialogTest, FormHasItsSizeCaptionAndControls)
{
    EXPECT_EQ(dialog.objectName(), "runDialog");
    EXPECT_EQ(dialog.windowTitle(), "Run");
    EXPECT_EQ(dialog.size(), QSize(379, 141));
    EXPECT_EQ(components::helpContext(&dialog), 21);
    EXPECT_EQ(testing::child<QLabel>(dialog, "commandLabel")->text(), "&Command line:");
    EXPECT_EQ(testing::child<QLabel>(dialog, "commandLabel")->pos(), QPoint(20, 25));
    EXPECT_EQ(testing::child<QLabel>(dialog, "commandLabel")->buddy(), commandBox(dialog));
    EXPECT_TRUE(commandBox(dialog)->isEditable());
    EXPECT_EQ(commandBox(dialog)->lineEdit()->maxLength(), 255);
    EXPECT_EQ(dialog.focusWidget(), commandBox(dialog));

    // One expected control. A null caption marks a control that is not a push button, which keeps
    // the frame and the combo box away from the cast below.
    struct Row {
        QWidget* control;
        QRect geometry;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {
        {testing::child<QFrame>(dialog, "frame"), {8, 8, 363, 123}, nullptr, ""},
        {commandBox(dialog), {20, 40, 341, 21}, nullptr, ""},
        {button(dialog, "okButton"), {84, 70, 60, 50}, "&OK", ""},
        {button(dialog, "cancelButton"), {148, 70, 60, 50}, "&Cancel", "Abort"},
        {button(dialog, "helpButton"), {212, 70, 60, 50}, "&Help", "Get help"},
        {button(dialog, "browseButton"), {290, 70, 70, 50}, "&Browse...", "Browse for a program/document"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(row.control->geometry(), row.geometry);
        EXPECT_EQ(row.control->toolTip(), row.hint);
        EXPECT_EQ(components::helpContext(row.control), 21);
        if (row.caption != nullptr) {
            // The static_cast does no check of its own, so a row may carry a caption only if its
            // control really is a QPushButton.
            EXPECT_EQ(static_cast<QPushButton*>(row.control)->text(), row.caption);
        }
    }
    EXPECT_TRUE(button(dialog, "okButton")->isDefault());
    EXPECT_FALSE(button(dialog, "okButton")->isEnabled());
    EXPECT_FALSE(dialog.confirmed());
}

// A screen reader reads every control by a name without the "&" that marks
// its accelerator; the combo box is named by its label.
TEST_F(RunDialogTest, EveryControlHasAnAccessibleName)
{
    struct Row {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {"commandLabel", QAccessible::StaticText, "Command line:"},
        {"commandBox", QAccessible::ComboBox, "Command line:"},
        {"okButton", QAccessible::Button, "OK"},
        {"cancelButton", QAccessible::Button, "Cancel"},
        {"helpButton", QAccessible::Button, "Help"},
        {"browseButton", QAccessible::Button, "Browse..."},
    };
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&dialog);
    EXPECT_EQ(form->role(), QAccessible::Dialog);
    EXPECT_EQ(form->text(QAccessible::Name), QStringLiteral("Run"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        // Looks the control up as a plain QWidget because the table mixes a label, a combo box and
        // buttons. The assertion stops the test before a renamed control leads to a null pointer
        // being used.
        auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(row.control));
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        EXPECT_EQ(node->role(), row.role);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromLatin1(row.name));
    }
}

// Named for its label whatever it holds; what it holds is its value (Qt's
// own combo box takes its text for its name on Unix).
TEST_F(RunDialogTest, TheFieldKeepsItsNameWhateverItHolds)
{
    typeText(commandBox(dialog), "calc");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(commandBox(dialog));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Command line:"));
    EXPECT_EQ(node->text(QAccessible::Value), QStringLiteral("calc"));
    EXPECT_TRUE(node->state().editable);
    // Focus inside an editable combo box belongs to its line edit, so that is the object a screen
    // reader has to be led to. The pointer is asserted first because the next line dereferences
    // it.
    ASSERT_NE(node->focusChild(), nullptr);
    EXPECT_EQ(node->focusChild()->object(), commandBox(dialog)->lineEdit());
}

TEST_F(RunDialogTest, OkFollowsWhetherThereIsAnyText)
{
    typeText(commandBox(dialog), "calc");
    EXPECT_EQ(text(), "calc");
    EXPECT_TRUE(okEnabled());

    // One Backspace for each letter of "calc"; OK has to go off again when the last one is gone.
    for (int i = 0; i < 4; ++i) {
        pressKey(commandBox(dialog), Qt::Key_Backspace);
    }
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(okEnabled());

    typeText(commandBox(dialog), "  ");
    EXPECT_TRUE(okEnabled()) << "blanks are a text";
}

TEST_F(RunDialogTest, ChoosingFromTheListEnablesOk)
{
    dialog.fillHistory({"CALC", "NOTEPAD"});
    EXPECT_EQ(text(), "") << "the history does not fill in the text";
    EXPECT_FALSE(okEnabled());

    // Changes the text without a key press, so OK must follow the text itself and not the typing.
    commandBox(dialog)->setCurrentIndex(1);
    EXPECT_EQ(text(), "NOTEPAD");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, TypedTextIsNotCompletedFromTheHistory)
{
    dialog.fillHistory({"NOTEPAD.EXE"});
    // An editable QComboBox completes inline by default and ignores case, which would turn "note"
    // into the history's entry. The count shows that the typed text was not added to the list
    // either.
    typeText(commandBox(dialog), "note");
    EXPECT_EQ(dialog.commandLine(), "note");
    EXPECT_EQ(commandBox(dialog)->count(), 1);
}

TEST_F(RunDialogTest, TakesAtMost255Characters)
{
    const QString full(255, QChar('x'));
    typeText(commandBox(dialog), full);
    // Typing adds to what is there, so this would be the 256th character. It is dropped, and the
    // first 255 stay as they were.
    typeText(commandBox(dialog), "y");
    EXPECT_EQ(dialog.commandLine(), full.toStdString());
}

TEST_F(RunDialogTest, EnterRunsOnlyWithText)
{
    // The same key is pressed twice in this test, and the text in the field is the one thing that
    // differs between the two outcomes.
    pressKey(commandBox(dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter with an empty text must not close the dialog";
    EXPECT_FALSE(dialog.confirmed());

    typeText(commandBox(dialog), "notepad");
    pressKey(commandBox(dialog), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RunDialogTest, EscapeAndCancelLeaveItUnconfirmed)
{
    typeText(commandBox(dialog), "notepad");
    pressKey(commandBox(dialog), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.confirmed());

    // Shows the same dialog again to try the second way out; confirmed() must still be false after
    // both.
    dialog.show();
    button(dialog, "cancelButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.confirmed());
}

TEST_F(RunDialogTest, BrowseAsksWithTheProgramFilters)
{
    // The answer has to be queued before the click, because the prompt is asked for and answered
    // while click() runs.
    prompts.openFileAnswers.push_back("/usr/bin/xterm");
    button(dialog, "browseButton")->click();

    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    const components::FileDialogSpec& asked = prompts.openFileCalls[0];
    EXPECT_EQ(asked.title, "Browse command line");
    // Labels and patterns alternate between the bars. The pattern "*" of the first pair cannot say
    // that executables are meant, so executablesFilter repeats that pair's label, and the two
    // spellings have to stay equal.
    EXPECT_EQ(asked.filter, "Programs (all executable files)|*|Help Files (*.hlp)|*.hlp|"
                            "Documents (*.wri, *.txt)|*.wri *.txt|All Files (*.*)|*.*");
    EXPECT_EQ(asked.executablesFilter, "Programs (all executable files)");
    EXPECT_EQ(asked.helpContext, 21);
    EXPECT_EQ(asked.defaultExtension, "");
    EXPECT_EQ(text(), "/usr/bin/xterm");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, CancelledBrowseKeepsTheTypedText)
{
    typeText(commandBox(dialog), "write");
    // An empty optional stands for a cancelled prompt, which is different from an answer that
    // holds an empty path.
    prompts.openFileAnswers.push_back(std::nullopt);
    button(dialog, "browseButton")->click();
    EXPECT_EQ(text(), "write");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, HelpButtonOpensTheRunTopic)
{
    button(dialog, "helpButton")->click();
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_EQ(help.requests()[0].helpFile, "/opt/nuvolar/nuvolar.hlp");
    // The same context number that the form and its controls carry, so the button and context help
    // lead to one topic.
    EXPECT_EQ(help.requests()[0].context, 21);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RunDialogTest, SitsOnTheBarAtTheScreensLeftEdge)
{
    // SetUp has already shown the dialog. It is hidden so that the position asked for here is
    // applied by the next show().
    dialog.hide();
    dialog.placeAbove(452);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().left(), 0);
    // bottom() is the last pixel row inside the frame, 451 here, so the frame ends exactly where
    // the bar begins at 452. The frame's geometry is used because it includes the window's border
    // and title.
    EXPECT_EQ(dialog.frameGeometry().bottom() + 1, 452);

    // Placed once the frame is known; after that, where the user moves it.
    dialog.move(50, 60);
    // Lets pending events run first, so a placement still waiting in the queue would show up as a
    // wrong position in the check below.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(50, 60));
}

}  // namespace
}  // namespace nuvolar::dialogs
