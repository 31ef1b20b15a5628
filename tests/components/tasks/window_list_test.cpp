/*
 * Drives a real WindowList widget against a fake window manager and checks both directions between
 * them. Changes made through the fake must show up in the buttons, and clicks, menu items and
 * accessible actions must come back as entries in the fake's command log. The fixture shows the
 * list before a test body runs, because a hidden list does not watch the windows. Window ids tie
 * the two sides together: a changed window is sent again under its old id. The last test stands
 * apart and checks only how an icon is picked from several sizes.
 */
#include "components/look/ClassicStyle.h"
#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowButtonAccessible.h"
#include "components/tasks/WindowIconImage.h"
#include "components/tasks/WindowList.h"
#include "fakes/FakeTaskWindows.h"

#include "support/EventLoopWait.h"
#include "support/QtTestApplication.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvolar::components {
namespace {

using platform::TaskWindow;
using platform::WindowCommand;
using platform::WindowIcon;

// Pixels are 0xAARRGGBB, the same order as QRgb, so the leading ff makes the colour opaque and the
// results can be compared with QColor::rgb().
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

TaskWindow window(std::uint64_t id, std::string title)
{
    TaskWindow made;
    made.id = id;
    made.title = std::move(title);
    return made;
}

// The cast comes before the multiplication so that the pixel count is computed as size_t, not int.
WindowIcon solidIcon(int side, std::uint32_t argb)
{
    return {side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, argb)};
}

// Samples the centre in device pixels, taking the size from the image itself: an extent of 16 at
// ratio 1.5 gives an image 24 wide, read at 12. Icons of one solid colour keep that colour there
// even after scaling.
QRgb middleOf(const QIcon& icon, int extent, qreal ratio)
{
    const QImage image = icon.pixmap(QSize(extent, extent), ratio).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

class WindowListTest : public ::testing::Test {
protected:
    // QApplication takes ownership of the style, so nothing here deletes it.
    static void SetUpTestSuite() { QApplication::setStyle(new ClassicStyle); }

    // Where the bar holds it: along the bottom of the 640 x 480 screen.
    WindowListTest()
    {
        list->setGeometry(20, 456, 600, 22);
        list->show();
    }
    ~WindowListTest() override
    {
        // Runs before the members are destroyed, so an open menu is closed while its list still
        // exists.
        if (QMenu* menu = list->openMenu()) menu->close();
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> shown;
        for (const WindowButton* button : list->buttons()) shown.push_back(button->title().toStdString());
        return shown;
    }
    // Counts hidden buttons too, since buttons() includes those whose windows went into the "more"
    // menu. An index past the end throws instead of reading beyond the vector.
    WindowButton* button(std::size_t index) const { return list->buttons().at(index); }

    // A press and a release of `mouse` over `target`, as the window system
    // delivers them.
    static void click(QWidget* target, Qt::MouseButton mouse = Qt::LeftButton)
    {
        const QPoint at(5, 5);
        // The last mouse argument is the set of buttons held after the event: the pressed one
        // here, none for the release. sendEvent delivers at once, so the effects can be checked as
        // soon as click returns.
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), mouse, mouse, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), mouse, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Declared before the list, which is built on it, and therefore destroyed after it.
    fakes::FakeTaskWindows fake;
    std::unique_ptr<WindowList> list = std::make_unique<WindowList>(fake);
};

TEST_F(WindowListTest, ButtonsFollowTheWindowManagersListInItsOrderAndLeaveOutTheBarsOwn)
{
    list->setLeftOut([](std::uint64_t id) { return id == 9; });
    fake.setWindows({window(1, "Editor"), window(9, "Nuvolar setup"), window(2, "Terminal")});
    EXPECT_EQ(titles(), (std::vector<std::string>{"Editor", "Terminal"}));
    WindowButton* editor = button(0);

    // Reorders, adds and drops in one step. The pointer saved above shows that the button is
    // matched by window id and moved, not made again.
    fake.setWindows({window(2, "Terminal"), window(3, "Mail"), window(1, "Editor")});
    EXPECT_EQ(titles(), (std::vector<std::string>{"Terminal", "Mail", "Editor"}));
    EXPECT_EQ(button(2), editor) << "a window that stays keeps its button";
    EXPECT_LT(button(0)->x(), button(1)->x());
    EXPECT_LT(button(1)->x(), button(2)->x());

    fake.setWindows({});
    EXPECT_TRUE(list->buttons().empty());
}

TEST_F(WindowListTest, TitlesStatesAndIconsFollowEachChangeAtOnce)
{
    fake.setWindows({window(1, "Editor"), window(2, "Terminal")});
    TaskWindow changed = window(2, "Terminal - ssh");
    changed.minimized = true;
    fake.changeWindow(changed);
    EXPECT_EQ(button(1)->title(), "Terminal - ssh");
    EXPECT_EQ(button(1)->toolTip(), "Terminal - ssh");
    EXPECT_TRUE(button(1)->isMinimized());
    EXPECT_FALSE(button(0)->isMinimized());

    fake.setIcons(1, {solidIcon(16, kRed)});
    EXPECT_EQ(middleOf(button(0)->icon(), 16, 1), QColor(Qt::red).rgb());
    // A second icon for the same window catches a button that keeps the first one it was given.
    fake.setIcons(1, {solidIcon(16, kBlue)});
    EXPECT_EQ(middleOf(button(0)->icon(), 16, 1), QColor(Qt::blue).rgb());
}

TEST_F(WindowListTest, AWindowWithoutAnIconOfItsOwnGetsTheFallbackOfItsClass)
{
    // Records the class of each window the fallback is asked about, so the comparison below also
    // fails if it is asked twice for one window.
    std::vector<std::string> asked;
    list->setFallbackIcon([&asked](const TaskWindow& shown) {
        asked.push_back(shown.windowClass);
        QPixmap green(16, 16);
        green.fill(Qt::green);
        return QIcon(green);
    });
    TaskWindow mail = window(1, "Inbox");
    mail.windowClass = "Mail";
    fake.setWindows({mail});
    EXPECT_EQ(asked, std::vector<std::string>{"Mail"});
    EXPECT_EQ(middleOf(button(0)->icon(), 16, 1), QColor(Qt::green).rgb());
    fake.setIcons(1, {solidIcon(16, kRed)});
    EXPECT_EQ(middleOf(button(0)->icon(), 16, 1), QColor(Qt::red).rgb()) << "the window's own icon comes first";
}

TEST_F(WindowListTest, TheActiveWindowsButtonLooksPressed)
{
    fake.setWindows({window(1, "Editor"), window(2, "Terminal")});
    fake.setActive(2);
    EXPECT_FALSE(button(0)->isActive());
    EXPECT_TRUE(button(1)->isActive());
    // Id 0 stands for no active window, so no button may stay pressed.
    fake.setActive(0);
    EXPECT_FALSE(button(1)->isActive());
}

// Attention: the button flashes until its window has been active once, and
// again only when the window asks anew.
TEST_F(WindowListTest, AWindowAskingForAttentionFlashesUntilItIsActivated)
{
    TaskWindow calling = window(2, "Call");
    fake.setWindows({window(1, "Editor"), calling});
    calling.demandsAttention = true;
    fake.changeWindow(calling);
    WindowButton* call = button(1);
    ASSERT_TRUE(call->demandsAttention());
    // The phase in which the flash starts is not assumed. Seeing it change and then change back
    // proves that it blinks rather than switching once.
    const bool litFirst = call->isFlashLit();
    using namespace std::chrono_literals;
    EXPECT_TRUE(widget_testing::runEventsUntil([&] { return call->isFlashLit() != litFirst; }, 2s));
    EXPECT_TRUE(widget_testing::runEventsUntil([&] { return call->isFlashLit() == litFirst; }, 2s));

    fake.setActive(2);
    EXPECT_FALSE(call->demandsAttention());
    EXPECT_FALSE(call->isFlashLit());
    fake.setActive(1);
    EXPECT_FALSE(call->demandsAttention()) << "the window manager may leave the hint: it was seen";

    // The hint has to go off and come on again to count as a new request; while it merely stays
    // set, the button remains quiet.
    calling.demandsAttention = false;
    fake.changeWindow(calling);
    calling.demandsAttention = true;
    fake.changeWindow(calling);
    EXPECT_TRUE(call->demandsAttention()) << "asked anew";
}

TEST_F(WindowListTest, AClickActivatesAWindowOrMinimisesTheOneThatWasActive)
{
    fake.setWindows({window(1, "Editor"), window(2, "Terminal")});
    fake.setActive(1);
    // The fake records commands without carrying them out, so window 1 is still the active one at
    // the second click and gets Minimize. The middle click must add nothing to the log.
    click(button(1));
    click(button(0));
    click(button(0), Qt::MiddleButton);
    EXPECT_EQ(fake.commands, (std::vector<fakes::FakeTaskWindows::Command>{{2, WindowCommand::Activate},
                                                                           {1, WindowCommand::Minimize}}));
}

TEST_F(WindowListTest, TheWindowMenuOffersWhatWouldChangeTheWindowAndRunsIt)
{
    struct Case {
        const char* name;
        bool minimized, maximized;
        std::vector<bool> enabled;  // Restore, Minimize, Maximize, Close
    };
    const std::vector<Case> cases{
        {"normal", false, false, {false, true, true, true}},
        {"minimised", true, false, {true, false, true, true}},
        {"maximised", false, true, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskWindow shown = window(1, "Editor");
        shown.minimized = c.minimized;
        shown.maximized = c.maximized;
        // The window keeps id 1 in every case and changes only its state, which decides the one
        // item that is disabled: the one that would leave the window as it is.
        fake.setWindows({shown});
        int opening = 0;
        QObject::connect(list.get(), &WindowList::menuOpening, list.get(), [&opening] { ++opening; });
        emit button(0)->menuRequested(button(0)->mapToGlobal(QPoint(4, 4)));
        QMenu* menu = list->openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(opening, 1);
        // The list's top edge lies at 456 on a 480 pixel screen, so a menu opening downwards would
        // run off the bottom.
        EXPECT_LE(menu->geometry().bottom(), list->mapToGlobal(QPoint(0, 0)).y()) << "above the bar";
        std::vector<QString> captions;
        std::vector<bool> enabled;
        for (QAction* item : menu->actions()) {
            captions.push_back(item->text());
            enabled.push_back(item->isEnabled());
        }
        EXPECT_EQ(captions, (std::vector<QString>{"&Restore", "Mi&nimize", "Ma&ximize", "&Close"}));
        EXPECT_EQ(enabled, c.enabled);
        fake.commands.clear();
        menu->actions().back()->trigger();
        EXPECT_EQ(fake.commands, (std::vector<fakes::FakeTaskWindows::Command>{{1, WindowCommand::Close}}));
        menu->close();
        // The connected lambda refers to this round's counter, which goes out of scope here. Left
        // connected, it would write to a dead variable when the next round opens its menu.
        QObject::disconnect(list.get(), &WindowList::menuOpening, nullptr, nullptr);
    }
}

TEST_F(WindowListTest, ManyWindowsShowTheirIconsAloneThenTheRestGoIntoTheMoreMenu)
{
    // Twelve windows still fit as icons alone, while forty do not and bring in the "more" button.
    // Window 40 is made active because the last window is sure to be among the hidden ones.
    std::vector<TaskWindow> many;
    for (std::uint64_t id = 1; id <= 40; ++id) many.push_back(window(id, "Window " + std::to_string(id)));
    fake.setWindows(std::vector<TaskWindow>(many.begin(), many.begin() + 12));
    EXPECT_TRUE(button(0)->isIconOnly());
    EXPECT_TRUE(list->moreButton()->isHidden());

    fake.setWindows(many);
    fake.setActive(40);
    ASSERT_FALSE(list->moreButton()->isHidden());
    std::vector<std::string> hidden;
    for (const WindowButton* shown : list->buttons()) {
        if (shown->isHidden()) hidden.push_back(shown->title().toStdString());
    }
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.back(), "Window 40");
    EXPECT_LE(list->buttons().front()->geometry().right(), list->moreButton()->x());

    // The click returns while the menu is still open, so its items can be read and triggered from
    // here.
    click(list->moreButton());
    QMenu* menu = list->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(hidden.size()));
    EXPECT_EQ(menu->actions().front()->text().toStdString(), hidden.front());
    EXPECT_TRUE(menu->actions().back()->isChecked()) << "the active window";
    menu->actions().front()->trigger();
    // Ids run from 1 to 40 and the hidden windows are the last ones, so with 22 hidden the first
    // of them is 41 - 22 = 19.
    EXPECT_EQ(fake.commands.back(), (fakes::FakeTaskWindows::Command{41 - hidden.size(), WindowCommand::Activate}));
}

TEST_F(WindowListTest, AHiddenListLetsTheWindowsGo)
{
    fake.setWindows({window(1, "Editor")});
    list->hide();
    EXPECT_FALSE(fake.watching());
    EXPECT_TRUE(list->buttons().empty());
    // Showing the list again must fetch the windows afresh, as the fake sends no new list in
    // between.
    list->show();
    EXPECT_TRUE(fake.watching());
    EXPECT_EQ(titles(), std::vector<std::string>{"Editor"});
}

// What a screen reader reads of a button and what its actions do.
TEST_F(WindowListTest, ButtonsArePushButtonsNamedByTheTitleWithTheirStateAndActions)
{
    // Installed before the first query, because Qt caches the interface it creates for an object
    // and would go on returning a default one.
    QAccessible::installFactory(windowListAccessible);
    // Qt reads a single & in a button's text as a mnemonic mark, so this title shows that the
    // accessible name keeps it.
    TaskWindow calling = window(2, "Call & chat");
    calling.demandsAttention = true;
    fake.setWindows({window(1, "Editor"), calling});
    fake.setActive(1);
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(button(0));
    QAccessibleInterface* call = QAccessible::queryAccessibleInterface(button(1));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(editor->role(), QAccessible::Button);
    EXPECT_EQ(call->text(QAccessible::Name), "Call & chat");
    EXPECT_TRUE(editor->state().active);
    EXPECT_TRUE(editor->state().pressed);
    EXPECT_EQ(editor->text(QAccessible::Description), WindowButtonAccessible::kActive);
    EXPECT_TRUE(call->state().animated);
    EXPECT_FALSE(call->state().active);
    EXPECT_EQ(call->text(QAccessible::Description), WindowButtonAccessible::kAttention);

    ASSERT_NE(call->actionInterface(), nullptr);
    EXPECT_EQ(call->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
    call->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Events are run because the press may take effect only after doAction has returned. Window 2
    // is not the active one, so the press activates it.
    EXPECT_TRUE(widget_testing::runEventsUntil([this] { return !fake.commands.empty(); }, std::chrono::seconds(2)));
    ASSERT_EQ(fake.commands.size(), 1u);
    EXPECT_EQ(fake.commands.front(), (fakes::FakeTaskWindows::Command{2, WindowCommand::Activate}));
    QAccessible::removeFactory(windowListAccessible);
}

// The icon's size nearest to the screen's pixels is the one scaled.
TEST(WindowIconImage, TakesTheSizeNearestToTheScreensPixels)
{
    const std::vector<WindowIcon> sizes{solidIcon(16, kRed), solidIcon(32, kBlue), solidIcon(128, 0xff00ff00)};
    struct Case {
        qreal ratio;
        QRgb expected;
    };
    // The size taken is the smallest that is not below the pixels needed, so icons are not
    // enlarged when a bigger one exists. Ratio 1.5 needs 24 and takes 32; ratio 3 needs 48 and
    // takes 128, although 32 is closer in number.
    for (const Case& c : {Case{1, QColor(Qt::red).rgb()}, Case{1.5, QColor(Qt::blue).rgb()},
                          Case{2, QColor(Qt::blue).rgb()}, Case{3, QColor(Qt::green).rgb()}}) {
        SCOPED_TRACE(c.ratio);
        const QIcon icon = iconFromWindowIcons(sizes, 16, c.ratio);
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), c.ratio);
        EXPECT_EQ(pixmap.width(), qRound(16 * c.ratio));
        EXPECT_EQ(middleOf(icon, 16, c.ratio), c.expected);
    }
    EXPECT_TRUE(iconFromWindowIcons({}, 16, 1).isNull());
}

}  // namespace
}  // namespace nuvolar::components
