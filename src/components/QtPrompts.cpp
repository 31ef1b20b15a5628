#include "components/QtPrompts.h"

#include "components/ExecutableFilesProxy.h"
#include "components/QtText.h"
#include "components/controls/DirectoryChooser.h"
#include "components/look/FontSizeLimits.h"
#include "components/help/HelpContext.h"
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace nuvolar::components {

namespace {

struct ButtonRow {
    Button button;
    QMessageBox::StandardButton standard;
    Answer answer;
    const char* caption = nullptr;  // instead of the standard button's own
};

// In the order in which a box picks its default button: the first one it has.
constexpr std::array<ButtonRow, 8> kButtons{{
    {kOk, QMessageBox::Ok, Answer::Ok},
    {kYes, QMessageBox::Yes, Answer::Yes},
    {kRetry, QMessageBox::Retry, Answer::Retry},
    {kSaveAs, QMessageBox::Save, Answer::SaveAs, "Save &As..."},
    {kAbort, QMessageBox::Abort, Answer::Abort},
    {kIgnore, QMessageBox::Ignore, Answer::Ignore},
    {kNo, QMessageBox::No, Answer::No},
    {kCancel, QMessageBox::Cancel, Answer::Cancel},
}};

// Closing a box from its frame or with Esc presses the first of these it
// has; a box with none of them (Retry and Ignore) cannot be closed so.
constexpr std::array<Button, 3> kEscapeOrder{kCancel, kNo, kOk};

struct IconRow {
    MessageKind kind;
    QMessageBox::Icon icon;
};

constexpr std::array<IconRow, 4> kIcons{{
    {MessageKind::Information, QMessageBox::Information},
    {MessageKind::Warning, QMessageBox::Warning},
    {MessageKind::Error, QMessageBox::Critical},
    {MessageKind::Confirmation, QMessageBox::Question},
}};

QMessageBox::Icon iconFor(MessageKind kind)
{
    const auto row = std::find_if(kIcons.begin(), kIcons.end(), [&](const IconRow& r) { return r.kind == kind; });
    return row == kIcons.end() ? QMessageBox::NoIcon : row->icon;
}

// A modal prompt hands the keyboard back to the window that had it, as its
// owner got it back on the classic desktop: without a window manager the X
// server would give it to nobody, and with one the window's field chosen
// meanwhile (Retry's) is only reported focused once the window is active.
class KeyboardReturn {
public:
    KeyboardReturn() : before_(QApplication::activeWindow()) {}
    ~KeyboardReturn()
    {
        if (before_ && before_->isVisible() && QApplication::activeWindow() != before_) before_->activateWindow();
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> before_;
};

// The classic "all files" pattern means every file; on Linux many files
// (programs above all) have no dot in their names.
QString linuxPattern(const QString& pattern) { return pattern == "*.*" ? QString("*") : pattern; }

// Qt gives an open popup all of the pointer's and the keyboard's input, so
// a dialog shown under one could not be answered. A menu item that starts
// at once (ColumnMenu::setStartsAtOnce) runs its command with its menus
// still open in Qt's eyes, though off the screen; they close here.
void closeOpenPopups()
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup) popup->hide();
        if (QApplication::activePopupWidget() == popup) break;
    }
}

}  // namespace

QtPrompts::QtPrompts(platform::HelpViewer& help, std::string helpFile, std::string applicationTitle)
    : help_(help), helpFile_(std::move(helpFile)), applicationTitle_(std::move(applicationTitle))
{}

Answer QtPrompts::message(const Message& message)
{
    closeOpenPopups();
    QMessageBox box(iconFor(message.kind), captionOr(message.caption), toQString(message.text));
    box.setTextFormat(Qt::PlainText);
    setHelpContext(&box, message.helpContext);

    std::map<QAbstractButton*, Answer> answers;
    std::map<Button, QAbstractButton*> byFlag;
    for (const ButtonRow& row : kButtons) {
        if (message.buttons & row.button) {
            QAbstractButton* added = box.addButton(row.standard);
            if (row.caption != nullptr) added->setText(QString::fromLatin1(row.caption));
            answers[added] = row.answer;
            byFlag[row.button] = added;
        }
    }
    for (const ButtonRow& row : kButtons) {
        if (byFlag.count(row.button) != 0) {
            box.setDefaultButton(static_cast<QPushButton*>(byFlag[row.button]));
            break;
        }
    }
    for (Button escape : kEscapeOrder) {
        if (byFlag.count(escape) != 0) {
            box.setEscapeButton(byFlag[escape]);
            break;
        }
    }
    if (message.buttons & kHelp) {
        QPushButton* helpButton = box.addButton(QMessageBox::Help);
        // The box closes on any button of its row; Help must leave it open,
        // so its click reaches only the help viewer.
        QObject::disconnect(helpButton, &QAbstractButton::clicked, nullptr, nullptr);
        const int context = message.helpContext;
        QObject::connect(helpButton, &QAbstractButton::clicked, &box, [this, context] { showHelp(context); });
    }

    {
        const KeyboardReturn back;
        box.exec();
    }
    const auto answer = answers.find(box.clickedButton());
    if (answer != answers.end()) {
        return answer->second;
    }
    for (Button escape : kEscapeOrder) {
        if (byFlag.count(escape) != 0) {
            return answers[byFlag[escape]];
        }
    }
    return Answer::Cancel;
}

std::optional<std::string> QtPrompts::inputQuery(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial)
{
    closeOpenPopups();
    QInputDialog dialog;
    dialog.setWindowTitle(captionOr(caption));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(toQString(prompt));
    dialog.setTextValue(toQString(initial));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(kMaxInputChars);
    }
    const KeyboardReturn back;
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return toUtf8(dialog.textValue());
}

std::optional<std::string> QtPrompts::openFile(const FileDialogSpec& request) { return runFileDialog(request, false); }

std::optional<std::string> QtPrompts::saveFile(const FileDialogSpec& request) { return runFileDialog(request, true); }

std::optional<std::string> QtPrompts::runFileDialog(const FileDialogSpec& request, bool save)
{
    closeOpenPopups();
    QFileDialog dialog(nullptr, captionOr(request.title));
    prepareFileDialog(dialog, request, save);
    const KeyboardReturn back;
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) {
            break;
        }
        if (pathIsAcceptable(dialog, request, chosen.front())) {
            return toUtf8(chosen.front());
        }
    }
    return std::nullopt;
}

void QtPrompts::prepareFileDialog(QFileDialog& dialog, const FileDialogSpec& request, bool save)
{
    // Qt's own dialog everywhere, so the filters, the Help button and the
    // checks behave the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!request.executablesFilter.empty()) showExecutablesWith(dialog, toQString(request.executablesFilter));
    // File names the program creates are lower case, extensions included.
    dialog.setDefaultSuffix(toQString(request.defaultExtension).toLower());

    const QFileInfo name(toQString(request.fileName));
    QString directory = toQString(request.initialDirectory);
    if (directory.isEmpty() && !request.fileName.empty() && name.isAbsolute()) {
        directory = name.absolutePath();
    }
    if (!directory.isEmpty() && QFileInfo(directory).isDir()) {
        dialog.setDirectory(directory);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(name.isAbsolute() ? name.fileName() : toQString(request.fileName));
    }
    addHelpButton(dialog, request.helpContext);
}

// The checks the classic dialogs made before they closed; the dialog stays
// open (it is run again) until the choice passes them or is cancelled.
bool QtPrompts::pathIsAcceptable(QFileDialog& dialog, const FileDialogSpec& request, const QString& chosen)
{
    const QFileInfo file(chosen);
    QString problem;
    if (request.pathMustExist && !file.absoluteDir().exists()) {
        problem = QString("The path %1 does not exist.").arg(QDir::toNativeSeparators(file.absolutePath()));
    } else if (request.fileMustExist && !file.exists()) {
        problem = QString("The file %1 does not exist.").arg(file.fileName());
    }
    if (problem.isEmpty()) {
        return true;
    }
    QMessageBox::warning(&dialog, dialog.windowTitle(), problem);
    return false;
}

std::optional<config::FontSpec> QtPrompts::chooseFont(const config::FontSpec& initial, int minPointSize,
                                                      int maxPointSize, int helpContext)
{
    closeOpenPopups();
    const auto clampSize = [&](int size) { return std::clamp(size, minPointSize, maxPointSize); };
    // The dialog lists installed families only; a classic name from an older
    // file ("MS Sans Serif") is not among them, and the dialog would open at
    // some unrelated font. It opens at the family the bar is drawn in.
    const QString seenFamily = QFontInfo(QFont(toQString(initial.name))).family();
    QFont font(seenFamily);
    font.setPointSize(clampSize(initial.pointSize));
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);

    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(font);
    limitFontSizes(dialog, minPointSize, maxPointSize);
    addHelpButton(dialog, helpContext);
    const KeyboardReturn back;
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QFont chosen = dialog.selectedFont();
    config::FontSpec result;
    // The family as chosen; the one the dialog opened at is the font the
    // stored name already stands for, and that name is kept.
    result.name = chosen.family() == seenFamily ? initial.name : toUtf8(chosen.family());
    result.pointSize = clampSize(chosen.pointSize() > 0 ? chosen.pointSize() : initial.pointSize);
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    result.underline = chosen.underline();
    result.strikeOut = chosen.strikeOut();
    return result;
}

std::optional<std::uint32_t> QtPrompts::chooseColor(std::uint32_t initialRgb, int helpContext)
{
    closeOpenPopups();
    QColorDialog dialog(QColor::fromRgb(static_cast<QRgb>(initialRgb & 0xFFFFFFu)));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    addHelpButton(dialog, helpContext);
    const KeyboardReturn back;
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(dialog.currentColor().rgb()) & 0xFFFFFFu;
}

std::optional<std::string> QtPrompts::chooseDirectory(const std::string& start, const std::string& caption,
                                                      int helpContext)
{
    closeOpenPopups();
    DirectoryChooser chooser;
    chooser.setDirectory(toQString(start));
    chooser.setCaption(caption.empty() ? QString::fromLatin1(DirectoryChooser::kDefaultCaption) : toQString(caption));
    chooser.setHelpContext(helpContext);
    const KeyboardReturn back;
    if (!chooser.execute()) {
        return std::nullopt;
    }
    return toUtf8(chooser.directory());
}

int QtPrompts::runModal(QDialog& form)
{
    closeOpenPopups();
    const KeyboardReturn back;
    return form.exec();
}

QStringList QtPrompts::nameFilters(const std::string& classicFilter)
{
    const QStringList parts = toQString(classicFilter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts)) {
            patterns << linuxPattern(pattern);
        }
        if (parts[i].trimmed().isEmpty() || patterns.isEmpty()) {
            continue;
        }
        // Qt matches the patterns in the last parentheses and, with
        // HideNameFilterDetails, shows only the text before them.
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

// The filter is on while the chosen name filter is the one described, so
// choosing another (all files, say) shows everything again.
void QtPrompts::showExecutablesWith(QFileDialog& dialog, const QString& description)
{
    auto* proxy = new ExecutableFilesProxy(&dialog);
    dialog.setProxyModel(proxy);
    const auto follow = [proxy, description](const QString& chosen) { proxy->setActive(chosen.startsWith(description)); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, follow);
    follow(dialog.selectedNameFilter());
}

void QtPrompts::addHelpButton(QDialog& dialog, int context)
{
    setHelpContext(&dialog, context);
    if (context == 0) {
        return;
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons) {
        return;
    }
    QPushButton* helpButton = buttons->addButton(QDialogButtonBox::Help);
    helpButton->setAutoDefault(false);
    QObject::connect(helpButton, &QAbstractButton::clicked, &dialog, [this, context] { showHelp(context); });
}

void QtPrompts::showHelp(int context)
{
    if (context != 0) {
        help_.showContext(helpFile_, context);
    } else {
        help_.showContents(helpFile_);
    }
}

QString QtPrompts::captionOr(const std::string& caption) const
{
    return toQString(caption.empty() ? applicationTitle_ : caption);
}

}  // namespace nuvolar::components
