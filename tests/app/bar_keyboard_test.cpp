// The bar's keyboard route: the bar takes the keyboard on its Start button,
// the keys walk its focus stops left to right, Enter and the Menu key do
// their controls' commands, Esc gives the keyboard back.
#include "BarFormFixture.h"

#include "app/bar/BarKeyboard.h"

#include <QKeyEvent>

#include <string>

namespace nuvolar::app::testing {
namespace {

constexpr std::uint64_t kEditorWindow = 0x3a00007;

class BarKeyboardTest : public BarFormFixture {
protected:
    BarKeyboardTest()
    {
        fake.desktop.setWindowList({{kEditorWindow, "Editor", false}});
        fake.desktop.setActiveWindow(kEditorWindow);
    }

    // A key pressed where the keyboard is on the bar.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* at = bar.keyboard().current();
        ASSERT_NE(at, nullptr) << "the bar has no stop with the keyboard";
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(at, &event);
    }
    std::string current() const
    {
        const QWidget* at = bar.keyboard().current();
        return at != nullptr ? at->objectName().toStdString() : std::string("none");
    }
    // The stops a walk with `key` passes, from where the keyboard is.
    std::vector<std::string> walk(int key, int steps)
    {
        std::vector<std::string> passed;
        for (int i = 0; i < steps; ++i) {
            press(key);
            passed.push_back(current());
        }
        return passed;
    }
};

TEST_F(BarKeyboardTest, TheKeysWalkTheStopsLeftToRightRoundTheEnds)
{
    bar.takeKeyboard();
    EXPECT_EQ(current(), "startButton");
    EXPECT_EQ(bar.focusWidget(), startButton());
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(bar.keepsShown()) << "the bar stays while it has the keyboard";

    const std::vector<std::string> right{"clock", "reminderPanel", "titleLabel", "shutdownButton", "startButton"};
    EXPECT_EQ(walk(Qt::Key_Right, 5), right);
    EXPECT_EQ(walk(Qt::Key_Tab, 5), right);
    const std::vector<std::string> left{"shutdownButton", "titleLabel", "reminderPanel", "clock", "startButton"};
    EXPECT_EQ(walk(Qt::Key_Left, 5), left);
    EXPECT_EQ(walk(Qt::Key_Backtab, 5), left);
    press(Qt::Key_End);
    EXPECT_EQ(current(), "shutdownButton");
    press(Qt::Key_Home);
    EXPECT_EQ(current(), "startButton");
}

TEST_F(BarKeyboardTest, HiddenAndDisabledControlsAreNoStops)
{
    setOption(config::Option::ShowTime, false);
    bar.setShutdownEnabled(false);
    bar.takeKeyboard();
    EXPECT_EQ(walk(Qt::Key_Right, 3), (std::vector<std::string>{"reminderPanel", "titleLabel", "startButton"}));

    // Disabled under the keyboard (Protect 20%, say): the route ends.
    bar.setStartEnabled(false);
    EXPECT_EQ(current(), "none");
}

// The window list has no place on the bar yet in this test: a stand-in part
// shows where its buttons come in the walk.
TEST_F(BarKeyboardTest, APartsStopsComeInItsPlaceOnTheBar)
{
    QToolButton first(bar.findChild<QWidget*>("panel"));
    first.setObjectName("firstWindow");
    QToolButton second(bar.findChild<QWidget*>("panel"));
    second.setObjectName("secondWindow");
    bar.setFocusPart(BarFocusPart::TaskList, [&] {
        return std::vector<BarFocusStop>{{&first, {}, {}}, {&second, {}, {}}};
    });
    bar.takeKeyboard(BarFocusPart::TaskList);
    EXPECT_EQ(current(), "firstWindow");
    EXPECT_EQ(walk(Qt::Key_Right, 3), (std::vector<std::string>{"secondWindow", "reminderPanel", "titleLabel"}));
    EXPECT_EQ(walk(Qt::Key_Left, 4), (std::vector<std::string>{"reminderPanel", "secondWindow", "firstWindow", "clock"}));
}

TEST_F(BarKeyboardTest, EnterAndTheMenuKeyDoTheControlsCommands)
{
    std::vector<std::string> heard;
    QObject::connect(&bar, &Bar::startChosenByKeyboard, [&] { heard.push_back("start"); });
    QObject::connect(&bar, &Bar::shutdownClicked, [&] { heard.push_back("shutdown"); });
    QObject::connect(&bar, &Bar::reminderDoubleClicked, [&] { heard.push_back("reminder"); });
    QObject::connect(&bar, &Bar::titleClicked, [&] { heard.push_back("system information"); });
    QObject::connect(&bar, &Bar::menuKeyPressed, [&](BarFocusPart part) {
        heard.push_back("menu " + std::to_string(static_cast<int>(part)));
    });
    const std::string startMenu = "menu " + std::to_string(static_cast<int>(BarFocusPart::Start));
    const std::string titleMenu = "menu " + std::to_string(static_cast<int>(BarFocusPart::Title));
    const std::string shutdownMenu = "menu " + std::to_string(static_cast<int>(BarFocusPart::Shutdown));
    bar.takeKeyboard();

    press(Qt::Key_Return);
    press(Qt::Key_Space);
    press(Qt::Key_Menu);
    press(Qt::Key_F10, Qt::ShiftModifier);
    press(Qt::Key_F10);  // without Shift, no menu
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "start", startMenu, startMenu}));

    heard.clear();
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    press(Qt::Key_Menu);  // the reminder panel has no menu
    press(Qt::Key_Right);
    press(Qt::Key_Return);  // the title label's command is its menu
    fake.desktop.setKeyDown(platform::Key::Control, true);
    press(Qt::Key_Return);  // with Ctrl held, the system information
    fake.desktop.setKeyDown(platform::Key::Control, false);
    press(Qt::Key_Right);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Menu);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"reminder", titleMenu, "system information", "shutdown", shutdownMenu}));
}

TEST_F(BarKeyboardTest, EscGivesTheKeyboardBackToTheWindowThatHadIt)
{
    bar.takeKeyboard();
    press(Qt::Key_Right);
    press(Qt::Key_Escape);
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(bar.focusWidget(), nullptr);
    EXPECT_EQ(fake.desktop.activated(), std::vector<std::uint64_t>{kEditorWindow});
    EXPECT_EQ(clock()->focusPolicy(), Qt::NoFocus) << "the control is left as it was";

    // Taken while the bar itself had the keyboard, there is nothing to give back.
    fake.desktop.clearRecord();
    fake.desktop.setActiveWindow(static_cast<std::uint64_t>(bar.winId()));
    bar.takeKeyboard();
    press(Qt::Key_Escape);
    EXPECT_TRUE(fake.desktop.activated().empty());
}

TEST_F(BarKeyboardTest, KeysTheRouteDoesNotUseAreLeftToTheControl)
{
    bar.takeKeyboard();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(startButton(), &letter);
    EXPECT_EQ(current(), "startButton");
}

}  // namespace
}  // namespace nuvolar::app::testing
