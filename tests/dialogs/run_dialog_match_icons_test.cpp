// The icons beside the Run dialog's matches.
#include "RunDialogControls.h"
#include "WidgetTestSupport.h"
#include "dialogs/run/MatchList.h"
#include "dialogs/run/RunDialog.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace nuvolar::dialogs {
namespace {

MatchList* matchList(const QObject& dialog) { return testing::child<MatchList>(dialog, "matchList"); }

// Samples one pixel near the middle of an 8 by 8 rendering, so a plain icon gives its fill colour.
// A null image gives 0, whose alpha is 0 just like a transparent picture's, so a test that must
// tell the two apart has to check isNull() on the icon as well.
QRgb colourOf(const QIcon& icon)
{
    const QImage image = icon.pixmap(8, 8).toImage();
    return image.isNull() ? 0 : image.pixel(4, 4);
}

class RunDialogMatchIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        dialog.offerMatches({{"Calculator", "", "", "CALC.EXE", 0}, {"Character Map", "", "", "CHARMAP.EXE", 0}});
    }

    void type(const QString& typed) { testing::typeText(testing::commandBox(dialog), typed); }

    // Members are built in the order they stand and destroyed in reverse. A widget needs the
    // application object before it is constructed, and the dialog is handed prompts and help, so
    // the dialog stays last.
    testing::WithApplication application;
    fakes::ScriptedPrompts prompts;
    fakes::FakeHelpViewer help;
    RunDialog dialog{prompts, help, "/opt/nuvolar/nuvolar.hlp"};
};

TEST_F(RunDialogMatchIconsTest, AMatchShowsItsProgramsIconAtTheTextsHeightAndTheOthersKeepItsRoom)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    std::vector<std::string> asked;
    dialog.setMatchIcons([&](const SearchCandidate& candidate) {
        asked.push_back(candidate.command);
        return candidate.command == "CALC.EXE" ? QIcon(red) : QIcon();
    });
    dialog.show();
    type("c");
    const MatchList* list = matchList(dialog);
    ASSERT_EQ(list->count(), 2);
    // Comparing the whole vector also fixes how often the callback runs: once per row, in row
    // order.
    EXPECT_EQ(asked, (std::vector<std::string>{"CALC.EXE", "CHARMAP.EXE"}));
    EXPECT_EQ(list->iconSize(), QSize(list->fontMetrics().height(), list->fontMetrics().height()));
    EXPECT_EQ(colourOf(list->item(0)->icon()), QColor(Qt::red).rgb());
    EXPECT_FALSE(list->item(1)->icon().isNull()) << "an empty picture keeps the text in line";
    EXPECT_EQ(qAlpha(colourOf(list->item(1)->icon())), 0);
}

TEST_F(RunDialogMatchIconsTest, WithoutIconsTheRowsAreTextAlone)
{
    // One real icon is enough to give the other rows an empty picture; here both answers are null,
    // so no room is kept.
    dialog.setMatchIcons([](const SearchCandidate&) { return QIcon(); });
    dialog.show();
    type("c");
    const MatchList* list = matchList(dialog);
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->icon().isNull());
    EXPECT_TRUE(list->item(1)->icon().isNull());
}

}  // namespace
}  // namespace nuvolar::dialogs
