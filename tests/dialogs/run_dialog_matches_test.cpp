// The Run dialog's match list, on the real dialog.
#include "RunDialogControls.h"
#include "WidgetTestSupport.h"
#include "dialogs/run/MatchList.h"
#include "dialogs/run/RunDialog.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace nuvolar::dialogs {
namespace {

using testing::commandBox;
using testing::pressKey;
using testing::typeText;

MatchList* matchList(const QObject& dialog) { return testing::child<MatchList>(dialog, "matchList"); }

// Collects the row texts from top to bottom, so comparing the result checks the order and the
// number of rows in one go.
QStringList rowsOf(const MatchList& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) rows.append(list.item(i)->text());
    return rows;
}

class RunDialogMatchesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        // The position in this list is what chosenMatch() reports, whatever row the match lands
        // on. The third entry has a command and no name, so its row shows the command alone
        // instead of a name with the command in brackets.
        dialog.offerMatches({{"Calculator", "", "", "CALC.EXE", 0},
                             {"Character Map", "", "", "CHARMAP.EXE", 0},
                             {"", "", "", "calc c:\\budget.xls", 0}});
        dialog.show();
    }

    QString text() const { return commandBox(dialog)->currentText(); }
    void type(const QString& typed) { typeText(commandBox(dialog), typed); }
    void press(int key) { pressKey(commandBox(dialog), key); }

    testing::WithApplication application;
    fakes::ScriptedPrompts prompts;
    fakes::FakeHelpViewer help;
    RunDialog dialog{prompts, help, "/opt/nuvolar/nuvolar.hlp"};
};

TEST_F(RunDialogMatchesTest, TypingShowsTheBestMatchesWithNothingHighlighted)
{
    EXPECT_FALSE(matchList(dialog)->isVisible()) << "no list before the first letter";
    type("ca");
    ASSERT_TRUE(matchList(dialog)->isVisible());
    // Calculator begins with "ca" in its name and the budget entry in its command, and a name
    // ranks before a command. Character Map has the two letters merely in order, so it comes last
    // although it was offered second.
    EXPECT_EQ(rowsOf(*matchList(dialog)),
              (QStringList{"Calculator   (CALC.EXE)", "calc c:\\budget.xls", "Character Map   (CHARMAP.EXE)"}));
    EXPECT_EQ(matchList(dialog)->highlighted(), -1);
    EXPECT_EQ(text(), "ca");

    // The list is the field's width, next to it, and takes no focus.
    const QRect field(commandBox(dialog)->mapToGlobal(QPoint(0, 0)), commandBox(dialog)->size());
    // QRect::bottom() is the last row inside the rectangle: a field with top 100 and height 21
    // ends at 120, and a list right below it starts at 121. The second alternative allows a list
    // that opens above the field.
    EXPECT_EQ(matchList(dialog)->width(), field.width());
    EXPECT_TRUE(matchList(dialog)->geometry().top() == field.bottom() + 1 ||
                matchList(dialog)->geometry().bottom() == field.top() - 1);
    EXPECT_EQ(dialog.focusWidget(), commandBox(dialog));

    type("qz");
    EXPECT_FALSE(matchList(dialog)->isVisible()) << "no matches, no list";
}

TEST_F(RunDialogMatchesTest, UpAndDownMoveTheHighlightAndNeverTheText)
{
    // Without a history the combo box would have no entries to step through, and the checks that
    // the text stays "ca" would prove nothing.
    dialog.fillHistory({"CALC", "NOTEPAD"});
    type("ca");
    press(Qt::Key_Down);
    EXPECT_EQ(matchList(dialog)->highlighted(), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Three rows have the indices 0 to 2, so the fourth Down has nowhere to go. The three Ups
    // below then pass 1 and 0 and end at -1.
    EXPECT_EQ(matchList(dialog)->highlighted(), 2) << "the last row holds";
    EXPECT_EQ(text(), "ca") << "the combo box's own Up and Down did not run";
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(matchList(dialog)->highlighted(), -1) << "Up from the first row goes back to the typed text";
    EXPECT_EQ(text(), "ca");
}

TEST_F(RunDialogMatchesTest, EnterRunsTheHighlightedMatch)
{
    type("char");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.confirmed());
    // "char" leaves Character Map as the single row, row 0, yet the answer is 1, its place among
    // the offered candidates.
    EXPECT_EQ(dialog.chosenMatch(), std::optional<std::size_t>(1));
    EXPECT_EQ(dialog.commandLine(), "char") << "the field keeps what was typed";
    EXPECT_FALSE(matchList(dialog)->isVisible());
}

TEST_F(RunDialogMatchesTest, EnterWithNothingHighlightedRunsTheTextAsTyped)
{
    type("calc");
    ASSERT_TRUE(matchList(dialog)->isVisible());
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.confirmed());
    // An empty choice tells the caller to use commandLine(), even though a matching row was on
    // show.
    EXPECT_EQ(dialog.chosenMatch(), std::nullopt);
    EXPECT_EQ(dialog.commandLine(), "calc");
}

TEST_F(RunDialogMatchesTest, EscClosesTheListFirstAndThenTheDialog)
{
    type("ca");
    press(Qt::Key_Down);
    // The first Esc is used up by the list and drops the highlight without choosing it; the second
    // one reaches the dialog.
    press(Qt::Key_Escape);
    EXPECT_FALSE(matchList(dialog)->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(text(), "ca");
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.confirmed());
}

TEST_F(RunDialogMatchesTest, TheHistorysDropDownListTakesTheMatchListsPlace)
{
    dialog.fillHistory({"CALC", "NOTEPAD"});
    type("ca");
    ASSERT_TRUE(matchList(dialog)->isVisible());
    commandBox(dialog)->showPopup();
    EXPECT_FALSE(matchList(dialog)->isVisible());
    commandBox(dialog)->hidePopup();
    EXPECT_EQ(text(), "ca");
}

TEST_F(RunDialogMatchesTest, AClickOnARowRunsIt)
{
    type("ca");
    // Emits the list's signal directly, so no mouse position is involved. Row 2 for "ca" is
    // Character Map, hence the offered index 1.
    emit matchList(dialog)->itemClicked(matchList(dialog)->item(2));
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.chosenMatch(), std::optional<std::size_t>(1));
}

}  // namespace
}  // namespace nuvolar::dialogs
