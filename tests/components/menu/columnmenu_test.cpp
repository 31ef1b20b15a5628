/*
 * Drives ColumnMenu through real popups and checks its layout, keyboard and pointer handling,
 * submenus and ways of closing. The tests fill the fixture's menu, open it, send synthetic events
 * to whichever popup Qt reports as active, and then read the menu's geometry, highlight and
 * visibility. Because the events follow the active popup, opening a submenu redirects the next key
 * to it without the test naming it. Positions are measured against the fixture's own screen
 * rectangle, not the real display. Popups are global to the application, so the fixture closes any
 * that are still open before the next test.
 */
#include "components/look/ClassicStyle.h"
#include "components/menu/ColumnMenu.h"

#include "support/QtTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include <memory>
#include <vector>

namespace nuvolar::components {
namespace {

// Delivers the key to the popup that is active at this moment, so once a submenu has opened the
// next call reaches the submenu. sendEvent() is synchronous: effects that need no timer can be
// checked on the following line. The ASSERT returns from this helper alone, so the calling test
// carries on with the failure recorded.
void press(int key, const QString& text = {})
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu is open";
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(popup, &down);
}

// Maps the global point into the active popup even when it lies over another menu. With a submenu
// open, a move over the outer menu therefore arrives at the submenu with coordinates outside its
// rectangle, which is also how Qt delivers the pointer while popups are open.
void moveTo(const QPoint& global)
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu is open";
    QMouseEvent move(QEvent::MouseMove, popup->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
}

class ColumnMenuTest : public ::testing::Test {
protected:
    // QApplication takes ownership of the style, so nothing here deletes it. Once per suite is
    // enough, as the style applies to the whole application.
    static void SetUpTestSuite() { QApplication::setStyle(new ClassicStyle); }

    ColumnMenuTest()
    {
        menu = std::make_unique<ColumnMenu>();
        // The lambda reads screen at the time of each call, so a test can shrink the rectangle
        // after construction, before popup().
        menu->setScreenArea([this] { return screen; });
    }

    ~ColumnMenuTest() override
    {
        // Closing the innermost popup makes the one beneath it active, so this goes on until none
        // is left. Each close() has to take its popup off the screen, or the loop would not end.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    QAction* add(const QString& caption)
    {
        // The menu is the action's parent: the raw pointers that tests keep are valid until menu
        // is destroyed or replaced.
        auto* item = new QAction(caption, menu.get());
        menu->addAction(item);
        return item;
    }

    // QRect counts its last pixel as inside, so right() is 639 and bottom() is 479 here.
    QRect screen{0, 0, 640, 480};
    // Declared after screen and so destroyed before it, which keeps the lambda's rectangle alive
    // for as long as the menu.
    std::unique_ptr<ColumnMenu> menu;
};

// Checks the two columns from both sides: the geometry the menu reports and the pixels it paints.
TEST_F(ColumnMenuTest, ABreakStartsAColumnWithABarLineDrawnBeforeIt)
{
    QAction* one = add("One");
    QAction* two = add("Two");
    QAction* three = add("Three, a longer one");
    menu->setColumnBreak(three, true);
    menu->popup({10, 10});

    ASSERT_EQ(menu->columnCount(), 2);
    EXPECT_EQ(menu->actionGeometry(three).top(), menu->actionGeometry(one).top());
    // bottom() is the last row inside the rectangle, so a neighbour that touches it starts at
    // bottom() + 1.
    EXPECT_EQ(menu->actionGeometry(two).top(), menu->actionGeometry(one).bottom() + 1);
    EXPECT_EQ(menu->actionGeometry(one).width(), menu->actionGeometry(two).width())
        << "a column is as wide as its widest";
    ASSERT_EQ(menu->barLines().size(), 1u);
    // The x of the dark stripe; the light one is at bar + 1.
    const int bar = menu->barLines()[0];
    EXPECT_GT(bar, menu->actionGeometry(one).right());
    EXPECT_LT(bar, menu->actionGeometry(three).left());

    // The line is on the screen: a dark and a light stripe down the gap.
    const QImage shot = menu->grab().toImage();
    // The middle row of "Two", read at an x in the gap between the columns, so no caption can
    // cover the stripes.
    const int y = menu->actionGeometry(two).center().y();
    const QRgb dark = menu->palette().color(QPalette::Dark).rgb();
    const QRgb light = menu->palette().color(QPalette::Light).rgb();
    EXPECT_EQ(shot.pixel(bar, y), dark);
    EXPECT_EQ(shot.pixel(bar + 1, y), light);
    // The pixels on either side must differ, which fixes each stripe at a width of one pixel.
    EXPECT_NE(shot.pixel(bar - 1, y), dark);
    EXPECT_NE(shot.pixel(bar + 2, y), light);

    // The break is removed while the menu is open, and the layout has to follow without another
    // popup().
    menu->setColumnBreak(three, false);
    EXPECT_EQ(menu->columnCount(), 1);
    EXPECT_TRUE(menu->barLines().empty());
}

// The layout is asked for without ever opening the menu. A break on the first item has no column
// before it to end, and one on a hidden item is not passed on to the next visible item.
TEST_F(ColumnMenuTest, ABreakOnAHiddenItemOrOnTheFirstItemMakesNoColumn)
{
    QAction* first = add("First");
    QAction* hidden = add("Hidden");
    add("Last");
    hidden->setVisible(false);
    menu->setColumnBreak(first, true);
    menu->setColumnBreak(hidden, true);
    EXPECT_EQ(menu->columnCount(), 1);
}

TEST_F(ColumnMenuTest, AColumnThatWouldLeaveTheScreenGoesOnInTheNext)
{
    // Too low for twenty items in one column, so the menu has to wrap although no break is set.
    screen = QRect(0, 0, 640, 200);
    std::vector<QAction*> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(add(QString("Item %1").arg(i)));
    }
    menu->popup({0, 0});
    EXPECT_GE(menu->columnCount(), 2);
    EXPECT_LE(menu->geometry().height(), 200);
    // Wrapping must not cut an item off: each rectangle has to lie wholly within the menu's own.
    for (QAction* item : items) {
        EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(item))) << item->text().toStdString();
    }
}

TEST_F(ColumnMenuTest, APopupThatDoesNotFitBelowOpensAboveThePoint)
{
    for (int i = 0; i < 5; ++i) {
        add(QString("Item %1").arg(i));
    }
    // From (630, 470) only 10 pixels are left to the right and to the bottom. The menu has to end
    // in row 469, just above the point, and move left until its last column is 639.
    menu->popup({630, 470});
    const QRect shown = menu->geometry();
    EXPECT_EQ(shown.bottom() + 1, 470);
    EXPECT_EQ(shown.right(), 639) << "kept on the screen";

    menu->close();
    // With room below, the same menu opens exactly at the point, so nothing of the earlier shift
    // is kept.
    menu->popup({20, 30});
    EXPECT_EQ(menu->geometry().topLeft(), QPoint(20, 30));
}

// The caption "-" alone makes the separator. Down goes One, Two and round to One; Up from One goes
// round to Two.
TEST_F(ColumnMenuTest, ADashIsASeparatorThatTheKeysStepOver)
{
    QAction* one = add("&One");
    QAction* line = add("-");
    QAction* two = add("&Two");
    menu->popup({0, 0});
    EXPECT_LT(menu->actionGeometry(line).height(), menu->actionGeometry(one).height());
    press(Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), one);
    press(Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), two);
    press(Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), one) << "the keys wrap around";
    press(Qt::Key_Up);
    EXPECT_EQ(menu->activeAction(), two);
}

// The marked letters are a, p, p and a in the order of adding, so A alternates between Apple and
// Avocado, and P between the other two. A shared letter only moves the highlight, in either case
// of the letter.
TEST_F(ColumnMenuTest, AnAcceleratorSharedByItemsMovesBetweenThem)
{
    QAction* apple = add("&Apple");
    QAction* ampersand = add("Salt && &Pepper");
    QAction* apricot = add("A&pricot");
    QAction* avocado = add("&Avocado");
    int chosen = 0;
    QObject::connect(ampersand, &QAction::triggered, [&] { ++chosen; });
    menu->popup({0, 0});

    press(Qt::Key_A, "a");
    EXPECT_EQ(menu->activeAction(), apple);
    press(Qt::Key_A, "A");
    EXPECT_EQ(menu->activeAction(), avocado);
    press(Qt::Key_A, "a");
    EXPECT_EQ(menu->activeAction(), apple);
    EXPECT_TRUE(menu->isVisible()) << "nothing is chosen while the letter is shared";

    // The highlight is on Apple, which has no p, so the first item with p is taken.
    press(Qt::Key_P, "p");
    EXPECT_EQ(menu->activeAction(), ampersand) << "\"&&\" is a plain ampersand";
    press(Qt::Key_P, "p");
    EXPECT_EQ(menu->activeAction(), apricot);
    EXPECT_EQ(chosen, 0);
    // The S of "Salt" is not marked, so it is no accelerator.
    press(Qt::Key_S, "s");
    EXPECT_TRUE(menu->isVisible()) << "a letter no item has changes nothing";
}

TEST_F(ColumnMenuTest, AGreyedItemIsNeverChosen)
{
    QAction* greyed = add("&Greyed");
    greyed->setEnabled(false);
    int chosen = 0;
    QObject::connect(greyed, &QAction::triggered, [&] { ++chosen; });
    menu->popup({0, 0});
    // G belongs to this item alone, which would choose an enabled item at once.
    press(Qt::Key_G, "g");
    // The second way in: highlight the item by a call and press Return on it.
    menu->setActiveAction(greyed);
    press(Qt::Key_Return);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ColumnMenuTest, RestingOnASubmenuItemOpensItAndMovingOnClosesIt)
{
    auto* sub = new ColumnMenu(menu.get());
    auto* inner = new QAction("Inner", sub);
    sub->addAction(inner);
    QAction* opener = menu->addSubmenu("&Sub", sub);
    QAction* other = add("Other");
    menu->popup({0, 0});

    moveTo(menu->mapToGlobal(menu->actionGeometry(opener).center()));
    // Resting works through a timer, so the event loop has to run. The wait ends after five
    // seconds, and a submenu that never opens fails the ASSERT instead of hanging the test.
    QElapsedTimer waited;
    waited.start();
    while (!sub->isVisible() && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->parentMenu(), menu.get());
    EXPECT_EQ(menu->openSubmenu(), sub);

    // The pointer crosses "Other" on its way into the submenu: it stays open.
    moveTo(menu->mapToGlobal(menu->actionGeometry(other).center()));
    // No event loop runs between the two moves, so a timer started by the first cannot fire before
    // the pointer is in the submenu. The highlight then has to be back on the opener.
    moveTo(sub->mapToGlobal(sub->actionGeometry(inner).center()));
    EXPECT_EQ(menu->activeAction(), opener);
    EXPECT_EQ(sub->activeAction(), inner);

    // Resting on "Other" closes it.
    moveTo(menu->mapToGlobal(menu->actionGeometry(other).center()));
    waited.restart();
    while (sub->isVisible() && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(menu->activeAction(), other);
    EXPECT_TRUE(menu->isVisible());
}

// The chosen action belongs to the submenu, yet both menus report it. Comparing with one-element
// vectors also rules out a second emission.
TEST_F(ColumnMenuTest, ChoosingEmitsTriggeredFromEveryMenuOnTheWay)
{
    auto* sub = new ColumnMenu(menu.get());
    auto* inner = new QAction("&Inner", sub);
    sub->addAction(inner);
    menu->addSubmenu("&Sub", sub);
    std::vector<QAction*> fromTop;
    std::vector<QAction*> fromSub;
    // The lambdas refer to locals that are gone when the fixture is torn down, so no action may
    // trigger after the test body.
    QObject::connect(menu.get(), &ColumnMenu::triggered, [&](QAction* item) { fromTop.push_back(item); });
    QObject::connect(sub, &ColumnMenu::triggered, [&](QAction* item) { fromSub.push_back(item); });
    menu->popup({0, 0});
    press(Qt::Key_S, "s");
    ASSERT_TRUE(sub->isVisible());
    press(Qt::Key_I, "i");
    EXPECT_EQ(fromSub, std::vector<QAction*>{inner});
    EXPECT_EQ(fromTop, std::vector<QAction*>{inner});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(sub->isVisible());
}

// An item that starts at once: the open menus go to the immediate hide,
// innermost first, before its command runs, and close the Qt way after it.
// Any other item, and every item without an immediate hide, closes them
// first.
TEST_F(ColumnMenuTest, AnItemThatStartsAtOnceHasItsMenusHiddenBeforeItsCommandAndClosedAfter)
{
    // The first two flags set the menu up, the last two are the outcome. The immediate hide is
    // expected just where both of the first are true.
    struct Row {
        const char* item;
        bool startsAtOnce;
        bool immediateHide;
        bool hiddenAtOnce;  // the menus went to the immediate hide
        bool openDuringCommand;
    };
    const Row rows[] = {
        {"starts at once", true, true, true, true},
        {"an ordinary item", false, true, false, false},
        {"starts at once, no immediate hide", true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // Replacing the menu also destroys the previous row's submenu, action and connections,
        // which refer to that row's locals.
        menu = std::make_unique<ColumnMenu>();
        menu->setScreenArea([this] { return screen; });
        auto* sub = new ColumnMenu(menu.get());
        auto* inner = new QAction("&Inner", sub);
        sub->addAction(inner);
        menu->addSubmenu("&Sub", sub);
        // The flag goes on the submenu that holds the item, while the hide function below is given
        // to the outermost menu alone.
        sub->setStartsAtOnce(inner, row.startsAtOnce);
        std::vector<std::uint64_t> hidden;
        // Records the window ids and hides nothing, so isVisible() can still be true while the
        // command runs.
        if (row.immediateHide) menu->setImmediateHide([&](const std::vector<std::uint64_t>& ids) { hidden = ids; });
        std::vector<std::uint64_t> hiddenWhenRun;
        bool openWhenRun = false;
        QObject::connect(inner, &QAction::triggered, [&] {
            // Copied at the moment the command runs: looking at hidden afterwards could not tell
            // whether the hide came before or after it.
            hiddenWhenRun = hidden;
            openWhenRun = menu->isVisible() && sub->isVisible();
        });
        std::vector<QAction*> triggered;
        QObject::connect(menu.get(), &ColumnMenu::triggered, [&](QAction* item) { triggered.push_back(item); });

        menu->popup({0, 0});
        press(Qt::Key_S, "s");
        ASSERT_TRUE(sub->isVisible());
        press(Qt::Key_I, "i");

        const std::vector<std::uint64_t> both{sub->winId(), menu->winId()};
        EXPECT_EQ(hiddenWhenRun, row.hiddenAtOnce ? both : std::vector<std::uint64_t>{});
        EXPECT_EQ(openWhenRun, row.openDuringCommand);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(sub->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(triggered, std::vector<QAction*>{inner});
    }
}

// Where the opener listens, Tab (from a submenu too) and Right with nowhere
// to go close the menus and hand the keyboard back; a letter no item has
// closes them and is handed on, while an accelerator still chooses.
TEST_F(ColumnMenuTest, KeysThatLeaveTheMenusHandTheKeyboardToTheOpener)
{
    auto* sub = new ColumnMenu(menu.get());
    sub->addAction(new QAction("&Inner", sub));
    menu->addSubmenu("&Sub", sub);
    int chosen = 0;
    QObject::connect(add("&Run..."), &QAction::triggered, [&] { ++chosen; });
    std::vector<QString> handed;
    // Being connected is what makes the menu give these keys up; without a listener the same keys
    // leave it open.
    QObject::connect(menu.get(), &ColumnMenu::keyboardLeft, [&] { handed.push_back("left"); });
    QObject::connect(menu.get(), &ColumnMenu::typedAhead, [&](const QString& text) { handed.push_back(text); });

    // Each case starts from a freshly opened menu. In handed, "left" stands for keyboardLeft, and
    // any other entry is the text that typedAhead passed.
    const struct {
        const char* name;
        std::function<void()> keys;
        std::vector<QString> handed;
    } cases[]{
        {"Tab", [] { press(Qt::Key_Tab, "\t"); }, {"left"}},
        {"Shift+Tab", [] { press(Qt::Key_Backtab); }, {"left"}},
        {"Tab in an open submenu", [] { press(Qt::Key_S, "s"); press(Qt::Key_Tab, "\t"); }, {"left"}},
        {"Right on an item without a submenu", [] { press(Qt::Key_Up); press(Qt::Key_Right); }, {"left"}},
        {"a letter no item has", [] { press(Qt::Key_X, "x"); }, {"x"}},
        {"a digit", [] { press(Qt::Key_7, "7"); }, {"7"}},
        {"a letter in the submenu that only the outer menu has", [] { press(Qt::Key_S, "s"); press(Qt::Key_R, "r"); }, {"r"}},
    };
    // Up on a fresh menu highlights the last item, "&Run...", so the Right after it has no submenu
    // to open and no further column. R typed in the open submenu is not looked up in the outer
    // menu: it is handed on as text, and chosen stays 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        menu->popup({0, 0});
        c.keys();
        EXPECT_EQ(handed, c.handed);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(sub->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(chosen, 0);

    handed.clear();
    menu->popup({0, 0});
    press(Qt::Key_R, "r");
    EXPECT_EQ(chosen, 1) << "an accelerator still chooses its item";
    menu->popup({0, 0});
    press(Qt::Key_Right);  // nothing highlighted: nothing to do
    EXPECT_TRUE(menu->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Right);  // opens "&Sub"
    EXPECT_TRUE(sub->isVisible());
    // Space gives text too, but it is an activating key and so is not typed ahead.
    press(Qt::Key_Space, " ");
    EXPECT_TRUE(handed.empty()) << "Right into a submenu and Space are the menu's own";
}

// The search that a typed letter starts gets that letter and those typed
// after it, which came to the menu (holding the keyboard) while the
// search's window came up; the menus close once that window has the keys.
// A window that takes no typed text (a password question) gets none.
TEST_F(ColumnMenuTest, TheKeysTypedAheadGoToTheWindowTheSearchOpens)
{
    add("&One");
    // Runs one whole search and returns what arrived in the field. The listener runs the window's
    // exec() inside the signal, so press() below returns only after the window has closed.
    const auto search = [this](bool takesText) {
        QString typed;
        QDialog window;
        auto* field = new QLineEdit(&window);
        window.setProperty(TypedKeys::kTakesTypedText, takesText);
        // The window is the connection's context object: the connection ends with it, so the
        // second search is not heard by the first one's lambda as well.
        QObject::connect(menu.get(), &ColumnMenu::typedAhead, &window, [&] {
            // More keys on their way to the menu while the window comes up.
            for (const char* letter : {"a", "l", "c"}) {
                // postEvent() takes ownership, so the event has to be on the heap. All three have
                // the code Key_A and differ in their text, which is what must arrive.
                QCoreApplication::postEvent(menu.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                                       QString::fromLatin1(letter)));
            }
            QObject::connect(field, &QLineEdit::textChanged, &window, [&] {
                // "c" from press() and the posted "a", "l", "c" make the four characters of
                // "calc".
                if (field->text().size() == 4) window.accept();
            });
            // A window that takes no text never gets to four characters, so the menu's hiding is
            // its cue to close. The zero timer puts the reject off until control is back in the
            // event loop.
            QObject::connect(menu.get(), &ColumnMenu::aboutToHide, &window, [&] {
                if (!takesText) QTimer::singleShot(0, &window, &QDialog::reject);
            });
            // Should the keys never come, the test fails rather than hangs.
            QTimer::singleShot(5000, &window, &QDialog::reject);
            EXPECT_TRUE(menu->isVisible()) << "the menu lets the keyboard go before the window has it";
            window.exec();
        });
        menu->popup({0, 0});
        // The only accelerator is o, so this letter starts the search.
        press(Qt::Key_C, "c");
        typed = field->text();
        return typed;
    };
    EXPECT_EQ(search(true), QStringLiteral("calc"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(search(false), QString()) << "a window that takes no typed text got some";
    EXPECT_FALSE(menu->isVisible());
}

// A menu nobody listens to keeps a stray letter and Tab to itself.
TEST_F(ColumnMenuTest, WithoutAListenerTheMenuKeepsItsKeys)
{
    add("&One");
    menu->popup({0, 0});
    press(Qt::Key_X, "x");
    press(Qt::Key_Tab, "\t");
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ColumnMenuTest, ASubmenuWithoutRoomOnTheRightOpensOnTheLeft)
{
    auto* sub = new ColumnMenu(menu.get());
    sub->addAction(new QAction("A rather wide submenu item", sub));
    QAction* opener = menu->addSubmenu("&Sub", sub);
    // From x = 560 there are 80 pixels to the edge for the menu and the submenu together.
    menu->popup({560, 100});
    menu->setActiveAction(opener);
    press(Qt::Key_Right);
    ASSERT_TRUE(sub->isVisible());
    EXPECT_LT(sub->geometry().left(), menu->geometry().left());
    EXPECT_LE(sub->geometry().right(), 639);
}

// However the menus close, they keep their native windows: the next opening
// shows the same ones again instead of making new ones.
TEST_F(ColumnMenuTest, MenusKeepTheirNativeWindowsHoweverTheyClose)
{
    // One way to close the menus, run while both are open.
    struct Closing {
        const char* how;
        std::function<void(ColumnMenu& menu, ColumnMenu& sub)> close;
    };
    const std::vector<Closing> closings = {
        {"Esc in each",
         [](ColumnMenu&, ColumnMenu&) {
             // Each Esc closes one level: the first goes to the submenu, the second to the outer
             // menu, which is the active popup by then.
             press(Qt::Key_Escape);
             press(Qt::Key_Escape);
         }},
        {"an item chosen", [](ColumnMenu&, ColumnMenu&) { press(Qt::Key_I, "i"); }},
        {"closeMenus()", [](ColumnMenu& top, ColumnMenu&) { top.closeMenus(); }},
        {"a click outside",
         [](ColumnMenu&, ColumnMenu& sub) {
             // The point is away from the menus, which open at the origin, and the press goes to
             // the submenu as the active popup. That one press has to close both.
             QMouseEvent click(QEvent::MouseButtonPress, sub.mapFromGlobal(QPoint(630, 470)), QPoint(630, 470),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&sub, &click);
         }},
        {"QWidget::close() on each",
         [](ColumnMenu& top, ColumnMenu& sub) {
             // close() returns false because the close is refused, and yet the submenu must no
             // longer be visible.
             EXPECT_FALSE(sub.close()) << "the menu hides instead";
             top.close();
         }},
    };
    auto* sub = new ColumnMenu(menu.get());
    sub->addAction(new QAction("&Inner", sub));
    menu->addSubmenu("&Sub", sub);
    int hidden = 0;
    QObject::connect(menu.get(), &ColumnMenu::aboutToHide, [&hidden] { ++hidden; });
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.how);
        menu->popup({0, 0});
        press(Qt::Key_S, "s");
        ASSERT_TRUE(sub->isVisible());
        // Unlike winId(), internalWinId() does not create a missing window, so one that was lost
        // shows up as a different id below.
        const WId menuWindow = menu->internalWinId();
        const WId subWindow = sub->internalWinId();
        // hidden counts on through all the closings, so the check is for a rise of exactly one.
        const int hiddenBefore = hidden;

        closing.close(*menu, *sub);
        EXPECT_FALSE(sub->isVisible());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(hidden, hiddenBefore + 1);
        // handle() is the platform's window behind the QWindow and is null once that has been
        // destroyed.
        EXPECT_NE(menu->windowHandle()->handle(), nullptr);
        EXPECT_NE(sub->windowHandle()->handle(), nullptr);

        menu->popup({0, 0});
        press(Qt::Key_S, "s");
        EXPECT_TRUE(sub->isVisible()) << "the menus open again";
        EXPECT_EQ(menu->internalWinId(), menuWindow);
        EXPECT_EQ(sub->internalWinId(), subWindow);
        // Leaves both menus closed for the next way in the list.
        menu->closeMenus();
    }
}

}  // namespace
}  // namespace nuvolar::components
