/*
 * Works the password dialog and its gate with real hashing and a real configuration state, while
 * desktop, help and prompts are fakes. A test queues one or more showings with userTypes() and
 * then calls gate.passes() to ask for the password or gate.changePassword() to replace it; the
 * queued script types into the dialog while it is up. What was seen on the way is then compared:
 * the prompts, the messages and beeps, the gate's answer and the password in the state. Showings
 * are used up in the order they were queued, so they have to be queued before the call that needs
 * them.
 */
#include "dialogs/password/PasswordDialog.h"

#include "WidgetTestSupport.h"
#include "components/help/HelpContext.h"
#include "config/ConfigState.h"
#include "config/MasterPassword.h"
#include "dialogs/password/PasswordDialogGate.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace nuvolar::dialogs {
namespace {

using testing::button;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::pressKey;
using testing::typeText;

// The label's texts for the steps of the dialog, in order. The ampersand marks the shortcut letter
// and is part of what the label's text() returns, so it has to be part of the comparison.
constexpr const char* kAuthorization = "&Authorization Needed:";
constexpr const char* kEnterNew = "&Enter New Password:";
constexpr const char* kRetype = "&Retype Password:";

QLineEdit* passwordEdit(const QObject& dialog) { return testing::child<QLineEdit>(dialog, "passwordEdit"); }
QLabel* prompt(const QObject& dialog) { return testing::child<QLabel>(dialog, "prompt"); }

// Prompts that also note how many beeps had sounded when each message box
// came up, so a test can tell that the beep came first.
class BeepOrderPrompts : public fakes::ScriptedPrompts {
public:
    explicit BeepOrderPrompts(fakes::FakeDesktop& desktop) : desktop_(desktop) {}
    components::Answer message(const components::Message& shown) override
    {
        // Counted before the message is passed on. A 1 here means that the beep had already
        // sounded when the box came up; a 0 would mean that the box came first.
        beepsBeforeMessage.push_back(desktop_.beeps().size());
        return ScriptedPrompts::message(shown);
    }
    std::vector<std::size_t> beepsBeforeMessage;

private:
    // Held by reference, so the desktop has to outlive these prompts.
    fakes::FakeDesktop& desktop_;
};

// How the user leaves the dialog after the last text of a showing.
enum class Ending { Ok, CancelButton, Escape, CloseBox, NoAnswer };

class PasswordDialogTest : public ::testing::Test {
protected:
    // Queues one showing: each text typed and confirmed with Enter, the last
    // one followed by `ending`. The prompt seen before each text is noted.
    void userTypes(std::vector<QString> texts, Ending ending = Ending::Ok)
    {
        // The texts and the ending are captured by value because the script runs during a later
        // call, when the arguments of userTypes() are gone.
        prompts.formScripts.push_back([this, texts, ending](QDialog& form) {
            auto& dialog = dynamic_cast<PasswordDialog&>(form);
            // Stops typing as soon as the dialog has closed. With {"Guess", "Newer", "Newer"} and
            // a different password set, only "Guess" is typed and one prompt is noted.
            for (std::size_t i = 0; i < texts.size() && dialog.isVisible(); ++i) {
                promptsSeen.push_back(prompt(dialog)->text().toStdString());
                typeText(passwordEdit(dialog), texts[i]);
                // Enter confirms each text but the last, which is confirmed only when the ending
                // is Ok. {"Secret"} with CancelButton thus leaves the right password typed but not
                // confirmed.
                if (i + 1 < texts.size() || ending == Ending::Ok) {
                    pressKey(passwordEdit(dialog), Qt::Key_Return);
                }
            }
            // An Enter above may have closed the dialog already; then the ending has nothing left
            // to do.
            if (dialog.isVisible()) {
                switch (ending) {
                case Ending::CancelButton: button(dialog, "cancelButton")->click(); break;
                case Ending::Escape: pressKey(passwordEdit(dialog), Qt::Key_Escape); break;
                case Ending::CloseBox: dialog.close(); break;
                case Ending::Ok:
                // Ok was dealt with by Enter in the loop above. NoAnswer returns with the dialog
                // still open, so the prompts get a result although the user chose nothing.
                case Ending::NoAnswer: break;
                }
            }
            return dialog.result();
        });
    }

    // ASSERT_TRUE can only be used in a function that returns void, which is why this helper
    // returns nothing.
    void setPassword(const char* plain) { ASSERT_TRUE(state.setMasterPassword(plain)); }

    // Members are built in this order, and it matters: the application has to exist before a
    // widget is made, and the prompts, the state, the dialog and the gate are each given objects
    // declared above them.
    testing::WithApplication application;
    fakes::FakePlatform fake;
    BeepOrderPrompts prompts{fake.desktop};
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    PasswordDialog passwordDialog{state,        prompts, fake.desktop, fake.help, "/opt/nuvolar/nuvolar.hlp",
                                  "Nuvolar 1.10"};
    PasswordDialogGate gate{passwordDialog, prompts};
    std::vector<std::string> promptsSeen;
};

TEST_F(PasswordDialogTest, FormAsDesigned)
{
    EXPECT_EQ(passwordDialog.objectName(), "passwordDialog");
    EXPECT_EQ(passwordDialog.windowTitle(), "Nuvolar 1.10 Password");
    EXPECT_EQ(passwordDialog.size(), QSize(261, 141));
    EXPECT_EQ(components::helpContext(&passwordDialog), 29);
    EXPECT_EQ(passwordEdit(passwordDialog)->echoMode(), QLineEdit::Password);
    // The masking character comes from the style, which is asked with the edit itself as the
    // widget so that an answer specific to this edit is found.
    EXPECT_EQ(passwordEdit(passwordDialog)
                  ->style()
                  ->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, passwordEdit(passwordDialog)),
              '*');
    EXPECT_EQ(prompt(passwordDialog)->buddy(), passwordEdit(passwordDialog));
    EXPECT_TRUE(button(passwordDialog, "okButton")->isDefault());

    struct Control {
        QWidget* widget;
        const char* name;
        const char* caption;
        const char* hint;
    };
    for (const Control& control :
         {Control{passwordEdit(passwordDialog), "passwordEdit", "", "Enter password here"},
          Control{button(passwordDialog, "okButton"), "okButton", "&OK", "Accept current password"},
          Control{button(passwordDialog, "cancelButton"), "cancelButton", "&Cancel", "Abort current entry"},
          Control{button(passwordDialog, "helpButton"), "helpButton", "&Help", "Get help"}}) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(control.widget->objectName(), control.name);
        EXPECT_EQ(control.widget->toolTip(), control.hint);
        EXPECT_EQ(components::helpContext(control.widget), 29);
        // The cast gives null for the edit, so the caption is compared for the three buttons only.
        if (auto* button = qobject_cast<QPushButton*>(control.widget)) {
            EXPECT_EQ(button->text(), control.caption);
        }
    }
    button(passwordDialog, "helpButton")->click();
    EXPECT_THAT(fake.help.contexts(), ElementsAre(29));
}

TEST_F(PasswordDialogTest, TheRightPasswordPassesTheGate)
{
    setPassword("Secret");
    // A refusal left over from an earlier question.
    userTypes({"Secret"}, Ending::CancelButton);
    // Leaves the gate with a refusal, so the grant below shows that passes() asks again instead of
    // repeating its last answer.
    ASSERT_FALSE(gate.passes());
    // Drops the record of the first showing, so the checks below see the second one only.
    prompts.formsShown.clear();
    promptsSeen.clear();
    userTypes({"Secret"});

    EXPECT_TRUE(gate.passes());
    EXPECT_EQ(gate.answer(), components::GateAnswer::Granted);
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization));
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_THAT(prompts.formsShown, ElementsAre("passwordDialog"));
    EXPECT_FALSE(passwordDialog.isVisible());
}

TEST_F(PasswordDialogTest, OtherCapitalsAreRefusedWithPermissionDeniedAfterAnErrorBeep)
{
    setPassword("Secret");
    // Differs from the password only in its first letter's case, which is enough to be refused.
    userTypes({"secret"});

    EXPECT_FALSE(gate.passes());
    EXPECT_EQ(gate.answer(), components::GateAnswer::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& shown = prompts.messages[0];
    EXPECT_EQ(shown.text, "\nPermission denied\n");
    EXPECT_EQ(shown.kind, components::MessageKind::Error);
    EXPECT_EQ(shown.buttons, components::kOk | components::kHelp);
    EXPECT_EQ(shown.helpContext, 19);
    EXPECT_THAT(fake.desktop.beeps(), ElementsAre(platform::Beep::Hand));
    EXPECT_THAT(prompts.beepsBeforeMessage, ElementsAre(1u));
    // One try per showing: the dialog closed at once.
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization));
    EXPECT_FALSE(passwordDialog.isVisible());
}

TEST_F(PasswordDialogTest, EveryOtherWayOutRefusesWithoutAMessage)
{
    setPassword("Secret");
    for (Ending ending : {Ending::CancelButton, Ending::Escape, Ending::CloseBox, Ending::NoAnswer}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // The right password is typed each time but never confirmed, so typing alone must not open
        // the gate.
        userTypes({"Secret"}, ending);
        EXPECT_FALSE(gate.passes());
        EXPECT_EQ(gate.answer(), components::GateAnswer::Refused);
        // Without this, the refusal checked in the next round could be the one left over from this
        // round.
        gate.forget();
    }
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_THAT(fake.desktop.beeps(), IsEmpty());
}

TEST_F(PasswordDialogTest, EachShowingStartsAfresh)
{
    setPassword("Secret");
    // The same dialog object is shown again below, so this text would still be in the edit if a
    // showing did not clear it.
    userTypes({"half-typed"}, Ending::CancelButton);
    EXPECT_FALSE(gate.passes());

    prompts.formScripts.push_back([this](QDialog& form) {
        auto& dialog = dynamic_cast<PasswordDialog&>(form);
        EXPECT_EQ(passwordEdit(dialog)->text(), "");
        EXPECT_EQ(prompt(dialog)->text(), kAuthorization);
        EXPECT_EQ(dialog.step(), PasswordDialog::Authorization);
        EXPECT_EQ(dialog.okMark(), 0);
        // hasFocus() needs an active window, which a test run may not have. focusWidget() tells
        // which child would get the focus, so either one is enough.
        EXPECT_TRUE(passwordEdit(dialog)->hasFocus() || dialog.focusWidget() == passwordEdit(dialog));
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(gate.passes());
}

TEST_F(PasswordDialogTest, AChangeAuthorizesThenAsksTwiceAndSetsTheNewPassword)
{
    setPassword("Secret");
    // One text for each step: the current password, the new one, and the new one again.
    userTypes({"Secret", "Newer", "Newer"});
    gate.changePassword();

    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization, kEnterNew, kRetype));
    EXPECT_TRUE(state.masterPassword().matches("Newer"));
    EXPECT_FALSE(state.masterPassword().matches("Secret"));
    // What is stored is a check value made from the password, not its plain text.
    EXPECT_TRUE(config::MasterPassword::isCheckValue(state.masterPassword().stored()));
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_NE(gate.answer(), components::GateAnswer::Refused);
}

TEST_F(PasswordDialogTest, WithoutAPasswordAChangeStartsAtEnterNew)
{
    // With no password set there is nothing to authorize, so two texts are enough and the first
    // prompt already asks for the new password.
    userTypes({"First", "First"});
    gate.changePassword();

    EXPECT_THAT(promptsSeen, ElementsAre(kEnterNew, kRetype));
    EXPECT_TRUE(state.masterPassword().matches("First"));
}

TEST_F(PasswordDialogTest, AMismatchKeepsTheOldPasswordAfterAnInformationBeep)
{
    setPassword("Secret");
    // The first two steps succeed and only the retyped text differs, so the message is about the
    // mismatch and not about permission.
    userTypes({"Secret", "Newer", "Newr"});
    gate.changePassword();

    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& shown = prompts.messages[0];
    EXPECT_EQ(shown.text, "\nEntries do not match - password not changed\n");
    EXPECT_EQ(shown.kind, components::MessageKind::Warning);
    EXPECT_EQ(shown.buttons, components::kOk | components::kHelp);
    EXPECT_EQ(shown.helpContext, 20);
    EXPECT_THAT(fake.desktop.beeps(), ElementsAre(platform::Beep::Asterisk));
    EXPECT_THAT(prompts.beepsBeforeMessage, ElementsAre(1u));
    EXPECT_FALSE(passwordDialog.isVisible());

    // The previous password still opens the protected actions.
    userTypes({"Secret"});
    // Shows that the old password still works at the gate after the failed change, not merely that
    // it is still stored.
    EXPECT_TRUE(gate.passes());
}

TEST_F(PasswordDialogTest, CancelAtRetypeKeepsThePreviousPassword)
{
    setPassword("Secret");
    // The retyped text matches but is cancelled instead of confirmed. The new password takes
    // effect only when the last step is confirmed, so the old one stays.
    userTypes({"Secret", "Newer", "Newer"}, Ending::CancelButton);
    gate.changePassword();

    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization, kEnterNew, kRetype));
    EXPECT_TRUE(state.masterPassword().matches("Secret"));
    EXPECT_EQ(gate.answer(), components::GateAnswer::Refused);
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(PasswordDialogTest, AWrongCurrentPasswordStopsAChange)
{
    setPassword("Secret");
    // The last two texts are never typed, because the refusal closes the dialog after the first.
    userTypes({"Guess", "Newer", "Newer"});
    gate.changePassword();

    EXPECT_THAT(prompts.messageTexts(), ElementsAre("\nPermission denied\n"));
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization));
    EXPECT_TRUE(state.masterPassword().matches("Secret"));
}

TEST_F(PasswordDialogTest, EnteringNothingTwiceRemovesThePassword)
{
    setPassword("Secret");
    // Two empty entries match each other, and an empty new password means having none. The current
    // password is still asked for first.
    userTypes({"Secret", "", ""});
    gate.changePassword();

    EXPECT_FALSE(state.masterPassword().isSet());
    EXPECT_EQ(state.masterPassword().stored(), "");
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(PasswordDialogTest, AfterARefusedGateThePasswordButtonStillStartsAChange)
{
    setPassword("Secret");
    userTypes({"wrong"});
    EXPECT_FALSE(gate.passes());
    ASSERT_EQ(gate.answer(), components::GateAnswer::Refused);

    userTypes({"Secret", "Newer", "Newer"});
    gate.changePassword();
    // The list covers both showings: the first prompt belongs to the refused gate, the other three
    // to the change that followed.
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization, kAuthorization, kEnterNew, kRetype));
    EXPECT_TRUE(state.masterPassword().matches("Newer"));
}

TEST_F(PasswordDialogTest, AGateNeverChangesThePassword)
{
    setPassword("Secret");
    // More texts are queued than a gate needs. The dialog closes after the first, so the other two
    // cannot start a change.
    userTypes({"Secret", "Newer", "Newer"});
    EXPECT_TRUE(gate.passes());
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization));
    EXPECT_TRUE(state.masterPassword().matches("Secret"));
}

// Another command may forget the gate's answer while the dialog is on show
// (a session question arrives during the modal loop): the showing stays a
// gate's question and never turns into a change of the password.
TEST_F(PasswordDialogTest, AnAnswerForgottenDuringTheShowingLeavesItAGate)
{
    setPassword("Secret");
    prompts.formScripts.push_back([this](QDialog& form) {
        // Called while passes() is still waiting for this showing, and before anything is typed,
        // so the dialog goes through its only step with the gate's answer already forgotten.
        gate.forget();
        promptsSeen.push_back(prompt(form)->text().toStdString());
        typeText(passwordEdit(form), "Secret");
        pressKey(passwordEdit(form), Qt::Key_Return);
        return form.result();
    });

    EXPECT_TRUE(gate.passes());
    EXPECT_EQ(gate.answer(), components::GateAnswer::Granted);
    EXPECT_THAT(promptsSeen, ElementsAre(kAuthorization));
    EXPECT_FALSE(passwordDialog.isVisible());
    EXPECT_TRUE(state.masterPassword().matches("Secret"));
}

TEST_F(PasswordDialogTest, ALegacyPlainTextPasswordIsComparedExactly)
{
    // Puts the text into the state as it is, without hashing, like a password stored in plain
    // form. The gate still accepts it, but only with the same capitals.
    state.setStoredMasterPassword("Plain");
    userTypes({"plain"});
    EXPECT_FALSE(gate.passes());
    userTypes({"Plain"});
    EXPECT_TRUE(gate.passes());
}

TEST_F(PasswordDialogTest, TheEditTakesAtMost255CharactersAndNeverHalfOfOne)
{
    passwordDialog.show();
    // Typed key by key, 300 characters stop at 255.
    typeText(passwordEdit(passwordDialog), QString(300, QChar('x')));
    EXPECT_EQ(passwordEdit(passwordDialog)->text().size(), 255);

    passwordEdit(passwordDialog)->clear();
    const QString clef = QString::fromUcs4(U"\U0001D11E");  // two UTF-16 units
    // The limit counts whole characters, not UTF-16 units: 254 letters and one clef make 255
    // characters in 256 units. The second clef would be character 256 and is dropped entirely, so
    // no half of its pair is left behind.
    QString text = QString(254, QChar('y')) + clef + clef;
    passwordEdit(passwordDialog)->setText("");
    passwordEdit(passwordDialog)->insert(text);  // as a paste
    emit passwordEdit(passwordDialog)->textEdited(passwordEdit(passwordDialog)->text());
    EXPECT_EQ(passwordEdit(passwordDialog)->text(), QString(254, QChar('y')) + clef);
    // The dialog was shown directly and not through the prompts, so the test has to close it
    // itself.
    passwordDialog.reject();
}

}  // namespace
}  // namespace nuvolar::dialogs
