// The notification area on the bar, with a scripted notification area: the
// row of icons, its place in the bar's layout, what the buttons do and
// tell screen readers, the icons' menus and pictures.
#include "BarFormFixture.h"

#include "app/bar/BarHints.h"
#include "app/bar/BarKeyboard.h"
#include "app/tray/TrayArea.h"
#include "app/tray/TrayButton.h"
#include "app/tray/TrayIconPicture.h"
#include "app/tray/TrayMenu.h"
#include "fakes/FakeNotificationArea.h"

#include <QAccessible>
#include <QActionGroup>
#include <QBuffer>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <deque>

namespace nuvolar::app::testing {
namespace {

using fakes::FakeTrayItem;
using platform::TrayItemStatus;
using platform::TrayMenuEntry;

// Opaque colours as 0xAARRGGBB, the layout of QRgb, so a pixel read back can be compared with them
// directly.
constexpr std::uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu, kGreen = 0xff00ff00u;

// One flat colour lets a test tell from a single pixel which picture was drawn.
platform::TrayImage square(int side, std::uint32_t colour)
{
    platform::TrayImage image;
    image.width = side;
    image.height = side;
    image.pixels.assign(static_cast<std::size_t>(side) * side, colour);
    return image;
}

// Leaves the theme name and the folder empty, so what is drawn must come from the one 16-pixel
// picture.
platform::TrayIcon iconOf(std::uint32_t colour) { return platform::TrayIcon{{}, {}, {square(16, colour)}}; }

// The first pixel past the widget; QRect::right() would give one less, and the gaps checked below
// would be off by one.
int rightOf(const QWidget* widget) { return widget->x() + widget->width(); }

// A bar with its notification area, as start-up makes them.
class TrayTest : public BarFormFixture {
protected:
    // setRunning(true) comes last: starting passes on the bar's window and icon size, so the tray
    // has to be in the bar by then. The width callback lays the bar out again whenever the row
    // grows or shrinks, and the menu callback holds the bar shown while a menu opens.
    TrayTest()
    {
        tray = new TrayArea(area);
        bar.setTrayArea(tray);
        tray->setWidthChanged([this] { bar.layOut(); });
        tray->setMenuOpening([this] { bar.holdShown(); });
        tray->setRunning(true);
    }
    // Before the items and the area it shows.
    ~TrayTest() override { delete tray; }

    // Makes an item without announcing it, so that a test can still set its tip or icon before
    // area.add() shows it.
    FakeTrayItem& newItem(std::string title, std::uint32_t colour = kRed)
    {
        FakeTrayItem& item = items.emplace_back();
        item.titleText = std::move(title);
        item.normalIcon = iconOf(colour);
        return item;
    }
    // Announces the item at once, for tests that need only a title and a colour beforehand; later
    // changes go through the returned reference and area.change().
    FakeTrayItem& addItem(std::string title, std::uint32_t colour = kRed)
    {
        FakeTrayItem& item = newItem(std::move(title), colour);
        area.add(item);
        return item;
    }
    // Matches by the item's address, since titles may be empty or alike, and gives null when the
    // item has no button.
    TrayButton* buttonOf(const FakeTrayItem& item) const
    {
        for (TrayButton* button : tray->findChildren<TrayButton*>()) {
            if (&button->item() == &item) return button;
        }
        return nullptr;
    }
    // Left edges in the row's own order, so one comparison covers order, spacing and hidden icons
    // together.
    std::vector<int> shownLefts() const
    {
        std::vector<int> lefts;
        for (TrayButton* button : tray->shownButtons()) lefts.push_back(button->x());
        return lefts;
    }
    // Finds the menu by its object name among the tray's children; null as long as none has been
    // opened.
    TrayMenu* openMenu() const { return tray->findChild<TrayMenu*>(QStringLiteral("trayMenu")); }

    fakes::FakeNotificationArea area;
    // A deque, because adding at its end never moves the elements already there. Tests keep
    // references to items while adding more, and a vector would leave those dangling when it
    // grows.
    std::deque<FakeTrayItem> items;
    TrayArea* tray = nullptr;
};

TEST_F(TrayTest, IconsStandInTheOrderTheyCameOnePixelApartLeftOfTheTitle)
{
    addItem("One");
    addItem("Two");
    addItem("Three");
    // Each icon is 16 pixels wide with 1 pixel after it: 0, then 0 + 17, then 17 + 17 = 34.
    EXPECT_EQ(shownLefts(), (std::vector<int>{0, 17, 34}));
    for (TrayButton* button : tray->shownButtons()) EXPECT_EQ(button->size(), QSize(16, 16));
    // Three icons and the two gaps between them, 50 pixels; no gap follows the last icon.
    EXPECT_EQ(tray->width(), 3 * 16 + 2);
    EXPECT_TRUE(tray->isVisibleTo(&bar));
    EXPECT_EQ(rightOf(tray), titleLabel()->x() - 5);
    EXPECT_EQ(rightOf(reminderPanel()), tray->x() - 6);
    // The row is centred in a height of 27 pixels, and integer division makes (27 - 16) / 2 = 5.
    EXPECT_EQ(tray->y(), (27 - 16) / 2);
}

TEST_F(TrayTest, StartsWithTheBarsWindowAndTheIconSizeOfItsScreen)
{
    // The one start counted here is the setRunning(true) in the fixture's constructor.
    EXPECT_EQ(area.starts, 1);
    EXPECT_EQ(area.window(), static_cast<std::uint64_t>(bar.winId()));
    EXPECT_EQ(area.iconPixels(), 16);
}

TEST_F(TrayTest, PassiveIconsAreHiddenAndTheRowClosesUp)
{
    addItem("One");
    FakeTrayItem& second = addItem("Two");
    addItem("Three");
    second.itemStatus = TrayItemStatus::Passive;
    // Setting the status only alters the fake's data; this call is what announces the change to
    // the tray.
    area.change(second);
    // "Three" moves up from 34 to 17, leaving no hole where the passive icon stood.
    EXPECT_EQ(shownLefts(), (std::vector<int>{0, 17}));
    EXPECT_TRUE(buttonOf(second)->isHidden());
    EXPECT_EQ(rightOf(tray), titleLabel()->x() - 5);

    second.itemStatus = TrayItemStatus::Active;
    area.change(second);
    // "Three" goes back to 34, so an icon that returns takes its old place instead of joining the
    // end of the row.
    EXPECT_EQ(shownLefts(), (std::vector<int>{0, 17, 34}));
    EXPECT_EQ(buttonOf(second)->x(), 17) << "back in its place";
}

// With no icon (or the option off) the bar is laid out as it always was.
TEST_F(TrayTest, AnEmptyRowTakesNoRoom)
{
    // Measured while the area runs but has no icons yet, which makes it the width to come back to.
    const int classicReminderWidth = reminderPanel()->width();
    FakeTrayItem& one = addItem("One");
    FakeTrayItem& two = addItem("Two");
    // Two icons take 2 * 16 + 1 = 33 pixels and the gap to the title another 5, so the reminder
    // panel gives up 38.
    EXPECT_EQ(reminderPanel()->width(), classicReminderWidth - 33 - 5);
    area.remove(one);
    area.remove(two);
    EXPECT_FALSE(tray->isVisibleTo(&bar));
    EXPECT_EQ(reminderPanel()->width(), classicReminderWidth);
    // Without a row between them, the panel keeps from the title the 6 pixels it otherwise keeps
    // from the tray.
    EXPECT_EQ(rightOf(reminderPanel()), titleLabel()->x() - 6);
}

TEST_F(TrayTest, StoppingGivesTheAreaUpAndRemovesEveryIcon)
{
    const int classicReminderWidth = reminderPanel()->width();
    addItem("One");
    addItem("Two");
    tray->setRunning(false);
    EXPECT_FALSE(area.isRunning());
    // findChildren() returns hidden buttons too, so an empty list proves they were deleted and not
    // merely hidden.
    EXPECT_TRUE(tray->findChildren<TrayButton*>().isEmpty());
    EXPECT_FALSE(tray->isVisibleTo(&bar));
    EXPECT_EQ(reminderPanel()->width(), classicReminderWidth);
    tray->setRunning(true);
    // The second start, after the constructor's: running again starts the area anew.
    EXPECT_EQ(area.starts, 2);
}

// An icon that is its program's window lies under its button in the bar's
// window; a hidden one is taken off the screen.
TEST_F(TrayTest, EmbeddedIconsArePlacedUnderTheirButtons)
{
    addItem("One");
    FakeTrayItem& second = addItem("Two");
    // Measured against the bar, not the row, because the embedded window is placed inside the
    // bar's window. The 17 below is the left edge of the second icon.
    const QPoint inBar = buttonOf(second)->mapTo(&bar, QPoint(0, 0));
    EXPECT_EQ(inBar, tray->mapTo(&bar, QPoint(17, 0)));
    // The recorded call holds the window, x, y and the side in pixels, with 64-bit elements so
    // that the window id fits beside the coordinates.
    EXPECT_EQ(second.placed,
              (std::vector<std::int64_t>{static_cast<std::int64_t>(bar.winId()), inBar.x(), inBar.y(), 16}));

    second.itemStatus = TrayItemStatus::Passive;
    area.change(second);
    // A side of 0 is how the item is told to take its window off the screen.
    EXPECT_EQ(second.placed.back(), 0);
}

TEST_F(TrayTest, ButtonsAreAccessiblePushButtonsNamedByTitleOrToolTip)
{
    struct Case {
        std::string title;
        std::string toolTip;
        const char* name;
        const char* shownTip;
    };
    // A title gives the name, and the tool tip is then only shown. Without a title, the first line
    // of the tip becomes the name, so "Network\nWired, connected" is read as "Network". The & of
    // "&Chat" is dropped from the name but kept in the tip.
    const Case cases[] = {
        {"Volume", "", "Volume", "Volume"},
        {"Mail", "3 new messages", "Mail", "3 new messages"},
        {"", "Network\nWired, connected", "Network", "Network\nWired, connected"},
        {"&Chat", "", "Chat", "&Chat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTrayItem& item = newItem(c.title);
        item.toolTipText = c.toolTip;
        area.add(item);
        TrayButton* button = buttonOf(item);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.shownTip));
        // With TabFocus the keyboard can reach the button, but a mouse click does not move the
        // focus to it.
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    }
}

TEST_F(TrayTest, ButtonsTipsShowAboveTheBar)
{
    FakeTrayItem& item = addItem("Volume");
    TrayButton* button = buttonOf(item);
    // A help event made by hand stands in for a resting pointer, so the test need not wait out the
    // tool tip delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(button, &help);
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(bar.hints()->tipWindow()->text(), QStringLiteral("Volume"));
    // Screen y grows downwards: the tip's bottom must not lie below the bar's top edge.
    EXPECT_LE(bar.hints()->tipWindow()->geometry().bottom(), bar.y());
    bar.hints()->hideTip();
}

// Sends the press alone and no release, so whatever a test expects must already happen on the
// press.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
}

// The delta is passed as the angle delta, where 120 is one notch of a common wheel; the empty
// point before it is the pixel delta.
void sendWheel(QWidget* target, QPoint delta)
{
    const QPointF at(4, 4);
    QWheelEvent wheel(at, QPointF(target->mapToGlobal(QPoint(4, 4))), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

// What the mouse, the wheel and the keys do; the positions are the
// pointer's on the screen (the keys use the button's middle).
TEST_F(TrayTest, ClicksWheelAndKeysReachTheProgram)
{
    FakeTrayItem& item = addItem("Volume");
    TrayButton* button = buttonOf(item);
    const QPoint pointer = button->mapToGlobal(QPoint(2, 2));
    // Rectangle centres are in the button's own coordinates, so they are mapped to the screen
    // before they can match what the program is told.
    const QPoint middle = button->mapToGlobal(button->rect().center());
    const auto at = [](const char* what, QPoint p) {
        return std::string(what) + " " + std::to_string(p.x()) + " " + std::to_string(p.y());
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string call;
    };
    // The left click reports the button's middle, just as the keys do, while the middle and right
    // buttons report the pointer's place. The item has no menu here, so asking for one ends in a
    // context call. The wheel passes its delta on with the sign kept, marked v or h for the
    // direction.
    const Case cases[] = {
        {"left click", [&] { click(button); }, at("activate", middle)},
        {"middle click", [&] { click(button, Qt::MiddleButton); }, at("secondary", pointer)},
        {"right click without a menu", [&] { click(button, Qt::RightButton); }, at("context", pointer)},
        {"wheel away", [&] { sendWheel(button, {0, 120}); }, "scroll 120 v"},
        {"wheel sideways", [&] { sendWheel(button, {-120, 0}); }, "scroll -120 h"},
        {"Enter", [&] { sendKey(button, Qt::Key_Return); }, at("activate", middle)},
        {"Shift+F10", [&] { sendKey(button, Qt::Key_F10, Qt::ShiftModifier); }, at("context", middle)},
        {"menu key", [&] { sendKey(button, Qt::Key_Menu); }, at("context", middle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the comparison shows that the action made exactly one call and
        // nothing is left from the case before.
        item.calls.clear();
        c.act();
        EXPECT_EQ(item.calls, std::vector<std::string>{c.call});
    }
}

// On the bar's keyboard route the icons come between the reminder panel and
// the title; Enter and the menu key there do what they do on the icon.
TEST_F(TrayTest, TheKeyboardWalksTheIconsBetweenTheMiddleAndTheTitle)
{
    FakeTrayItem& volume = addItem("Volume");
    FakeTrayItem& network = addItem("Network");
    // The walk below records object names, so both icons need one that tells them apart.
    buttonOf(volume)->setObjectName("volumeIcon");
    buttonOf(network)->setObjectName("networkIcon");
    bar.takeKeyboard(BarFocusPart::Reminder);
    std::vector<std::string> passed;
    // Starting from the reminder panel, the first two steps land on the icons and the third on the
    // title.
    for (int step = 0; step < 3; ++step) {
        sendKey(bar.keyboard().current(), Qt::Key_Right);
        passed.push_back(bar.keyboard().current()->objectName().toStdString());
    }
    EXPECT_EQ(passed, (std::vector<std::string>{"volumeIcon", "networkIcon", "titleLabel"}));

    // Entering at the tray part puts the keyboard on the first icon of the row.
    bar.takeKeyboard(BarFocusPart::Tray);
    ASSERT_EQ(bar.keyboard().current(), buttonOf(volume));
    volume.calls.clear();
    sendKey(bar.keyboard().current(), Qt::Key_Return);
    sendKey(bar.keyboard().current(), Qt::Key_Menu);
    ASSERT_EQ(volume.calls.size(), 2u);
    // Only the kind of call is compared; the positions are covered by the clicks and keys test
    // above.
    EXPECT_TRUE(volume.calls[0].starts_with("activate"));
    EXPECT_TRUE(volume.calls[1].starts_with("context"));
}

// Sets only the id and the label; the other fields keep their defaults, which fullMenu() changes
// line by line.
TrayMenuEntry line(int id, std::string label)
{
    TrayMenuEntry entry;
    entry.id = id;
    entry.label = std::move(label);
    return entry;
}

// The lines hang under a root that has no label and does not appear in the menu itself; only its
// children become lines.
TrayMenuEntry menuOf(std::vector<TrayMenuEntry> lines)
{
    TrayMenuEntry root;
    root.submenu = true;
    root.children = std::move(lines);
    return root;
}

TEST_F(TrayTest, RightClickReadsTheMenuAndOpensItAboveTheIcon)
{
    FakeTrayItem& item = addItem("Volume");
    // Having a menu is what turns the right click into "menu read"; an item without one gets a
    // context call instead.
    item.menu = std::make_unique<TrayMenuEntry>(menuOf({line(1, "&Mute"), line(2, "&Settings")}));
    // Lets go of the bar first, so that keepsShown() below can only be true because opening the
    // menu held it through the callback.
    bar.setKeepShown(false);
    click(buttonOf(item), Qt::RightButton);
    EXPECT_EQ(item.calls, std::vector<std::string>{"menu read"});
    TrayMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_LT(menu->geometry().bottom(), bar.y()) << "above the bar";
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Volume"));
    EXPECT_TRUE(bar.keepsShown()) << "the bar stays under the open menu";
    menu->hide();
}

TEST_F(TrayTest, AnIconThatIsOnlyAMenuOpensItOnALeftClick)
{
    FakeTrayItem& item = addItem("Updates");
    // This flag alone changes what a left click does: the menu is read and no activate call is
    // made.
    item.menuOnly = true;
    item.menu = std::make_unique<TrayMenuEntry>(menuOf({line(1, "&Install")}));
    click(buttonOf(item));
    EXPECT_EQ(item.calls, std::vector<std::string>{"menu read"});
    ASSERT_NE(openMenu(), nullptr);
    openMenu()->hide();
}

// The menu's lines come from the program later; by then its icon may be gone.
TEST_F(TrayTest, AMenuThatComesAfterItsIconLeftOpensNothing)
{
    FakeTrayItem& item = addItem("Volume");
    item.menu = std::make_unique<TrayMenuEntry>(menuOf({line(1, "&Mute")}));
    // Keeps the reply back until answerMenu(), which leaves time to remove the icon between the
    // request and its answer.
    item.holdMenu = true;
    click(buttonOf(item), Qt::RightButton);
    EXPECT_EQ(openMenu(), nullptr) << "not before the lines came";
    area.remove(item);
    // The item lives on in the fixture's deque after area.remove(), so the late reply can still
    // run, and the tray has to drop it.
    item.answerMenu();
    // Searches by type and not by object name, so a menu of any name would be found.
    EXPECT_TRUE(tray->findChildren<QMenu*>().isEmpty());
}

// Encodes the picture in memory, since a menu entry carries its icon as PNG bytes. The buffer
// writes into the byte array and must be opened for writing before the image is saved.
QByteArray pngOf(std::uint32_t colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Holds the kinds of line the two tests below look for, with ids that come back in the recorded
// calls: 1 for "&Open", 8 for "&Sub" and 9 for "Inner". The separator has neither id nor label.
TrayMenuEntry fullMenu()
{
    TrayMenuEntry check = line(2, "&Check");
    check.toggle = TrayMenuEntry::Toggle::CheckMark;
    check.checked = true;
    TrayMenuEntry off = line(3, "Off");
    off.toggle = TrayMenuEntry::Toggle::CheckMark;
    TrayMenuEntry radioA = line(4, "Radio A");
    radioA.toggle = TrayMenuEntry::Toggle::Radio;
    radioA.checked = true;
    TrayMenuEntry radioB = line(5, "Radio B");
    radioB.toggle = TrayMenuEntry::Toggle::Radio;
    TrayMenuEntry greyed = line(6, "Greyed");
    greyed.enabled = false;
    TrayMenuEntry hidden = line(7, "Hidden");
    hidden.visible = false;
    TrayMenuEntry sub = line(8, "&Sub");
    sub.submenu = true;
    sub.children = {line(9, "Inner")};
    TrayMenuEntry picture = line(10, "Picture");
    const QByteArray png = pngOf(kGreen);
    picture.iconPng.assign(png.begin(), png.end());
    TrayMenuEntry separator;
    separator.separator = true;
    return menuOf({line(1, "&Open"), separator, check, off, radioA, radioB, greyed, hidden, sub, picture});
}

// Compares the text with its & included and looks only at the menu's own lines, so a line of a
// submenu needs that submenu passed in. Gives null when nothing matches.
QAction* actionNamed(const QMenu& menu, const char* text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == QLatin1String(text)) return action;
    }
    return nullptr;
}

TEST(TrayMenuTest, ShowsTheProgramsLinesAsItGaveThem)
{
    FakeTrayItem item;
    TrayMenu menu(fullMenu(), item);
    QStringList texts;
    for (QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // "Hidden" is missing from the list while "Greyed" stays: an invisible line is left out, a
    // disabled one is still shown.
    EXPECT_EQ(texts, (QStringList{"&Open", "-", "&Check", "Off", "Radio A", "Radio B", "Greyed", "&Sub", "Picture"}));

    EXPECT_TRUE(actionNamed(menu, "&Check")->isCheckable());
    EXPECT_TRUE(actionNamed(menu, "&Check")->isChecked());
    EXPECT_FALSE(actionNamed(menu, "Off")->isChecked());
    EXPECT_FALSE(actionNamed(menu, "&Open")->isCheckable());
    // Neighbouring radio lines share one exclusive group, so checking one clears the other. Check
    // marks stay outside it, or choosing a radio line could clear them.
    QActionGroup* radios = actionNamed(menu, "Radio A")->actionGroup();
    ASSERT_NE(radios, nullptr);
    EXPECT_TRUE(radios->isExclusive());
    EXPECT_EQ(actionNamed(menu, "Radio B")->actionGroup(), radios);
    EXPECT_EQ(actionNamed(menu, "&Check")->actionGroup(), nullptr);
    EXPECT_TRUE(actionNamed(menu, "Radio A")->isChecked());
    EXPECT_FALSE(actionNamed(menu, "Greyed")->isEnabled());
    ASSERT_NE(actionNamed(menu, "&Sub")->menu(), nullptr);
    EXPECT_EQ(actionNamed(menu, "&Sub")->menu()->actions().size(), 1);
    EXPECT_FALSE(actionNamed(menu, "Picture")->icon().isNull());
    EXPECT_TRUE(actionNamed(menu, "&Open")->icon().isNull());
}

TEST(TrayMenuTest, ChosenLinesAndOpenedSubmenusGoBackToTheProgram)
{
    FakeTrayItem item;
    TrayMenu menu(fullMenu(), item);
    actionNamed(menu, "&Open")->trigger();
    QMenu* sub = actionNamed(menu, "&Sub")->menu();
    // QMenu emits this just before it shows; emitting it by hand reports the opening without
    // putting a window on the screen.
    emit sub->aboutToShow();
    actionNamed(*sub, "Inner")->trigger();
    EXPECT_EQ(item.calls, (std::vector<std::string>{"chose 1", "opened 8", "chose 9"}));
}

// grab() paints the widget into a picture, so the pixel is what the button draws, whatever windows
// lie over it.
QRgb pixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at); }

TEST_F(TrayTest, AttentionShowsItsIconFramedInTheHighlightColour)
{
    FakeTrayItem& item = addItem("Chat", kRed);
    item.attentionIcon = iconOf(kBlue);
    TrayButton* button = buttonOf(item);
    // Taken from the button's own palette, so the test holds under any colour scheme.
    const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(pixelOf(button, {8, 8}), kRed);
    EXPECT_NE(pixelOf(button, {0, 0}), highlight);

    item.itemStatus = TrayItemStatus::NeedsAttention;
    area.change(item);
    EXPECT_EQ(pixelOf(button, {8, 8}), kBlue);
    // Two opposite corners of the 16-pixel button stand for the frame, and the middle pixel for
    // the picture inside it.
    EXPECT_EQ(pixelOf(button, {0, 0}), highlight);
    EXPECT_EQ(pixelOf(button, {15, 15}), highlight);

    item.itemStatus = TrayItemStatus::Active;
    area.change(item);
    EXPECT_EQ(pixelOf(button, {8, 8}), kRed);
    EXPECT_NE(pixelOf(button, {0, 0}), highlight);
}

// Gives 0 for an evenly filled widget, so any count above that means something was drawn on the
// background.
int pixelsUnlikeTheCorner(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int unlike = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) unlike += image.pixel(x, y) != image.pixel(0, 0) ? 1 : 0;
    }
    return unlike;
}

// A name the icon theme lacks still shows something to click: the
// program's initial in a box. A window icon whose picture has not come yet
// shows nothing (its own picture follows at once).
TEST_F(TrayTest, AnIconTheThemeLacksShowsItsProgramsInitial)
{
    FakeTrayItem& named = newItem("Wifi");
    // Only a name is given, with no folder and no pictures, which leaves nothing to draw but the
    // initial.
    named.normalIcon = platform::TrayIcon{"no-such-icon-anywhere", {}, {}};
    area.add(named);
    EXPECT_GT(pixelsUnlikeTheCorner(buttonOf(named)), 0);
    FakeTrayItem& window = newItem("Window");
    window.normalIcon = platform::TrayIcon{};
    area.add(window);
    EXPECT_EQ(pixelsUnlikeTheCorner(buttonOf(window)), 0);
}

TEST(TrayIconPictureTest, TakesTheNearestSizeAndScalesIt)
{
    struct Case {
        int wanted;
        std::uint32_t colour;
    };
    // 8 px red, 22 px green, 48 px blue.
    const platform::TrayIcon icon{{}, {}, {square(8, kRed), square(22, kGreen), square(48, kBlue)}};
    // The smallest picture at least as large as wanted is taken, so 16 uses the 22-pixel one and
    // 32 the 48-pixel one, although 22 lies closer to 32. For 64 none is large enough, and the
    // largest is scaled up.
    const Case cases[] = {{16, kGreen}, {22, kGreen}, {32, kBlue}, {64, kBlue}, {6, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const QPixmap picture = TrayIconPicture::draw(icon, c.wanted, 1.0);
        EXPECT_EQ(picture.size(), QSize(c.wanted, c.wanted));
        EXPECT_EQ(picture.toImage().pixel(c.wanted / 2, c.wanted / 2), c.colour);
    }
    // On scale 2 the size looked for is 16 * 2 = 32 device pixels, so the blue 48-pixel picture is
    // used and not the green one that 16 gets on scale 1.
    const QPixmap doubled = TrayIconPicture::draw(icon, 16, 2.0);
    EXPECT_EQ(doubled.size(), QSize(32, 32)) << "device pixels on a screen of scale 2";
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    EXPECT_EQ(doubled.toImage().pixel(16, 16), kBlue);
}

TEST(TrayIconPictureTest, NamesAreLookedUpInTheProgramsFolderBeforeThePictures)
{
    // Plays the part of the program's own icon folder; it is deleted with its contents when the
    // test ends.
    QTemporaryDir folder;
    QImage file(16, 16, QImage::Format_ARGB32);
    file.fill(kGreen);
    ASSERT_TRUE(file.save(folder.filePath(QStringLiteral("probe-status.png"))));
    // The file is green and the picture red, so the colour drawn tells which of the two sources
    // was used.
    platform::TrayIcon icon{"probe-status", folder.path().toStdString(), {square(16, kRed)}};
    EXPECT_EQ(TrayIconPicture::draw(icon, 16, 1.0).toImage().pixel(8, 8), kGreen);
    icon.themeName = "no-such-icon-anywhere";
    EXPECT_EQ(TrayIconPicture::draw(icon, 16, 1.0).toImage().pixel(8, 8), kRed) << "no such name: the picture";
    // With neither name nor picture the result is a null pixmap, which a caller can tell from a
    // drawn one.
    EXPECT_TRUE(TrayIconPicture::draw(platform::TrayIcon{}, 16, 1.0).isNull());
}

// X's ARGB windows hold premultiplied colours: half-transparent red is
// 0x80800000 there, and shows as red at half strength, not dark red.
TEST(TrayIconPictureTest, PremultipliedPicturesKeepTheirColours)
{
    platform::TrayImage image = square(2, 0x80800000u);
    image.premultiplied = true;
    const QColor converted = TrayIconPicture::imageOf(image).pixelColor(0, 0);
    EXPECT_EQ(converted.alpha(), 0x80);
    // Dividing by the alpha restores the colour: 0x80 * 255 / 0x80 = 255. The tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(converted.red(), 0xff, 1);
    image.premultiplied = false;
    // The same bits, now taken as plain colours, keep their red of 0x80, so the flag alone decides
    // the conversion.
    EXPECT_NEAR(TrayIconPicture::imageOf(image).pixelColor(0, 0).red(), 0x80, 1);
}

}  // namespace
}  // namespace nuvolar::app::testing
