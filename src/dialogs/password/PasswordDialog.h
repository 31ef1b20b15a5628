#pragma once

#include <QDialog>

#include <array>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
class Desktop;
class HelpViewer;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

// The password dialog: it asks for the master password before a protected
// action (authorization) and sets a new one (enter, retype, compare). It is
// made once and shown modally as often as needed; each showing starts
// afresh. The gate that shows it says what the showing is for and reads
// how it ended (PasswordDialogGate).
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 29;
    static constexpr int kPermissionDeniedHelp = 19;
    static constexpr int kMismatchHelp = 20;
    static constexpr int kMaxPasswordChars = 255;

    // The dialog's step.
    enum Step { Authorization = 1, EnterNew = 2, Retype = 3, Compare = 4 };
    // What a showing is for: a gate's question only authorizes; a change
    // authorizes when a master password is set and then asks for the new
    // one twice.
    enum class Purpose { Gate, Change };
    // How the last showing ended for the one that showed it: refused (a
    // wrong password, Cancel, Escape, the system menu), granted (a gate's
    // authorization), or open (a change that went through, or a showing
    // that never reached an answer).
    enum class Outcome { Open, Refused, Granted };

    PasswordDialog(config::ConfigState& state, components::Prompts& prompts,
                   platform::Desktop& desktop, platform::HelpViewer& help, std::string helpFile,
                   const std::string& applicationTitle, QWidget* parent = nullptr);
    ~PasswordDialog() override;

    // A new showing: the first step with an empty edit field.
    void startAfresh();
    // OK: checks or keeps what was typed and goes to the next step.
    void acceptEntry();
    // Cancel: the gate is refused.
    void cancelEntry();
    void showHelp();

    // Before each showing: what it is for; its outcome starts open.
    void setPurpose(Purpose purpose);
    Outcome outcome() const { return outcome_; }

    int step() const { return step_; }
    // The OK mark: 1 while the OK handler runs and when it closed the
    // dialog, so the close can tell OK from every other way out (Cancel,
    // Escape, the system menu).
    int okMark() const { return okMark_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void setTitle(const std::string& applicationTitle);
    void closing();
    void createControls();
    void centreOnScreen();
    void refuse();
    void keepEntry();
    void compareEntries();
    void showStepPrompt();
    void wipeEntries();
    void limitLength();
    std::string typed() const;

    config::ConfigState& state_;
    components::Prompts& prompts_;
    platform::Desktop& desktop_;
    platform::HelpViewer& help_;
    std::string helpFile_;
    QFrame* frame_;
    QLabel* prompt_;
    QLineEdit* passwordEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    Purpose purpose_ = Purpose::Change;
    Outcome outcome_ = Outcome::Open;
    int step_ = Authorization;
    int okMark_ = 0;
    // The new password as typed at "enter" and at "retype", kept only until
    // they are compared.
    std::array<std::string, 2> entries_;
};

}  // namespace nuvolar::dialogs
