#include "BarFormFixture.h"

#include "app/bar/BarHints.h"
#include "app/bar/BarKeyboard.h"
#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowList.h"
#include "fakes/FakeTaskWindows.h"
#include "support/EventLoopWait.h"
#include "support/PaintCounter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

#include <chrono>

namespace nuvolar::app::testing {
namespace {

using components::WindowList;

int rightOf(const QWidget* widget) { return widget->x() + widget->width(); }
int rightOf(const QRect& rect) { return rect.x() + rect.width(); }

void sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

platform::TaskWindow window(std::uint64_t id, std::string title)
{
    platform::TaskWindow made;
    made.id = id;
    made.title = std::move(title);
    return made;
}

// The bar as start-up leaves it, shown, its window list given to it then.
class BarWindowListTest : public BarFormFixture {
protected:
    BarWindowListTest()
    {
        // The classic middle, before the bar has a list.
        classicReminder = reminderPanel()->geometry();
        bar.show();
    }
    ~BarWindowListTest() override { bar.hide(); }

    WindowList* giveList()
    {
        auto* list = new WindowList(windows);
        bar.setTaskList(list);
        return list;
    }

    fakes::FakeTaskWindows windows;
    QRect classicReminder;
};

TEST_F(BarWindowListTest, TheListTakesTheMiddleAndTheReminderPanelOnlyTheRoomOfWhatItShows)
{
    WindowList* list = giveList();
    EXPECT_TRUE(windows.watching());
    EXPECT_EQ(list->geometry(), classicReminder) << "the reminder panel's place";
    EXPECT_EQ(reminderPanel()->width(), 0) << "nothing to show";

    bar.setReminderCaption("Call the dentist");
    const int text = reminderPanel()->fontMetrics().horizontalAdvance("Call the dentist");
    EXPECT_EQ(reminderPanel()->width(), std::max(text + 2 * reminderPanel()->frameWidth() + 12, 81));
    EXPECT_EQ(rightOf(reminderPanel()), rightOf(classicReminder)) << "at the middle's right end";
    EXPECT_EQ(list->x(), classicReminder.x());
    EXPECT_EQ(rightOf(list), reminderPanel()->x() - 5);

    bar.setReminderCaption(std::string(200, 'W'));
    EXPECT_EQ(reminderPanel()->width(), classicReminder.width() / 2) << "a long text leaves the list half";

    bar.setReminderCaption("");
    EXPECT_EQ(list->width(), classicReminder.width());
}

// Between its buttons the list is the panel: the pointer there brings a
// slid-out bar back.
TEST_F(BarWindowListTest, ThePointerOverTheListBringsTheBarIn)
{
    WindowList* list = giveList();
    bar.slideOut();
    ASSERT_TRUE(bar.isSlidOut());
    sendMouse(list, QEvent::MouseMove, Qt::NoButton, {list->width() - 2, 1});
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(hideTimer()->isActive());
}

TEST_F(BarWindowListTest, TheProgressMeterGetsItsRoomBesideTheList)
{
    WindowList* list = giveList();
    bar.showProgress(true, 40);
    EXPECT_EQ(progressMeter()->geometry(), QRect(rightOf(classicReminder) - 90, classicReminder.y(), 90, 21));
    EXPECT_EQ(rightOf(list), progressMeter()->x() - 5);
    bar.showProgress(false, 0);
    EXPECT_EQ(list->width(), classicReminder.width());
}

TEST_F(BarWindowListTest, WithTheOptionOffTheBarIsLaidOutAsWithoutAList)
{
    setOption(config::Option::ShowTaskList, false);
    WindowList* list = giveList();
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(windows.watching());
    EXPECT_EQ(reminderPanel()->geometry(), classicReminder);
    bar.setReminderCaption("Call the dentist");
    EXPECT_EQ(reminderPanel()->geometry(), classicReminder);

    setOption(config::Option::ShowTaskList, true);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(windows.watching());
    setOption(config::Option::ShowTaskList, false);
    EXPECT_FALSE(windows.watching());
    EXPECT_EQ(reminderPanel()->geometry(), classicReminder);
}

// Without a window manager that publishes the windows the list has none
// to show, and the bar looks as it always did.
TEST_F(BarWindowListTest, WithoutAWindowManagersListTheMiddleIsTheReminderPanelsAgain)
{
    windows.setAvailable(false);
    WindowList* list = giveList();
    EXPECT_TRUE(windows.watching()) << "it waits for one";
    EXPECT_EQ(reminderPanel()->geometry(), classicReminder);
    EXPECT_EQ(list->width(), 0);
    windows.setAvailable(true);
    EXPECT_EQ(list->geometry(), classicReminder);
    EXPECT_EQ(reminderPanel()->width(), 0);
    windows.setAvailable(false);
    EXPECT_EQ(reminderPanel()->geometry(), classicReminder);
}

// Start-up gives the list to a bar whose first frame is out. Without a
// window manager's list it takes no room, and nothing of the bar is painted
// again (a last paint after the first frame is start-up time on the
// screen); once it takes the middle, the bar shows it.
TEST_F(BarWindowListTest, AListWithoutRoomGivenToAPaintedBarPaintsNothingAgain)
{
    ASSERT_TRUE(widget_testing::runEventsUntil([this] { return bar.windowHandle()->isExposed(); },
                                               std::chrono::seconds(5)));
    QCoreApplication::processEvents();  // the first frame
    nuvolar::testing::PaintCounter painted(bar);
    windows.setAvailable(false);
    WindowList* list = giveList();
    reminderPanel()->installEventFilter(&painted);
    list->installEventFilter(&painted);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);

    windows.setAvailable(true);
    ASSERT_TRUE(widget_testing::runEventsUntil([&] { return painted.paints > 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(list->geometry(), classicReminder);
}

TEST_F(BarWindowListTest, AWindowButtonsTipShowsTheWholeTitleAboveTheBar)
{
    WindowList* list = giveList();
    const std::string title = "A rather long title of a document that will not fit on its button";
    windows.setWindows({window(1, title)});
    ASSERT_EQ(list->buttons().size(), 1u);
    components::WindowButton* button = list->buttons().front();
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 5), button->mapToGlobal(QPoint(10, 5)));
    QCoreApplication::sendEvent(button, &help);
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(bar.hints()->tipWindow()->text().toStdString(), title);
    EXPECT_LE(bar.hints()->tipWindow()->geometry().bottom(), bar.y());
    bar.hints()->hideTip();
}

// The window buttons are stops of the bar's keyboard route, after the
// clock: Enter does the button's click (the window comes up, as the bar had
// the keyboard), the menu key opens the window's menu.
TEST_F(BarWindowListTest, TheKeyboardWalksTheWindowButtonsAfterTheClock)
{
    WindowList* list = giveList();
    windows.setWindows({window(1, "Letter"), window(2, "Sums")});
    windows.setActive(2);
    ASSERT_EQ(list->buttons().size(), 2u);
    ASSERT_TRUE(list->moreButton()->isHidden()) << "room for both";

    bar.takeKeyboard(BarFocusPart::Clock);
    std::vector<QWidget*> passed;
    for (int step = 0; step < 3; ++step) {
        sendKey(bar.keyboard().current(), Qt::Key_Right);
        passed.push_back(bar.keyboard().current());
    }
    EXPECT_EQ(passed, (std::vector<QWidget*>{list->buttons()[0], list->buttons()[1], titleLabel()}))
        << "the reminder panel has nothing to show: no room, no stop";

    bar.takeKeyboard(BarFocusPart::TaskList);
    ASSERT_EQ(bar.keyboard().current(), list->buttons()[0]);
    sendKey(bar.keyboard().current(), Qt::Key_Return);
    EXPECT_EQ(windows.commands, (std::vector<fakes::FakeTaskWindows::Command>{{1, platform::WindowCommand::Activate}}));
    sendKey(bar.keyboard().current(), Qt::Key_Menu);
    ASSERT_NE(list->openMenu(), nullptr) << "the window's menu";
    list->openMenu()->close();
}

}  // namespace
}  // namespace nuvolar::app::testing
