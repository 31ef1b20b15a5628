/*
 * Builds a fixed-size about box with hand-placed controls and centres it on the platform's screen
 * when it is shown. The constructor creates the controls, gives them one shared help context and
 * ends with FormCreate(), which fills in the version label. The desktop and the prompts are held
 * by reference and must outlive the dialog: showEvent() asks the desktop for the screen size,
 * while ImejDblClick() asks it which keys are held and shows its boxes through the prompts.
 */
#include "dialogs/TfrmAbout.h"

#include "components/HelpContext.h"
#include "components/ProductLogo.h"
#include "components/Prompts.h"
#include "dialogs/GlyphButton.h"
#include "platform/Desktop.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QStyle>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 1;

// The version number and build tag repeat those of TfrmAbout::kVersionLine, which the dialog
// itself displays, so a change of version has to be made in both places.
const char* const kVersionText = "\nVersion 1.10  (027.16)\nJuly 1997 Release\n";
const char* const kCreditsText =
    "\nWith thanks to everyone who tried the early builds,\n"
    "reported what went wrong and asked for what was missing.\n";
const char* const kNoteText =
    "Nuvolar puts a Start menu of program groups, a Run box with its history, a clock, "
    "a resources gauge and a few desk tools into one bar along the bottom of the screen, "
    "out of the way until the pointer comes near.\n\n"
    "This program is provided as it is, without warranty of any kind.";

}  // namespace

TfrmAbout::TfrmAbout(platform::Desktop& desktop, components::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label3(new QLabel("Nuvolar Launch Panel", this)),
      Bevel1(new QFrame(this)),
      Imej(new components::ProductLogo(this)),
      LCpy(new QLabel(this)),
      LNote(new QLabel(kNoteText, this)),
      OKBtn(new GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      desktop_(desktop),
      prompts_(prompts)
{
    setObjectName("frmAbout");
    setWindowTitle("About Nuvolar");
    setFixedSize(393, 313);
    components::setHelpContext(this, kHelpContext);

    Label3->setObjectName("Label3");
    Label3->setGeometry(0, 10, 393, 21);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont arial("Arial");
    // A size in pixels, not points, keeps the title within its 21-pixel label whatever the
    // screen's resolution.
    arial.setPixelSize(16);
    arial.setBold(true);
    arial.setItalic(true);
    Label3->setFont(arial);
    QPalette navy = Label3->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label3->setPalette(navy);

    Bevel1->setObjectName("Bevel1");
    // The bevel ends at x 385 and y 305, leaving 8 pixels to the dialog's edges. What it surrounds
    // must stay inside by hand: the note, for one, ends at x 369 and y 294.
    Bevel1->setGeometry(8, 40, 377, 265);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Imej->setObjectName("Imej");
    Imej->setGeometry(24, 48, components::ProductLogo::kDesignWidth, components::ProductLogo::kDesignHeight);
    connect(Imej, &components::ProductLogo::doubleClicked, this, &TfrmAbout::ImejDblClick);

    LCpy->setObjectName("LCpy");
    LCpy->setGeometry(100, 56, 221, 41);
    LCpy->setWordWrap(true);
    LCpy->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LNote->setObjectName("LNote");
    LNote->setGeometry(24, 184, 345, 110);
    LNote->setWordWrap(true);
    LNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(322, 50, 48, 46);
    OKBtn->setDefault(true);
    OKBtn->setToolTip("Close this window");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The casts give the list a single element type; without them it could not be deduced from the
    // different pointer types.
    for (QWidget* control : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Bevel1),
                             static_cast<QWidget*>(Imej), static_cast<QWidget*>(LCpy),
                             static_cast<QWidget*>(LNote), static_cast<QWidget*>(OKBtn)}) {
        components::setHelpContext(control, kHelpContext);
    }
    // The bevel is only a frame; the controls it surrounds stay above it.
    Bevel1->lower();
    OKBtn->setFocus();

    FormCreate();
}

void TfrmAbout::FormCreate()
{
    // kVersionLine brings its own leading space, so the first line reads "Version 1.10  (027.16)".
    // The QString is needed because two plain character pointers cannot be added.
    LCpy->setText(QString("Version") + kVersionLine + "\nJuly 1997 Release");
}

// Centred on the screen the platform reports, rather than by the dialog's
// own guess at the window frame.
void TfrmAbout::showEvent(QShowEvent* event)
{
    // The move comes before the base class handler, which would otherwise pick a position of its
    // own for a dialog not yet moved. On a 1024 by 768 screen, a frame of 401 by 347 goes to (311,
    // 210), the halves being rounded down.
    const platform::ScreenSize screen = desktop_.screenSize();
    const QRect frame = frameGeometry();
    move((screen.width - frame.width()) / 2, (screen.height - frame.height()) / 2);
    QDialog::showEvent(event);
}

// The keyboard is read once, at the double click: the keys still held
// after the first box has been closed do not matter.
void TfrmAbout::ImejDblClick()
{
    const bool versionKey = desktop_.keyDown(platform::Key::LetterV);
    const bool creditsKey = desktop_.keyDown(platform::Key::LetterC);
    // Two separate tests, so holding both keys brings up the version box and then the credits box;
    // with neither held, nothing happens.
    if (versionKey) {
        prompts_.message({components::MessageKind::Information, kVersionText, components::kOk, 0, "Version"});
    }
    if (creditsKey) {
        prompts_.message({components::MessageKind::Information, kCreditsText, components::kOk, 0,
                          "Take a bow guys..."});
    }
}

}  // namespace nuvolar::dialogs
