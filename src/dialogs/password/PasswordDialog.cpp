#include "dialogs/password/PasswordDialog.h"

#include "components/help/HelpContext.h"
#include "components/Prompts.h"
#include "components/ScreenCentre.h"
#include "config/ConfigState.h"
#include "components/controls/GlyphButton.h"
#include "platform/Desktop.h"
#include "platform/HelpViewer.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace nuvolar::dialogs {

namespace {

// The prompt over the edit field at each step that waits for the user.
const char* promptOf(int step)
{
    switch (step) {
    case PasswordDialog::Authorization: return "&Authorization Needed:";
    case PasswordDialog::Retype: return "&Retype Password:";
    default: return "&Enter New Password:";
    }
}

const components::Message kPermissionDenied{components::MessageKind::Error,
                                            "\nPermission denied\n",
                                            components::kOk | components::kHelp,
                                            PasswordDialog::kPermissionDeniedHelp,
                                            {}};
const components::Message kEntriesDoNotMatch{components::MessageKind::Warning,
                                             "\nEntries do not match - password not changed\n",
                                             components::kOk | components::kHelp,
                                             PasswordDialog::kMismatchHelp,
                                             {}};
// Only when the digest cannot be computed (out of memory): the password
// stays as it was, and the user is told so rather than left believing it
// changed.
const components::Message kNotChanged{components::MessageKind::Error,
                                      "\nNot enough memory - password not changed\n",
                                      components::kOk | components::kHelp,
                                      PasswordDialog::kMismatchHelp,
                                      {}};

void wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

}  // namespace

PasswordDialog::PasswordDialog(config::ConfigState& state, components::Prompts& prompts,
                               platform::Desktop& desktop, platform::HelpViewer& help, std::string helpFile,
                               const std::string& applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompts_(prompts),
      desktop_(desktop),
      help_(help),
      helpFile_(std::move(helpFile)),
      frame_(new QFrame(this)),
      prompt_(new QLabel(this)),
      passwordEdit_(new QLineEdit(this)),
      okButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      cancelButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this)),
      helpButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogHelpButton), "&Help", this))
{
    setObjectName("passwordDialog");
    setFixedSize(261, 141);
    components::setHelpContext(this, kHelpContext);
    createControls();
    setTitle(applicationTitle);
}

PasswordDialog::~PasswordDialog() { wipeEntries(); }

void PasswordDialog::setTitle(const std::string& applicationTitle)
{
    setWindowTitle(QString::fromStdString(applicationTitle + " Password"));
}

void PasswordDialog::createControls()
{
    frame_->setObjectName("frame");
    frame_->setGeometry(8, 8, 245, 125);
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    prompt_->setObjectName("prompt");
    prompt_->move(20, 18);
    prompt_->setText(promptOf(EnterNew));
    prompt_->adjustSize();
    prompt_->setBuddy(passwordEdit_);

    passwordEdit_->setObjectName("passwordEdit");
    passwordEdit_->setGeometry(20, 36, 221, 21);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    // The classic edit shows each typed character as "*", not as a bullet.
    passwordEdit_->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    passwordEdit_->setToolTip("Enter password here");
    connect(passwordEdit_, &QLineEdit::textEdited, this, &PasswordDialog::limitLength);

    okButton_->setObjectName("okButton");
    okButton_->setGeometry(36, 70, 60, 50);
    okButton_->setDefault(true);
    okButton_->setToolTip("Accept current password");
    connect(okButton_, &QPushButton::clicked, this, &PasswordDialog::acceptEntry);

    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setGeometry(100, 70, 60, 50);
    cancelButton_->setToolTip("Abort current entry");
    connect(cancelButton_, &QPushButton::clicked, this, &PasswordDialog::cancelEntry);

    helpButton_->setObjectName("helpButton");
    helpButton_->setGeometry(164, 70, 60, 50);
    helpButton_->setToolTip("Get help");
    connect(helpButton_, &QPushButton::clicked, this, &PasswordDialog::showHelp);

    for (QWidget* control : std::initializer_list<QWidget*>{passwordEdit_, okButton_, cancelButton_, helpButton_}) {
        components::setHelpContext(control, kHelpContext);
    }
    // Enter presses OK from the edit field; Escape cancels through
    // QDialog's own handling, which ends in closing() like Cancel does.
    cancelButton_->setAutoDefault(false);
    helpButton_->setAutoDefault(false);
}

// A spontaneous show is the window system restoring a minimized dialog,
// not a new showing: the step in progress must survive it.
void PasswordDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        startAfresh();
    }
    QDialog::showEvent(event);
}

void PasswordDialog::centreOnScreen() { move(components::centredOnScreen(desktop_, frameGeometry().size())); }

void PasswordDialog::setPurpose(Purpose purpose)
{
    purpose_ = purpose;
    outcome_ = Outcome::Open;
}

void PasswordDialog::startAfresh()
{
    okMark_ = 0;
    wipeEntries();
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    step_ = state_.masterPassword().isSet() ? Authorization : EnterNew;
    showStepPrompt();
}

void PasswordDialog::acceptEntry()
{
    okMark_ = 1;
    if (step_ == Authorization) {
        if (!state_.masterPassword().matches(typed())) {
            refuse();
            return;
        }
        if (purpose_ == Purpose::Gate) {
            outcome_ = Outcome::Granted;
            accept();
            return;
        }
        // Opened to change the password, and the current one is confirmed.
    } else {
        keepEntry();
    }
    ++step_;
    if (step_ > Retype) {
        compareEntries();
        accept();
        return;
    }
    showStepPrompt();
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    okMark_ = 0;
}

// One try per showing: a wrong password closes the dialog at once.
void PasswordDialog::refuse()
{
    passwordEdit_->clear();
    desktop_.beep(platform::Beep::Hand);
    prompts_.message(kPermissionDenied);
    outcome_ = Outcome::Refused;
    accept();
}

void PasswordDialog::keepEntry()
{
    std::string& entry = entries_[step_ == EnterNew ? 0 : 1];
    wipe(entry);
    entry = typed();
}

void PasswordDialog::compareEntries()
{
    passwordEdit_->clear();
    if (entries_[0] != entries_[1]) {
        desktop_.beep(platform::Beep::Asterisk);
        prompts_.message(kEntriesDoNotMatch);
    } else if (!state_.setMasterPassword(entries_[0])) {
        desktop_.beep(platform::Beep::Hand);
        prompts_.message(kNotChanged);
    }
    wipeEntries();
}

void PasswordDialog::cancelEntry()
{
    outcome_ = Outcome::Refused;
    reject();
}

// Every way of closing the dialog passes through done(): OK, Cancel,
// Escape and the close button of the frame alike.
void PasswordDialog::done(int result)
{
    closing();
    QDialog::done(result);
}

void PasswordDialog::closing()
{
    if (okMark_ == 0) {
        outcome_ = Outcome::Refused;
    }
    passwordEdit_->clear();
    wipeEntries();
}

void PasswordDialog::showHelp() { help_.showContext(helpFile_, kHelpContext); }

void PasswordDialog::showStepPrompt()
{
    prompt_->setText(promptOf(step_));
    prompt_->adjustSize();
}

void PasswordDialog::wipeEntries()
{
    for (std::string& entry : entries_) {
        wipe(entry);
    }
}

// At most 255 characters, counted as characters: a character outside the
// Basic Multilingual Plane is never cut in half.
void PasswordDialog::limitLength()
{
    const QString text = passwordEdit_->text();
    if (text.toUcs4().size() <= kMaxPasswordChars) {
        return;
    }
    qsizetype cut = 0;
    for (int chars = 0; chars < kMaxPasswordChars && cut < text.size(); ++chars) {
        cut += (text.at(cut).isHighSurrogate() && cut + 1 < text.size()) ? 2 : 1;
    }
    passwordEdit_->setText(text.left(cut));
}

std::string PasswordDialog::typed() const { return passwordEdit_->text().toStdString(); }

}  // namespace nuvolar::dialogs
