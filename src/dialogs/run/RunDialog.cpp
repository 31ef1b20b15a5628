#include "dialogs/run/RunDialog.h"

#include "components/accessible/NamedComboBoxAccessible.h"
#include "components/help/HelpContext.h"
#include "components/menu/TypedKeys.h"
#include "dialogs/common/CommandLineBrowse.h"
#include "components/controls/GlyphButton.h"
#include "dialogs/run/MatchList.h"
#include "platform/HelpViewer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 21;

// The combo box holds at most 255 UTF-16 units; a longer text is cut there,
// but never between the two halves of one character.
QString cutToCommandLength(QString text)
{
    if (text.size() > RunDialog::kMaxCommandChars) {
        qsizetype keep = RunDialog::kMaxCommandChars;
        if (text.at(keep - 1).isHighSurrogate()) {
            --keep;
        }
        text.truncate(keep);
    }
    return text;
}

}  // namespace

RunDialog::RunDialog(components::Prompts& prompts, platform::HelpViewer& help, std::string helpFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      frame_(new QFrame(this)),
      commandLabel_(new QLabel("&Command line:", this)),
      commandBox_(new QComboBox(this)),
      okButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this)),
      cancelButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this)),
      helpButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DialogHelpButton), "&Help", this)),
      browseButton_(new components::GlyphButton(style()->standardIcon(QStyle::SP_DirOpenIcon), "&Browse...", this)),
      browseRequest_(commandLineBrowseRequest("Browse command line", kHelpContext)),
      prompts_(prompts),
      help_(help),
      helpFile_(std::move(helpFile))
{
    setObjectName("runDialog");
    // The letters typed in the Start menu that opened it come here.
    setProperty(components::TypedKeys::kTakesTypedText, true);
    setWindowTitle("Run");
    setFixedSize(379, 141);
    components::setHelpContext(this, kHelpContext);
    createControls();
    commandBox_->setFocus();
}

void RunDialog::createControls()
{
    frame_->setObjectName("frame");
    frame_->setGeometry(8, 8, 363, 123);
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    commandLabel_->setObjectName("commandLabel");
    commandLabel_->move(20, 25);
    commandLabel_->adjustSize();
    commandLabel_->setBuddy(commandBox_);

    commandBox_->setObjectName("commandBox");
    commandBox_->setGeometry(20, 40, 341, 21);
    commandBox_->setEditable(true);
    // The text is run exactly as typed: no completion from the history and
    // no entries added to the list behind the user's back.
    commandBox_->setCompleter(nullptr);
    commandBox_->setInsertPolicy(QComboBox::NoInsert);
    commandBox_->lineEdit()->setMaxLength(kMaxCommandChars);
    components::NamedComboBoxAccessible::name(*commandBox_, QStringLiteral("Command line:"));
    connect(commandBox_, &QComboBox::editTextChanged, this, &RunDialog::enableOkForText);

    okButton_->setObjectName("okButton");
    okButton_->setGeometry(84, 70, 60, 50);
    okButton_->setDefault(true);
    okButton_->setEnabled(false);
    connect(okButton_, &QPushButton::clicked, this, &RunDialog::confirm);

    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setGeometry(148, 70, 60, 50);
    cancelButton_->setToolTip("Abort");
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    helpButton_->setObjectName("helpButton");
    helpButton_->setGeometry(212, 70, 60, 50);
    helpButton_->setToolTip("Get help");
    connect(helpButton_, &QPushButton::clicked, this, &RunDialog::showHelp);

    browseButton_->setObjectName("browseButton");
    browseButton_->setGeometry(290, 70, 70, 50);
    browseButton_->setToolTip("Browse for a program/document");
    connect(browseButton_, &QPushButton::clicked, this, &RunDialog::browse);

    for (QWidget* control : std::initializer_list<QWidget*>{frame_, commandLabel_, commandBox_, okButton_,
                                                            cancelButton_, helpButton_, browseButton_}) {
        components::setHelpContext(control, kHelpContext);
    }
}

void RunDialog::placeAbove(int barTop, int screenLeft)
{
    barTop_ = barTop;
    screenLeft_ = screenLeft;
    placed_ = true;
    applyPlacement();
}

// The frame's height is known for certain only once the window is on the
// screen, so the placement is made again when the dialog is shown.
void RunDialog::applyPlacement()
{
    placedFrameHeight_ = frameGeometry().height();
    move(screenLeft_, barTop_ - placedFrameHeight_);
}

void RunDialog::showEvent(QShowEvent* event)
{
    if (placed_) {
        applyPlacement();
    }
    QDialog::showEvent(event);
}

// A window manager frames the dialog only after it is mapped, and moves the
// client area down by the title bar it adds; the frame is known from that
// move on, so the dialog is placed again by its frame. Only a frame of a new
// height does that: the user's own moves of the dialog are left alone.
void RunDialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (placed_ && isVisible() && frameGeometry().height() != placedFrameHeight_) {
        applyPlacement();
    }
    if (matchList_ != nullptr) matchList_->follow(fieldOnScreen());
}

void RunDialog::offerMatches(std::vector<SearchCandidate> candidates)
{
    candidates_ = std::move(candidates);
    search_ = std::make_unique<RunSearch>(candidates_);
    if (matchList_ == nullptr) {
        matchList_ = new MatchList(this);
        connect(matchList_, &MatchList::rowChosen, this, &RunDialog::chooseMatch);
        connect(commandBox_->lineEdit(), &QLineEdit::textEdited, this, &RunDialog::showMatchesFor);
        // The line edit's focus proxy is the combo box: the keys come there.
        commandBox_->installEventFilter(this);
        // The history's own drop-down list takes the match list's place.
        commandBox_->view()->window()->installEventFilter(this);
    }
    // Offered anew while the user types (a source filled in): the matches
    // shown follow.
    if (!searchedText_.isEmpty() && searchedText_ == commandBox_->currentText()) showMatchesFor(searchedText_);
}

// A row shows the candidate's name and, apart from it, its command.
void RunDialog::showMatchesFor(const QString& text)
{
    searchedText_ = text;
    shownMatches_ = search_->find(text.toStdString(), MatchList::kShownRows);
    QStringList rows;
    QList<QIcon> icons;
    for (const SearchMatch& match : shownMatches_) {
        const SearchCandidate& candidate = candidates_[match.candidate];
        QString row = QString::fromStdString(candidate.name.empty() ? candidate.command : candidate.name);
        if (!candidate.name.empty() && !candidate.command.empty()) {
            row += QStringLiteral("   (") + QString::fromStdString(candidate.command) + QLatin1Char(')');
        }
        rows.append(row);
        if (matchIcons_) icons.append(matchIcons_(candidate));
    }
    matchList_->showRows(rows, fieldOnScreen(), icons);
}

QRect RunDialog::fieldOnScreen() const { return {commandBox_->mapToGlobal(QPoint(0, 0)), commandBox_->size()}; }

// The list is a window of its own above all others: it goes with the dialog
// when the dialog moves, and away when another window becomes the active one.
void RunDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && matchList_ != nullptr && !isActiveWindow()) {
        matchList_->hide();
    }
}

bool RunDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && matchList_ != nullptr && watched == commandBox_) {
        return takeListKey(static_cast<QKeyEvent*>(event)->key());
    }
    if (event->type() == QEvent::Show && matchList_ != nullptr && watched == commandBox_->view()->window()) {
        matchList_->hide();
    }
    return QDialog::eventFilter(watched, event);
}

// The keys the list takes while it is shown; all others go on to the field.
bool RunDialog::takeListKey(int key)
{
    if (!matchList_->isVisible()) return false;
    switch (key) {
    case Qt::Key_Down: return matchList_->step(1);
    case Qt::Key_Up: return matchList_->step(-1);
    case Qt::Key_Escape: matchList_->hide(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (matchList_->highlighted() < 0) return false;
        chooseMatch(matchList_->highlighted());
        return true;
    default: return false;
    }
}

void RunDialog::chooseMatch(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= shownMatches_.size()) return;
    chosenMatch_ = shownMatches_[static_cast<std::size_t>(row)].candidate;
    matchList_->hide();
    confirm();
}

void RunDialog::hideEvent(QHideEvent* event)
{
    if (matchList_ != nullptr) matchList_->hide();
    QDialog::hideEvent(event);
}

void RunDialog::fillHistory(const std::vector<std::string>& commands)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(commands.size()));
    for (const std::string& command : commands) {
        items.append(QString::fromStdString(command));
    }
    commandBox_->addItems(items);
    // Adding items to an empty combo box selects the first; the dialog
    // starts with an empty text all the same.
    commandBox_->setCurrentIndex(-1);
    commandBox_->clearEditText();
}

std::string RunDialog::commandLine() const { return cutToCommandLength(commandBox_->currentText()).toStdString(); }

void RunDialog::enableOkForText() { okButton_->setEnabled(!commandBox_->currentText().isEmpty()); }

void RunDialog::browse()
{
    const std::optional<std::string> chosen = prompts_.openFile(browseRequest_);
    if (!chosen) {
        return;
    }
    commandBox_->setEditText(cutToCommandLength(QString::fromStdString(*chosen)));
    commandBox_->setFocus();
    okButton_->setEnabled(true);
}

void RunDialog::confirm()
{
    confirmed_ = true;
    accept();
}

void RunDialog::showHelp() { help_.showContext(helpFile_, kHelpContext); }

}  // namespace nuvolar::dialogs
