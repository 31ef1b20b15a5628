#include "dialogs/TfrmPass.h"

#include "components/BarWindow.h"
#include "components/HelpContext.h"
#include "components/Prompts.h"
#include "config/MasterPassword.h"
#include "dialogs/GlyphButton.h"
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
    case TfrmPass::Authorization: return "&Authorization Needed:";
    case TfrmPass::Retype: return "&Retype Password:";
    default: return "&Enter New Password:";
    }
}

const components::Message kPermissionDenied{components::MessageKind::Error, "\nPermission denied\n",
                                            components::kOk | components::kHelp, TfrmPass::kPermissionDeniedHelp, {}};
const components::Message kEntriesDoNotMatch{components::MessageKind::Warning,
                                             "\nEntries do not match - password not changed\n",
                                             components::kOk | components::kHelp, TfrmPass::kMismatchHelp, {}};
// Only when the digest cannot be computed (out of memory): the password
// stays as it was, and the user is told so rather than left believing it
// changed.
const components::Message kNotChanged{components::MessageKind::Error,
                                      "\nNot enough memory - password not changed\n",
                                      components::kOk | components::kHelp, TfrmPass::kMismatchHelp, {}};

void wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

}  // namespace

TfrmPass::TfrmPass(config::MasterPassword& masterPassword, components::BarWindow& bar, components::Prompts& prompts,
                   platform::Desktop& desktop, platform::HelpViewer& help, std::string helpFile,
                   const std::string& applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Bevel1(new QFrame(this)),
      Lbl(new QLabel(this)),
      Txt(new QLineEdit(this)),
      Cmd0(new GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      Cmd1(new GlyphButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this)),
      Help1(new GlyphButton(style()->standardIcon(QStyle::SP_DialogHelpButton), "&Help", this)),
      masterPassword_(masterPassword),
      bar_(bar),
      prompts_(prompts),
      desktop_(desktop),
      help_(help),
      helpFile_(std::move(helpFile))
{
    setObjectName("frmPass");
    setFixedSize(261, 141);
    components::setHelpContext(this, kHelpContext);
    createControls();
    FormCreate(applicationTitle);
}

TfrmPass::~TfrmPass() { wipeEntries(); }

void TfrmPass::FormCreate(const std::string& applicationTitle)
{
    setWindowTitle(QString::fromStdString(applicationTitle + " Password"));
}

void TfrmPass::createControls()
{
    Bevel1->setObjectName("Bevel1");
    Bevel1->setGeometry(8, 8, 245, 125);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Lbl->setObjectName("Lbl");
    Lbl->move(20, 18);
    Lbl->setText(promptOf(EnterNew));
    Lbl->adjustSize();
    Lbl->setBuddy(Txt);

    Txt->setObjectName("Txt");
    Txt->setGeometry(20, 36, 221, 21);
    Txt->setEchoMode(QLineEdit::Password);
    // The classic edit shows each typed character as "*", not as a bullet.
    Txt->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    Txt->setToolTip("Enter password here");
    connect(Txt, &QLineEdit::textEdited, this, &TfrmPass::limitLength);

    Cmd0->setObjectName("Cmd0");
    Cmd0->setGeometry(36, 70, 60, 50);
    Cmd0->setDefault(true);
    Cmd0->setToolTip("Accept current password");
    connect(Cmd0, &QPushButton::clicked, this, &TfrmPass::Cmd0Click);

    Cmd1->setObjectName("Cmd1");
    Cmd1->setGeometry(100, 70, 60, 50);
    Cmd1->setToolTip("Abort current entry");
    connect(Cmd1, &QPushButton::clicked, this, &TfrmPass::Cmd1Click);

    Help1->setObjectName("Help1");
    Help1->setGeometry(164, 70, 60, 50);
    Help1->setToolTip("Get help");
    connect(Help1, &QPushButton::clicked, this, &TfrmPass::Help1Click);

    for (QWidget* control : std::initializer_list<QWidget*>{Txt, Cmd0, Cmd1, Help1}) {
        components::setHelpContext(control, kHelpContext);
    }
    // Enter presses OK from the edit field; Escape cancels through
    // QDialog's own handling, which ends in FormClose like Cancel does.
    Cmd1->setAutoDefault(false);
    Help1->setAutoDefault(false);
}

// A spontaneous show is the window system restoring a minimized dialog,
// not a new showing: the step in progress must survive it.
void TfrmPass::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TfrmPass::centreOnScreen()
{
    const platform::ScreenSize screen = desktop_.screenSize();
    const QSize frame = frameGeometry().size();
    move((screen.width - frame.width()) / 2, (screen.height - frame.height()) / 2);
}

void TfrmPass::FormActivate()
{
    Cmd0Tag_ = 0;
    wipeEntries();
    Txt->clear();
    Txt->setFocus();
    Tag = masterPassword_.isSet() ? Authorization : EnterNew;
    showStepPrompt();
}

void TfrmPass::Cmd0Click()
{
    Cmd0Tag_ = 1;
    if (Tag == Authorization) {
        if (!masterPassword_.matches(typed())) {
            refuse();
            return;
        }
        if (bar_.Tag() == 1) {
            bar_.setTag(0);
            accept();
            return;
        }
        // Opened to change the password, and the current one is confirmed.
    } else {
        keepEntry();
    }
    ++Tag;
    if (Tag > Retype) {
        compareEntries();
        accept();
        return;
    }
    showStepPrompt();
    Txt->clear();
    Txt->setFocus();
    Cmd0Tag_ = 0;
}

// One try per showing: a wrong password closes the dialog at once.
void TfrmPass::refuse()
{
    Txt->clear();
    desktop_.beep(platform::Beep::Hand);
    prompts_.message(kPermissionDenied);
    bar_.setTag(-1);
    accept();
}

void TfrmPass::keepEntry()
{
    std::string& entry = entries_[Tag == EnterNew ? 0 : 1];
    wipe(entry);
    entry = typed();
}

void TfrmPass::compareEntries()
{
    Txt->clear();
    if (entries_[0] != entries_[1]) {
        desktop_.beep(platform::Beep::Asterisk);
        prompts_.message(kEntriesDoNotMatch);
    } else if (!masterPassword_.set(entries_[0])) {
        desktop_.beep(platform::Beep::Hand);
        prompts_.message(kNotChanged);
    }
    wipeEntries();
}

void TfrmPass::Cmd1Click()
{
    bar_.setTag(-1);
    reject();
}

// Every way of closing the dialog passes through done(): OK, Cancel,
// Escape and the close button of the frame alike.
void TfrmPass::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmPass::FormClose()
{
    if (Cmd0Tag_ == 0) {
        bar_.setTag(-1);
    }
    Txt->clear();
    wipeEntries();
}

void TfrmPass::Help1Click() { help_.showContext(helpFile_, kHelpContext); }

void TfrmPass::showStepPrompt()
{
    Lbl->setText(promptOf(Tag));
    Lbl->adjustSize();
}

void TfrmPass::wipeEntries()
{
    for (std::string& entry : entries_) {
        wipe(entry);
    }
}

// At most 255 characters, counted as characters: a character outside the
// Basic Multilingual Plane is never cut in half.
void TfrmPass::limitLength()
{
    const QString text = Txt->text();
    if (text.toUcs4().size() <= kMaxPasswordChars) {
        return;
    }
    qsizetype cut = 0;
    for (int chars = 0; chars < kMaxPasswordChars && cut < text.size(); ++chars) {
        cut += (text.at(cut).isHighSurrogate() && cut + 1 < text.size()) ? 2 : 1;
    }
    Txt->setText(text.left(cut));
}

std::string TfrmPass::typed() const { return Txt->text().toStdString(); }

}  // namespace nuvolar::dialogs
