/*
 * Checks what a screen reader gets from the accessibility interfaces of the bar, of the menus
 * behind its controls and of the drawn column menu. Both fixtures call
 * installAccessibleInterfaces() before their first test; the tests then query a widget's interface
 * and compare its role, name, state, parent, children and screen position with the live widget.
 * Actions go in through the action interface, and their effect is read back as a bar signal, a
 * triggered QAction or a menu's visibility. Events are processed after each action, so the checks
 * see its finished result.
 */
#include "BarFormFixture.h"

#include "app/bar/AccessibleInterfaces.h"
#include "components/menu/ColumnMenu.h"
#include "components/menu/ColumnMenuAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <string>
#include <vector>

#include <memory>

namespace nuvolar::app::testing {
namespace {

// Qt keeps one interface per object in its own cache and owns it, so the tests hold plain pointers
// and delete none of them.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A missing interface reads as an empty name, so a comparison fails with a message where a null
// call would crash the run.
QString name(QAccessibleInterface* node) { return node != nullptr ? node->text(QAccessible::Name) : QString(); }

// The bar as a screen reader reads it: a window, and every control with its
// role and a name without the accelerator's "&".
class BarAccessibility : public BarFormFixture {
protected:
    // Runs before the first fixture of the suite is built. Qt caches an object's interface at the
    // first query, so an installation after that would not change what the object reports.
    static void SetUpTestSuite() { installAccessibleInterfaces(); }
};

TEST_F(BarAccessibility, EveryControlHasARoleAndAName)
{
    components::ColumnMenu startMenu;
    startMenu.addAction(new QAction(QStringLiteral("&Run..."), &startMenu));
    bar.setStartMenu(startMenu);
    // The value has to be set before the tick, which brings the gauge up to date: 37 here is the
    // "37%" expected in the gauge's row.
    setFreeResources(37);
    bar.tick();

    struct Row {
        QWidget* control;
        QAccessible::Role role;
        QString name;
    };
    // The clock's row takes its expected name from the label itself, so the time of day does not
    // matter. That alone would let two empty texts match, which is why emptiness is checked
    // separately below.
    const Row rows[] = {
        {&bar, QAccessible::Window, QStringLiteral("Nuvolar 1.10")},
        {startButton(), QAccessible::ButtonMenu, QStringLiteral("Start")},
        {shutdownButton(), QAccessible::Button, QStringLiteral("Shutdown")},
        {clock(), QAccessible::StaticText, clock()->text().trimmed()},
        {reminderPanel(), QAccessible::StaticText, QStringLiteral("Reminder")},
        {titleLabel(), QAccessible::StaticText, QStringLiteral("Nuvolar 1.10")},
        {gauge(), QAccessible::ProgressBar, QStringLiteral("37%")},
        {progressMeter(), QAccessible::ProgressBar, QStringLiteral("Progress")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        QAccessibleInterface* node = accessible(row.control);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), row.role);
        EXPECT_EQ(name(node), row.name);
        EXPECT_FALSE(name(node).isEmpty());
        EXPECT_FALSE(name(node).contains(QLatin1Char('&')));
    }
    EXPECT_EQ(accessible(gauge())->text(QAccessible::Description), QStringLiteral("Free system resources"));
    EXPECT_FALSE(clock()->text().trimmed().isEmpty());

    // The reminder panel reads its caption once it has one.
    bar.setReminderCaption("Call Anna");
    EXPECT_EQ(name(accessible(reminderPanel())), QStringLiteral("Call Anna"));

    // The Start menu is the Start button's child, and the button its parent.
    QAccessibleInterface* button = accessible(startButton());
    // Only the Start menu has been set here, so the button has one child; with quick menus set as
    // well it has two, as the next test shows.
    ASSERT_EQ(button->childCount(), 1);
    EXPECT_EQ(button->child(0)->object(), &startMenu);
    // startMenu has no parent widget, so this link comes from the accessible interface and not
    // from the QObject tree. The menu was given no name either, yet reads "Start" like its button.
    EXPECT_EQ(accessible(&startMenu)->parent()->object(), startButton());
    EXPECT_EQ(name(accessible(&startMenu)), QStringLiteral("Start"));
}

// The quick menus hang under the controls that open them, and a screen
// reader's "showMenu" opens them as the Menu key does; "press" is a click.
TEST_F(BarAccessibility, TheControlsMenusAreTheirChildrenAndShowMenuOpensThem)
{
    components::ColumnMenu startMenu;
    QMenu startButtonMenu;
    QMenu titleMenu;
    QMenu shutdownMenu;
    startButtonMenu.setAccessibleName("Start button menu");
    bar.setStartMenu(startMenu);
    bar.setControlMenus(startButtonMenu, titleMenu, shutdownMenu);
    // Collects the bar's signals in the order they arrive, so one comparison at the end covers
    // which signals came, how often and in what sequence.
    std::vector<std::string> heard;
    QObject::connect(&bar, &Bar::startClicked, [&] { heard.push_back("start"); });
    QObject::connect(&bar, &Bar::shutdownClicked, [&] { heard.push_back("shutdown"); });
    QObject::connect(&bar, &Bar::menuKeyPressed,
                     [&](BarFocusPart part) { heard.push_back("menu " + std::to_string(static_cast<int>(part))); });

    QAccessibleInterface* start = accessible(startButton());
    // The order of the children is part of the check: the Start menu comes first and the button's
    // quick menu second, and indexOfChild must give back the same positions.
    ASSERT_EQ(start->childCount(), 2);
    EXPECT_EQ(start->child(0)->object(), &startMenu);
    EXPECT_EQ(start->child(1)->object(), &startButtonMenu);
    EXPECT_EQ(start->indexOfChild(start->child(1)), 1);
    QAccessibleInterface* title = accessible(titleLabel());
    // Having a menu and an action must not change what the title is: it stays static text under
    // its own name.
    EXPECT_EQ(title->role(), QAccessible::StaticText);
    EXPECT_EQ(name(title), QStringLiteral("Nuvolar 1.10"));
    ASSERT_EQ(title->childCount(), 1);
    EXPECT_EQ(title->child(0)->object(), &titleMenu);
    QAccessibleInterface* shutdown = accessible(shutdownButton());
    ASSERT_EQ(shutdown->childCount(), 1);

    // An ASSERT inside a lambda leaves only the lambda. If the action is not offered, doAction is
    // skipped and the test goes on, and the list of signals then shows the gap.
    const auto act = [](QAccessibleInterface* node, const QString& action) {
        ASSERT_TRUE(node->actionInterface()->actionNames().contains(action)) << action.toStdString();
        node->actionInterface()->doAction(action);
        QCoreApplication::processEvents();
    };
    act(start, QAccessibleActionInterface::pressAction());
    act(start, QAccessibleActionInterface::showMenuAction());
    act(title, QAccessibleActionInterface::showMenuAction());
    act(shutdown, QAccessibleActionInterface::showMenuAction());
    act(shutdown, QAccessibleActionInterface::pressAction());
    const auto menu = [](BarFocusPart part) { return "menu " + std::to_string(static_cast<int>(part)); };
    // The exact list also shows that showMenu does not count as a click: "start" appears once,
    // from the press, and the shutdown button's click comes after its menu request, as sent.
    EXPECT_EQ(heard, (std::vector<std::string>{"start", menu(BarFocusPart::Start), menu(BarFocusPart::Title),
                                               menu(BarFocusPart::Shutdown), "shutdown"}));
}

TEST(SpokenCaption, DropsTheAcceleratorMarkOnly)
{
    struct Case {
        const char* caption;
        const char* spoken;
    };
    // A doubled "&" stands for one literal "&", and a single one is dropped. In "&&&A" the first
    // two give "&" and the third is the mark before A, leaving "&A". A lone "&" at the end has no
    // letter to mark and is dropped too.
    const Case cases[] = {{"&Run...", "Run..."}, {"Sh&utdown...", "Shutdown..."}, {"Fish && Chips", "Fish & Chips"},
                          {"&&&A", "&A"},        {"Trailing&", "Trailing"},       {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(components::ColumnMenuItemAccessible::spokenCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.spoken))
            << c.caption;
    }
}

// The drawn menu as a screen reader reads it: a menu of items, as Qt's own.
class MenuAccessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installAccessibleInterfaces(); }

    MenuAccessibility()
    {
        // A fixed screen area keeps the menu's placement independent of the display the tests run
        // on.
        menu.setScreenArea([] { return QRect(0, 0, 640, 480); });
        tools = new components::ColumnMenu(&menu);
        probe = new QAction(QStringLiteral("&Probe"), tools);
        tools->addAction(probe);
        // The order of adding sets the child indexes used in the tests: 0 Tools, 1 the separator,
        // 2 Off, 3 Run.
        toolsItem = menu.addSubmenu(QStringLiteral("&Tools"), tools);
        // An ordinary action with the caption "-" is the separator here; setSeparator() is not
        // called, yet the role expected below is Separator with an empty name.
        separator = new QAction(QStringLiteral("-"), &menu);
        menu.addAction(separator);
        off = new QAction(QStringLiteral("&Off"), &menu);
        off->setEnabled(false);
        menu.addAction(off);
        run = new QAction(QStringLiteral("&Run..."), &menu);
        menu.addAction(run);
        QObject::connect(run, &QAction::triggered, [this] { ++runs; });
        QObject::connect(probe, &QAction::triggered, [this] { ++probes; });
    }
    // Closes the active popup again and again until none is left, so a test that ends with a
    // submenu open leaves no popup behind for the next one. This happens before the menu members
    // are destroyed.
    ~MenuAccessibility() override
    {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Does not ask whether the action is offered, because one test sends "press" to a disabled
    // item on purpose.
    static void doAction(QAccessibleInterface* node, const QString& action)
    {
        ASSERT_NE(node->actionInterface(), nullptr);
        node->actionInterface()->doAction(action);
        QCoreApplication::processEvents();
    }

    // Declared before the menu, so it is constructed first and destroyed after the menu is gone.
    WithClassicFonts fonts;
    components::ColumnMenu menu;
    components::ColumnMenu* tools = nullptr;
    QAction* probe = nullptr;
    QAction* toolsItem = nullptr;
    QAction* separator = nullptr;
    QAction* off = nullptr;
    QAction* run = nullptr;
    int runs = 0;
    int probes = 0;
};

TEST_F(MenuAccessibility, ItemsHaveRolesNamesAndStates)
{
    menu.popup(QPoint(10, 400));
    QAccessibleInterface* root = accessible(&menu);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::PopupMenu);
    ASSERT_EQ(root->childCount(), 4);

    struct Row {
        QAccessible::Role role;
        const char* name;
        bool disabled;
        bool hasPopup;
    };
    const Row rows[] = {{QAccessible::MenuItem, "Tools", false, true},
                        {QAccessible::Separator, "", false, false},
                        {QAccessible::MenuItem, "Off", true, false},
                        {QAccessible::MenuItem, "Run...", false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = root->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), rows[i].role);
        EXPECT_EQ(name(item), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(item->state().disabled, rows[i].disabled);
        EXPECT_EQ(item->state().hasPopup, rows[i].hasPopup);
        EXPECT_EQ(item->parent()->object(), &menu);
        EXPECT_EQ(root->indexOfChild(item), i);
        // Asking twice must give the same pointer. The focus checks in the next test compare item
        // interfaces by address and depend on this.
        EXPECT_EQ(item, root->child(i)) << "one interface per item";
        const QRect local = menu.actionGeometry(qobject_cast<QAction*>(item->object()));
        // The interface reports screen coordinates while actionGeometry is relative to the menu,
        // hence the mapping of the top left corner; the size stays as it is.
        EXPECT_EQ(item->rect(), QRect(menu.mapToGlobal(local.topLeft()), local.size()));
        // The separator is left out of the lookup by position; for the other three the centre of
        // the rectangle must lead back to the item.
        if (rows[i].role == QAccessible::MenuItem) {
            EXPECT_EQ(root->childAt(item->rect().center().x(), item->rect().center().y()), item);
        }
    }
    EXPECT_TRUE(root->child(2)->actionInterface()->actionNames().isEmpty()) << "a disabled item does nothing";
    EXPECT_TRUE(root->child(1)->actionInterface()->actionNames().isEmpty()) << "nor does a separator";
}

TEST_F(MenuAccessibility, ASubmenuIsTheChildOfItsItemAndTheFocusFollowsTheHighlight)
{
    menu.popup(QPoint(10, 400));
    QAccessibleInterface* root = accessible(&menu);
    QAccessibleInterface* toolsNode = root->child(0);
    ASSERT_EQ(toolsNode->childCount(), 1);
    QAccessibleInterface* sub = toolsNode->child(0);
    EXPECT_EQ(sub->object(), tools);
    // The parent is the Tools item, not the menu that contains it, so walking up from a submenu
    // passes through the item that opens it.
    EXPECT_EQ(sub->parent(), toolsNode) << "even while it is closed";
    EXPECT_EQ(name(sub), QStringLiteral("Tools"));
    ASSERT_EQ(sub->childCount(), 1);
    EXPECT_EQ(name(sub->child(0)), QStringLiteral("Probe"));
    EXPECT_TRUE(sub->child(0)->state().invisible);

    // Opening the menu highlights nothing, so there is no focus child until an action is made
    // active.
    EXPECT_EQ(root->focusChild(), nullptr);
    menu.setActiveAction(run);
    EXPECT_EQ(root->focusChild(), root->child(3));
    EXPECT_TRUE(root->child(3)->state().focused);
    EXPECT_FALSE(root->child(0)->state().focused);

    // "showMenu" (like "press") on the item opens the submenu, highlighted.
    doAction(toolsNode, QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(menu.openSubmenu(), tools);
    // The same item node that was invisible while the submenu was closed now reports itself
    // visible and focused, without being queried anew from the root.
    EXPECT_FALSE(sub->child(0)->state().invisible);
    EXPECT_TRUE(sub->child(0)->state().focused);
}

TEST_F(MenuAccessibility, PressChoosesTheItemAndClosesTheMenus)
{
    menu.popup(QPoint(10, 400));
    QAccessibleInterface* root = accessible(&menu);
    doAction(root->child(0), QAccessibleActionInterface::pressAction());
    QAccessibleInterface* probeNode = accessible(tools)->child(0);
    // An item without a submenu offers "press" alone; there is nothing for "showMenu" to open.
    EXPECT_EQ(probeNode->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    doAction(probeNode, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(probes, 1);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(tools->isVisible());

    // Choosing Probe closed both menus, so the menu has to be opened again. The press on the
    // disabled item must leave it usable: the press on Run that follows still counts, exactly
    // once.
    menu.popup(QPoint(10, 400));
    doAction(root->child(2), QAccessibleActionInterface::pressAction());  // disabled
    doAction(root->child(3), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace nuvolar::app::testing
