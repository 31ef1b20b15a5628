/*
 * Builds and runs a fixed-size about box laid out in pixels. The constructor creates the child
 * widgets, then places and wires them and fills in the version label, so all is ready before the
 * first show, which centres the box. A double click on the picture leads to the handler that reads
 * the keyboard and opens up to two further message boxes through the prompts object.
 */
#include "dialogs/desk/AboutBox.h"

#include "components/look/ClassicColors.h"
#include "components/help/HelpContext.h"
#include "components/look/ProductLogo.h"
#include "components/Prompts.h"
#include "components/ScreenCentre.h"
#include "config/ColorValue.h"
#include "components/controls/GlyphButton.h"
#include "platform/Desktop.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QStyle>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 1;

// The version and build tag are written out here as well as in kVersionLine, which feeds the label
// in the box. A new version has to change both, and the release month here and in showVersion().
const char* const kVersionText = "\nVersion 1.10  (027.16)\nJuly 1997 Release\n";
const char* const kCreditsText = "\nWith thanks to everyone who tried the early builds,\n"
                                 "reported what went wrong and asked for what was missing.\n";
const char* const kNoteText = "Nuvolar puts a Start menu of program groups, a Run box with its history, a clock, "
                              "a resources gauge and a few desk tools into one bar along the bottom of the screen, "
                              "out of the way until the pointer comes near.\n\n"
                              "This program is provided as it is, without warranty of any kind.";

}  // namespace

// Every widget gets the dialog as its parent, so Qt deletes them with it and no destructor is
// needed. The desktop and prompts are held by reference and must outlive the box.
AboutBox::AboutBox(platform::Desktop& desktop, components::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      title_(new QLabel("Nuvolar Launch Panel", this)),
      frame_(new QFrame(this)),
      logo_(new components::ProductLogo(this)),
      version_(new QLabel(this)),
      note_(new QLabel(kNoteText, this)),
      okButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      desktop_(desktop),
      prompts_(prompts)
{
    setObjectName("aboutBox");
    setWindowTitle("About Nuvolar");
    setFixedSize(393, 313);
    components::setHelpContext(this, kHelpContext);
    createTitle();
    createControls();
    showVersion();
}

void AboutBox::createTitle()
{
    title_->setObjectName("title");
    title_->setGeometry(0, 10, 393, 21);
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont arial("Arial");
    // Set in pixels, not points, so that the text keeps its proportion to the label's fixed height
    // of 21 pixels whatever the screen's resolution.
    arial.setPixelSize(16);
    arial.setBold(true);
    arial.setItalic(true);
    title_->setFont(arial);
    // palette() gives a copy to edit; the label changes colour only when the copy is set back.
    QPalette navy = title_->palette();
    navy.setColor(QPalette::WindowText, components::plainColor(config::colors::clNavy));
    title_->setPalette(navy);
}

void AboutBox::createControls()
{
    frame_->setObjectName("frame");
    // Leaves a margin of 8 pixels at the sides and bottom of the 393 by 313 box: 8 + 377 = 385 and
    // 40 + 265 = 305. A change to the fixed size must be carried over to these numbers.
    frame_->setGeometry(8, 40, 377, 265);
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    logo_->setObjectName("logo");
    logo_->setGeometry(24, 48, components::ProductLogo::kDesignWidth, components::ProductLogo::kDesignHeight);
    connect(logo_, &components::ProductLogo::doubleClicked, this, &AboutBox::showVersionOrCredits);

    version_->setObjectName("version");
    version_->setGeometry(100, 56, 221, 41);
    version_->setWordWrap(true);
    version_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    note_->setObjectName("note");
    note_->setGeometry(24, 184, 345, 110);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_->setObjectName("okButton");
    okButton_->setGeometry(322, 50, 48, 46);
    // As the default button it also answers Enter.
    okButton_->setDefault(true);
    okButton_->setToolTip("Close this window");
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // The casts give the braced list a single element type; with mixed widget pointer types the
    // loop would not compile.
    for (QWidget* control :
         {static_cast<QWidget*>(title_), static_cast<QWidget*>(frame_), static_cast<QWidget*>(logo_),
          static_cast<QWidget*>(version_), static_cast<QWidget*>(note_), static_cast<QWidget*>(okButton_)}) {
        components::setHelpContext(control, kHelpContext);
    }
    // The bevel is only a frame; the controls it surrounds stay above it.
    frame_->lower();
    okButton_->setFocus();
}

// kVersionLine begins with a space, so the label reads "Version 1.10  (027.16)" with the release
// month on the line below.
void AboutBox::showVersion() { version_->setText(QString("Version") + kVersionLine + "\nJuly 1997 Release"); }

// Centred on the screen the platform reports, rather than by the dialog's
// own guess at the window frame.
void AboutBox::showEvent(QShowEvent* event)
{
    move(components::centredOnScreen(desktop_, frameGeometry().size()));
    QDialog::showEvent(event);
}

// The keyboard is read once, at the double click: the keys still held
// after the first box has been closed do not matter.
void AboutBox::showVersionOrCredits()
{
    const bool versionKey = desktop_.keyDown(platform::Key::LetterV);
    const bool creditsKey = desktop_.keyDown(platform::Key::LetterC);
    // Two separate tests, not an either-or: with V and C both held the version box comes first and
    // the credits follow, and with neither held the double click does nothing.
    if (versionKey) {
        prompts_.message({components::MessageKind::Information, kVersionText, components::kOk, 0, "Version"});
    }
    if (creditsKey) {
        prompts_.message(
            {components::MessageKind::Information, kCreditsText, components::kOk, 0, "Take a bow guys..."});
    }
}

}  // namespace nuvolar::dialogs
