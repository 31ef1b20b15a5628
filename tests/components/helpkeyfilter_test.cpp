/*
 * Checks which help topic F1 opens, with the key filter installed on the application and a fake
 * viewer that records the requests. Each test puts the focus or a popup in place, sends a key
 * press and looks at what was recorded and whether the control still got the key. The topic is
 * sought from the focused control or highlighted menu item outwards through its owners, and the
 * contents page opens when none of them has a context.
 */
#include "components/help/HelpKeyFilter.h"

#include "HelpTestSupport.h"
#include "components/help/HelpContext.h"
#include "components/QtPrompts.h"
#include "fakes/FakeHelpViewer.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace nuvolar::components {
namespace {

using help_testing::whenModalOpens;

constexpr const char* kHelpFile = "/opt/nuvolar/nuvolar.hlp";

// Delivers F1 the way the window system does: the event goes to the
// focused control, through the application's event filters. Returns
// whether a filter took it before the control saw it.
bool pressF1(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The application's filters run before those of the target, so this one sees the key only if
    // none of them took it. It returns false to let the event go on to the control. sendEvent()
    // delivers at once, so the answer is ready when it returns.
    struct Seen : QObject {
        bool reached = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            reached = reached || event->type() == QEvent::KeyPress;
            return false;
        }
    } seen;
    target->installEventFilter(&seen);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, modifiers);
    QApplication::sendEvent(target, &press);
    target->removeEventFilter(&seen);
    return !seen.reached;
}

class HelpKeyFilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::instance()->installEventFilter(&filter);
        setHelpContext(&form, 35);
        setHelpContext(options, 39);
        setHelpContext(command, 38);
        form.show();
        // Without an active window QApplication::focusWidget() would not name the control that
        // setFocus() was called on.
        QApplication::setActiveWindow(&form);
    }
    // The application outlives every test, so the filter is taken off while it still exists.
    void TearDown() override { QApplication::instance()->removeEventFilter(&filter); }

    fakes::FakeHelpViewer help;
    // Members are built in the order they are declared, so the viewer must stay above the filter,
    // and the form above its children.
    HelpKeyFilter filter{help, kHelpFile};
    QWidget form;
    QLineEdit* command = new QLineEdit(&form);
    QGroupBox* options = new QGroupBox(&form);
    QLineEdit* inOptions = new QLineEdit(options);
    QPushButton* close = new QPushButton("Close", &form);
};

TEST_F(HelpKeyFilterTest, F1OpensTheFocusedControlsTopicOrItsNearestOwners)
{
    // The first control has its own context, the second takes 39 from its group box, and the
    // button falls back to the form's 35.
    const struct {
        QWidget* focused;
        int context;
    } rows[] = {{command, 38}, {inOptions, 39}, {close, 35}};
    for (const auto& row : rows) {
        help.clearRecord();
        row.focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), row.focused);
        EXPECT_TRUE(pressF1(row.focused));
        EXPECT_EQ(help.contexts(), (std::vector<int>{row.context}));
        EXPECT_EQ(help.requests().front().helpFile, kHelpFile);
    }
}

TEST_F(HelpKeyFilterTest, F1WithoutAnyContextOpensTheContents)
{
    setHelpContext(&form, 0);
    close->setFocus();
    pressF1(close);
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_TRUE(help.requests()[0].contents);
}

TEST_F(HelpKeyFilterTest, OtherF1CombinationsAreLeftToTheControls)
{
    command->setFocus();
    // This control has context 38, so a plain F1 would open a topic; only the modifier makes the
    // difference.
    EXPECT_FALSE(pressF1(command, Qt::ShiftModifier));
    EXPECT_FALSE(pressF1(command, Qt::ControlModifier));
    EXPECT_TRUE(help.requests().empty());
}

TEST_F(HelpKeyFilterTest, F1InAMenuOpensTheHighlightedItemsTopicAndClosesTheMenus)
{
    QMenu menu(&form);
    setHelpContext(&menu, 32);
    QAction* timer = menu.addAction("&Timer...");
    setHelpContext(timer, 34);
    QAction* plain = menu.addAction("Plain");
    QMenu* configuration = menu.addMenu("&Configuration");
    setHelpContext(configuration->menuAction(), 33);
    QAction* load = configuration->addAction("&Load...");
    setHelpContext(load, 24);
    QAction* unmarked = configuration->addAction("Unmarked");

    const struct {
        QMenu* open;
        QAction* highlighted;
        int context;
    } rows[] = {
        {&menu, timer, 34},        {&menu, plain, 32},             // the menu's own context
        {&menu, nullptr, 32},                                      // nothing highlighted
        {configuration, load, 24}, {configuration, unmarked, 33},  // the item that opens the submenu
    };
    for (const auto& row : rows) {
        help.clearRecord();
        menu.popup(QPoint(10, 10));
        // The submenu is opened on top of its parent, which makes it the active popup; F1 must
        // then close both.
        if (row.open != &menu) {
            row.open->popup(QPoint(40, 40));
        }
        row.open->setActiveAction(row.highlighted);
        ASSERT_EQ(QApplication::activePopupWidget(), row.open);
        EXPECT_TRUE(pressF1(row.open));
        EXPECT_EQ(help.contexts(), (std::vector<int>{row.context}));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(menu.isVisible());
    }
}

TEST_F(HelpKeyFilterTest, APopupOfAnotherKindAnswersF1Itself)
{
    QWidget popup(&form, Qt::Popup);
    popup.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &popup);
    // The popup's parent has context 35, so a topic could be found, but the key must still reach
    // the popup.
    EXPECT_FALSE(pressF1(&popup));
    EXPECT_TRUE(help.requests().empty());
    popup.close();
}

TEST_F(HelpKeyFilterTest, F1InAMessageBoxOpensTheMessagesTopic)
{
    QtPrompts prompts(help, kHelpFile);
    bool openAfterF1 = false;
    // Set up beforehand, because message() does not return until the box is closed, which the
    // click on OK does. Visibility is noted inside, while the box still exists.
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        pressF1(box.focusWidget() ? box.focusWidget() : &box);
        openAfterF1 = box.isVisible();
        box.button(QMessageBox::Ok)->click();
    });
    prompts.message({MessageKind::Error, "\nPermission denied\n", kOk | kHelp, 19, ""});
    EXPECT_EQ(help.contexts(), (std::vector<int>{19}));
    EXPECT_TRUE(openAfterF1);
}

}  // namespace
}  // namespace nuvolar::components
