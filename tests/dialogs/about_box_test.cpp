/*
 * Drives the About box and the command that opens it without a real screen, user or modal loop.
 * The fixture builds one box on a fake desktop, which supplies the screen size and held keys, and
 * on scripted prompts, which collect the messages it would show. Mouse events go straight to the
 * picture, and the tests then compare the collected captions and texts in order. The last two
 * tests need no fixture: one runs the command through a form script, the other examines the
 * picture's pixels.
 */
#include "dialogs/desk/AboutBox.h"

#include "WidgetTestSupport.h"
#include "components/help/HelpContext.h"
#include "components/look/ProductLogo.h"
#include "dialogs/desk/AboutCommand.h"
#include "fakes/FakeDesktop.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nuvolar::dialogs {
namespace {

using platform::Key;
using testing::child;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Prompts that let the test act while a message box is open.
class PromptsWithHook : public fakes::ScriptedPrompts {
public:
    // Empty unless a test sets it. It runs before the base class gets the message, so changes made
    // here take effect before the box's code continues.
    std::function<void()> whileMessageShown;
    components::Answer message(const components::Message& shown) override
    {
        if (whileMessageShown) {
            whileMessageShown();
        }
        return ScriptedPrompts::message(shown);
    }
};

std::vector<std::string> captionsOf(const std::vector<components::Message>& messages)
{
    std::vector<std::string> captions;
    for (const auto& m : messages) {
        captions.push_back(m.caption);
    }
    return captions;
}

class AboutBoxTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are built, too late for the box, so the `application`
    // member has to make the QApplication first.
    void SetUp() override { testing::testApplication(); }

    // Sends only the double-click event, with no press before it. sendEvent returns after
    // delivery, so messages can be checked straight away.
    void doubleClickPicture()
    {
        const QPointF at(10, 10);
        auto* logo = child<components::ProductLogo>(box, "logo");
        QMouseEvent click(QEvent::MouseButtonDblClick, at, logo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(logo, &click);
    }

    // Order matters: the QApplication must exist before any widget, and the box comes last because
    // it uses the desktop and prompts, so it is also destroyed before them.
    testing::WithApplication application;
    fakes::FakeDesktop desktop;
    PromptsWithHook prompts;
    AboutBox box{desktop, prompts};
};

TEST_F(AboutBoxTest, FormShowsNameVersionAndPicture)
{
    EXPECT_EQ(box.objectName(), "aboutBox");
    EXPECT_EQ(box.windowTitle(), "About Nuvolar");
    EXPECT_EQ(box.size(), QSize(393, 313));
    EXPECT_EQ(components::helpContext(&box), 1);

    const auto* title = child<QLabel>(box, "title");
    EXPECT_EQ(title->text(), "Nuvolar Launch Panel");
    EXPECT_EQ(title->geometry(), QRect(0, 10, 393, 21));
    // Tests the horizontal flag alone, leaving vertical alignment free. The label spans the full
    // 393 pixels, so its text is centred in the box.
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(title->font().family(), "Arial");
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    EXPECT_EQ(child<QFrame>(box, "frame")->geometry(), QRect(8, 40, 377, 265));
    EXPECT_EQ(child<components::ProductLogo>(box, "logo")->geometry(), QRect(24, 48, 57, 121));
    const auto* version = child<QLabel>(box, "version");
    EXPECT_EQ(version->geometry(), QRect(100, 56, 221, 41));
    EXPECT_TRUE(version->wordWrap());
    EXPECT_TRUE(version->text().contains(" 1.10  (027.16)"));

    auto* ok = child<QPushButton>(box, "okButton");
    EXPECT_EQ(ok->geometry(), QRect(322, 50, 48, 46));
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(ok->toolTip(), "Close this window");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(box.focusWidget(), ok);
    // The search covers nested children too, so a control added without help context 1 fails here,
    // and the trace names it.
    for (QWidget* control : box.findChildren<QWidget*>()) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(components::helpContext(control), 1);
    }
}

TEST_F(AboutBoxTest, OkClosesTheCentredBox)
{
    // Set before show(), since the expected position depends on it. With a frame as large as the
    // 393 by 313 form, left is 407 / 2 = 203 and top is 287 / 2 = 143.
    desktop.setScreenSize({800, 600});
    box.show();
    const QRect frame = box.frameGeometry();
    EXPECT_EQ(frame.left(), (800 - frame.width()) / 2);
    EXPECT_EQ(frame.top(), (600 - frame.height()) / 2);
    child<QPushButton>(box, "okButton")->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(AboutBoxTest, HeldLettersChooseTheHiddenMessages)
{
    struct Case {
        bool v;
        bool c;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"Version"}},
        {false, true, {"Take a bow guys..."}},
        {true, true, {"Version", "Take a bow guys..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "V " << c.v << ", C " << c.c);
        // One box and one prompts object serve all the cases, so earlier messages must go and both
        // keys are set anew each time.
        prompts.messages.clear();
        desktop.setKeyDown(Key::LetterV, c.v);
        desktop.setKeyDown(Key::LetterC, c.c);
        doubleClickPicture();
        EXPECT_EQ(captionsOf(prompts.messages), c.captions);
        for (const auto& shown : prompts.messages) {
            EXPECT_EQ(shown.kind, components::MessageKind::Information);
            EXPECT_FALSE(shown.text.empty());
        }
    }
}

TEST_F(AboutBoxTest, VersionBoxNamesTheRelease)
{
    desktop.setKeyDown(Key::LetterV, true);
    box.showVersionOrCredits();
    // Stops the test here if nothing was shown, as the next lines index the first message.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "\nVersion 1.10  (027.16)\nJuly 1997 Release\n");
    EXPECT_EQ(prompts.messages[0].buttons, components::kOk);
}

TEST_F(AboutBoxTest, KeysAreReadAtTheDoubleClick)
{
    desktop.setKeyDown(Key::LetterV, true);
    desktop.setKeyDown(Key::LetterC, true);
    // The user lets go of both keys while reading the version box.
    prompts.whileMessageShown = [this] {
        desktop.setKeyDown(Key::LetterV, false);
        desktop.setKeyDown(Key::LetterC, false);
    };
    // Both keys are up once the first message is shown, so the credits appear only if C was read
    // before the version box opened.
    box.showVersionOrCredits();
    EXPECT_THAT(captionsOf(prompts.messages), ElementsAre("Version", "Take a bow guys..."));
}

TEST_F(AboutBoxTest, SingleClickShowsNothing)
{
    // With V held a double click would show the version box, so an empty record shows that the
    // press alone does nothing.
    desktop.setKeyDown(Key::LetterV, true);
    auto* logo = child<components::ProductLogo>(box, "logo");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), logo->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &press);
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST(AboutCommandTest, ShowsANewBoxModallyAndFreesIt)
{
    testing::testApplication();
    fakes::FakeDesktop desktop;
    fakes::ScriptedPrompts prompts;
    // Turns null when the dialog is destroyed, which lets the test detect the freeing without
    // touching a dead object.
    QPointer<QDialog> shown;
    // Starts as true so that the check below fails if the form script never runs.
    bool hourglassWhileShown = true;
    prompts.formScripts.push_back([&](QDialog& form) {
        shown = &form;
        hourglassWhileShown = QApplication::overrideCursor() != nullptr;
        form.accept();
        return form.result();
    });
    AboutCommand command(desktop, prompts);
    command.open();
    EXPECT_THAT(prompts.formsShown, ElementsAre("aboutBox"));
    EXPECT_FALSE(hourglassWhileShown) << "the normal cursor is back before the box shows";
    EXPECT_TRUE(shown.isNull()) << "the box is freed after use";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProductLogoTest, PictureFillsEverySizeItIsGiven)
{
    testing::testApplication();
    for (const QSize size : {QSize(57, 121), QSize(53, 110)}) {
        SCOPED_TRACE(size.width());
        const QImage image = components::ProductLogo::picture(size).toImage();
        // Must hold before the loops, which read pixels by the requested size.
        ASSERT_EQ(image.size(), size);
        int transparent = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Partly transparent pixels count as well, not just fully clear ones.
                transparent += qAlpha(image.pixel(x, y)) < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(transparent, 0);
        // Compares a point in the upper middle with one near the corner: (28, 24) against (2, 2)
        // for the 57 by 121 picture, and (26, 22) for the 53 by 110 one.
        EXPECT_NE(image.pixel(size.width() / 2, size.height() / 5), image.pixel(2, 2)) << "the cloud shows";
    }
}

}  // namespace
}  // namespace nuvolar::dialogs
