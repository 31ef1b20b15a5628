#include "dialogs/RunDialog.h"

#include "WidgetTestSupport.h"
#include "components/HelpContext.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace nuvolar::dialogs {
namespace {

using testing::pressKey;
using testing::typeText;

class RunDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        dialog.show();
    }

    QString text() const { return dialog.RunBox->currentText(); }
    bool okEnabled() const { return dialog.OKBtn->isEnabled(); }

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
    EXPECT_EQ(dialog.Label1->text(), "&Command line:");
    EXPECT_EQ(dialog.Label1->pos(), QPoint(20, 25));
    EXPECT_EQ(dialog.Label1->buddy(), dialog.RunBox);
    EXPECT_TRUE(dialog.RunBox->isEditable());
    EXPECT_EQ(dialog.RunBox->lineEdit()->maxLength(), 255);
    EXPECT_EQ(dialog.focusWidget(), dialog.RunBox);

    struct Row {
        QWidget* control;
        QRect geometry;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {
        {dialog.Bevel1, {8, 8, 363, 123}, nullptr, ""},
        {dialog.RunBox, {20, 40, 341, 21}, nullptr, ""},
        {dialog.OKBtn, {84, 70, 60, 50}, "&OK", ""},
        {dialog.CancelBtn, {148, 70, 60, 50}, "&Cancel", "Abort"},
        {dialog.HelpBtn, {212, 70, 60, 50}, "&Help", "Get help"},
        {dialog.BrowseBtn, {290, 70, 70, 50}, "&Browse...", "Browse for a program/document"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(row.control->geometry(), row.geometry);
        EXPECT_EQ(row.control->toolTip(), row.hint);
        EXPECT_EQ(components::helpContext(row.control), 21);
        if (row.caption != nullptr) {
            EXPECT_EQ(static_cast<QPushButton*>(row.control)->text(), row.caption);
        }
    }
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    EXPECT_EQ(dialog.Tag, 0);
}

TEST_F(RunDialogTest, OkFollowsWhetherThereIsAnyText)
{
    typeText(dialog.RunBox, "calc");
    EXPECT_EQ(text(), "calc");
    EXPECT_TRUE(okEnabled());

    for (int i = 0; i < 4; ++i) {
        pressKey(dialog.RunBox, Qt::Key_Backspace);
    }
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(okEnabled());

    typeText(dialog.RunBox, "  ");
    EXPECT_TRUE(okEnabled()) << "blanks are a text";
}

TEST_F(RunDialogTest, ChoosingFromTheListEnablesOk)
{
    dialog.fillHistory({"CALC", "NOTEPAD"});
    EXPECT_EQ(text(), "") << "the history does not fill in the text";
    EXPECT_FALSE(okEnabled());

    dialog.RunBox->setCurrentIndex(1);
    EXPECT_EQ(text(), "NOTEPAD");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, TypedTextIsNotCompletedFromTheHistory)
{
    dialog.fillHistory({"NOTEPAD.EXE"});
    typeText(dialog.RunBox, "note");
    EXPECT_EQ(dialog.commandLine(), "note");
    EXPECT_EQ(dialog.RunBox->count(), 1);
}

TEST_F(RunDialogTest, TakesAtMost255Characters)
{
    const QString full(255, QChar('x'));
    typeText(dialog.RunBox, full);
    typeText(dialog.RunBox, "y");
    EXPECT_EQ(dialog.commandLine(), full.toStdString());
}

TEST_F(RunDialogTest, EnterRunsOnlyWithText)
{
    pressKey(dialog.RunBox, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter with an empty text must not close the dialog";
    EXPECT_EQ(dialog.Tag, 0);

    typeText(dialog.RunBox, "notepad");
    pressKey(dialog.RunBox, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Tag, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RunDialogTest, EscapeAndCancelLeaveItUnconfirmed)
{
    typeText(dialog.RunBox, "notepad");
    pressKey(dialog.RunBox, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Tag, 0);

    dialog.show();
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Tag, 0);
}

TEST_F(RunDialogTest, BrowseAsksWithTheProgramFilters)
{
    prompts.openFileAnswers.push_back("/usr/bin/xterm");
    dialog.BrowseBtn->click();

    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    const components::FileDialogSpec& asked = prompts.openFileCalls[0];
    EXPECT_EQ(asked.title, "Browse command line");
    EXPECT_EQ(asked.filter,
              "Programs (*.exe, *.com, *.pif, *.bat)|*.exe *.com *.pif *.bat|Help Files (*.hlp)|*.hlp|"
              "Documents (*.wri, *.txt)|*.wri *.txt|All Files (*.*)|*.*");
    EXPECT_EQ(asked.helpContext, 21);
    EXPECT_EQ(asked.defaultExtension, "");
    EXPECT_EQ(text(), "/usr/bin/xterm");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, CancelledBrowseKeepsTheTypedText)
{
    typeText(dialog.RunBox, "write");
    prompts.openFileAnswers.push_back(std::nullopt);
    dialog.BrowseBtn->click();
    EXPECT_EQ(text(), "write");
    EXPECT_TRUE(okEnabled());
}

TEST_F(RunDialogTest, HelpButtonOpensTheRunTopic)
{
    dialog.HelpBtn->click();
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_EQ(help.requests()[0].helpFile, "/opt/nuvolar/nuvolar.hlp");
    EXPECT_EQ(help.requests()[0].context, 21);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RunDialogTest, SitsOnTheBarAtTheScreensLeftEdge)
{
    dialog.hide();
    dialog.placeAbove(452);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().left(), 0);
    EXPECT_EQ(dialog.frameGeometry().bottom() + 1, 452);
}

}  // namespace
}  // namespace nuvolar::dialogs
