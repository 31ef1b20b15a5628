/*
 * Asks the user for a command line, typed, picked from the history or browsed for, and leaves it
 * for the caller to read; nothing is run here. The constructor builds the controls, and the caller
 * may then add the history with fillHistory() and set the dialog's position with placeAbove().
 * Edits pass through RunBoxChange(), which allows OK only for a non-empty text. OKBtnClick()
 * records acceptance in Tag, and commandLine() returns the text. The prompts and the help viewer
 * are held by reference and must outlive the dialog.
 */
#include "dialogs/TfrmDlg.h"

#include "components/HelpContext.h"
#include "dialogs/GlyphButton.h"
#include "platform/HelpViewer.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <array>
#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 21;

struct FileFilter {
    const char* description;
    const char* patterns;
};

// The order here is the order of the entries in the filter string. A '|' may not occur in either
// text, since browseDialog() uses it as the separator.
constexpr std::array<FileFilter, 4> kBrowseFilters{{
    {"Programs (*.exe, *.com, *.pif, *.bat)", "*.exe *.com *.pif *.bat"},
    {"Help Files (*.hlp)", "*.hlp"},
    {"Documents (*.wri, *.txt)", "*.wri *.txt"},
    {"All Files (*.*)", "*.*"},
}};

// Joins descriptions and patterns alternately with '|', so the string begins "Programs (*.exe,
// *.com, *.pif, *.bat)|*.exe *.com *.pif *.bat|Help Files (*.hlp)|*.hlp". The separator is put
// before each pair but the first, which leaves no empty field at either end.
components::FileDialogSpec browseDialog()
{
    components::FileDialogSpec request;
    request.title = "Browse command line";
    for (const FileFilter& filter : kBrowseFilters) {
        if (!request.filter.empty()) {
            request.filter += '|';
        }
        request.filter += std::string(filter.description) + '|' + filter.patterns;
    }
    request.helpContext = kHelpContext;
    return request;
}

// The combo box holds at most 255 UTF-16 units; a longer text is cut there,
// but never between the two halves of one character.
QString cutToCommandLength(QString text)
{
    if (text.size() > TfrmDlg::kMaxCommandChars) {
        qsizetype keep = TfrmDlg::kMaxCommandChars;
        // With 300 units, the last one kept would be at index 254. If that is the first half of a
        // surrogate pair, its second half falls beyond the cut, so only 254 units are kept. A text
        // of exactly the limit is returned unchanged.
        if (text.at(keep - 1).isHighSurrogate()) {
            --keep;
        }
        text.truncate(keep);
    }
    return text;
}

}  // namespace

TfrmDlg::TfrmDlg(components::Prompts& prompts, platform::HelpViewer& help, std::string helpFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Bevel1(new QFrame(this)),
      Label1(new QLabel("&Command line:", this)),
      RunBox(new QComboBox(this)),
      OKBtn(new GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      CancelBtn(new GlyphButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this)),
      HelpBtn(new GlyphButton(style()->standardIcon(QStyle::SP_DialogHelpButton), "&Help", this)),
      BrowseBtn(new GlyphButton(style()->standardIcon(QStyle::SP_DirOpenIcon), "&Browse...", this)),
      BrowseDlg(browseDialog()),
      prompts_(prompts),
      help_(help),
      helpFile_(std::move(helpFile))
{
    setObjectName("frmDlg");
    setWindowTitle("Run");
    setFixedSize(379, 141);
    components::setHelpContext(this, kHelpContext);
    createControls();
    RunBox->setFocus();
}

void TfrmDlg::createControls()
{
    Bevel1->setObjectName("Bevel1");
    Bevel1->setGeometry(8, 8, 363, 123);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1->setObjectName("Label1");
    Label1->move(20, 25);
    Label1->adjustSize();
    Label1->setBuddy(RunBox);

    RunBox->setObjectName("RunBox");
    RunBox->setGeometry(20, 40, 341, 21);
    // This has to come before the completer, the length limit and any other use of lineEdit(): a
    // combo box that is not editable has no line edit, and lineEdit() would return null.
    RunBox->setEditable(true);
    // The text is run exactly as typed: no completion from the history and
    // no entries added to the list behind the user's back.
    RunBox->setCompleter(nullptr);
    RunBox->setInsertPolicy(QComboBox::NoInsert);
    RunBox->lineEdit()->setMaxLength(kMaxCommandChars);
    connect(RunBox, &QComboBox::editTextChanged, this, &TfrmDlg::RunBoxChange);

    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(84, 70, 60, 50);
    OKBtn->setDefault(true);
    // The box starts empty, so OK starts disabled; RunBoxChange() enables it at the first
    // character.
    OKBtn->setEnabled(false);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmDlg::OKBtnClick);

    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(148, 70, 60, 50);
    CancelBtn->setToolTip("Abort");
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setGeometry(212, 70, 60, 50);
    HelpBtn->setToolTip("Get help");
    connect(HelpBtn, &QPushButton::clicked, this, &TfrmDlg::HelpBtnClick);

    BrowseBtn->setObjectName("BrowseBtn");
    BrowseBtn->setGeometry(290, 70, 70, 50);
    BrowseBtn->setToolTip("Browse for a program/document");
    connect(BrowseBtn, &QPushButton::clicked, this, &TfrmDlg::BrowseBtnClick);

    for (QWidget* control : std::initializer_list<QWidget*>{Bevel1, Label1, RunBox, OKBtn, CancelBtn, HelpBtn,
                                                            BrowseBtn}) {
        components::setHelpContext(control, kHelpContext);
    }
}

void TfrmDlg::placeAbove(int barTop)
{
    // The position is remembered as well as applied, because showEvent() needs it again once the
    // frame is known.
    barTop_ = barTop;
    placed_ = true;
    applyPlacement();
}

// The frame's height is known for certain only once the window is on the
// screen, so the placement is made again when the dialog is shown.
void TfrmDlg::applyPlacement()
{
    // The bottom of the frame meets the bar's top edge, at the left of the screen. With the bar at
    // 740 and a frame 171 high, the dialog goes to y 569; counting only the 141 of the client area
    // would give 599 and let it overlap the bar.
    move(0, barTop_ - frameGeometry().height());
}

void TfrmDlg::showEvent(QShowEvent* event)
{
    if (placed_) {
        applyPlacement();
    }
    QDialog::showEvent(event);
}

// The commands are appended in the order given, so a second call adds to the earlier entries
// instead of replacing them. Clearing the text at the end also reaches RunBoxChange(), which
// disables OK again after the first entry had briefly enabled it.
void TfrmDlg::fillHistory(const std::vector<std::string>& commands)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(commands.size()));
    for (const std::string& command : commands) {
        items.append(QString::fromStdString(command));
    }
    RunBox->addItems(items);
    // Adding items to an empty combo box selects the first; the dialog
    // starts with an empty text all the same.
    RunBox->setCurrentIndex(-1);
    RunBox->clearEditText();
}

std::string TfrmDlg::commandLine() const
{
    // The limit counts UTF-16 units, not bytes: 255 accented letters such as "é" come back as 510
    // bytes of UTF-8.
    return cutToCommandLength(RunBox->currentText()).toStdString();
}

void TfrmDlg::RunBoxChange()
{
    OKBtn->setEnabled(!RunBox->currentText().isEmpty());
}

void TfrmDlg::BrowseBtnClick()
{
    const std::optional<std::string> chosen = prompts_.openFile(BrowseDlg);
    if (!chosen) {
        return;
    }
    // Cut before it enters the box, because the edit field's own limit counts plain units and
    // could split a surrogate pair.
    RunBox->setEditText(cutToCommandLength(QString::fromStdString(*chosen)));
    RunBox->setFocus();
    OKBtn->setEnabled(true);
}

void TfrmDlg::OKBtnClick()
{
    // Set before accept(), so that whatever reacts to the dialog's closing already finds it.
    // Cancel goes straight to reject() and leaves Tag alone.
    Tag = 1;
    accept();
}

void TfrmDlg::HelpBtnClick()
{
    help_.showContext(helpFile_, kHelpContext);
}

}  // namespace nuvolar::dialogs
