#pragma once

#include "components/Prompts.h"

#include <QStringList>

#include <string>

class QDialog;
class QFileDialog;

namespace nuvolar::platform {
class HelpViewer;
}

namespace nuvolar::components {

// The program's prompts as Qt dialogs.
//
// - Message boxes show the icon of their kind (a question mark for a
//   confirmation), the buttons asked for and, when asked, a Help button
//   that opens the help file at the message's context and leaves the box
//   open, as the classic boxes did. The caption is the application's title
//   unless the message names one.
// - Every dialog carries its help context, so F1 (HelpKeyFilter) finds it,
//   and the common dialogs with a context get a Help button. The folder
//   chooser is our own form, which has OK and Cancel only: F1 is its help.
// - Colours are 0x00RRGGBB.
class QtPrompts : public Prompts {
public:
    static constexpr int kMaxInputChars = 255;

    QtPrompts(platform::HelpViewer& help, std::string helpFile, std::string applicationTitle = "Nuvolar 1.10");

    Answer message(const Message& message) override;
    std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
    std::optional<std::string> openFile(const FileDialogSpec& request) override;
    std::optional<std::string> saveFile(const FileDialogSpec& request) override;
    std::optional<config::FontSpec> chooseFont(const config::FontSpec& initial, int minPointSize, int maxPointSize,
                                               int helpContext) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initialRgb, int helpContext) override;
    std::optional<std::string> chooseDirectory(const std::string& start, const std::string& caption,
                                               int helpContext) override;
    int runModal(QDialog& form) override;

    // The classic filter list "Description|patterns|..." as Qt name
    // filters. The description shows exactly as written; the patterns
    // (separated by ";" or blanks) do the matching.
    static QStringList nameFilters(const std::string& classicFilter);

private:
    std::optional<std::string> runFileDialog(const FileDialogSpec& request, bool save);
    void prepareFileDialog(QFileDialog& dialog, const FileDialogSpec& request, bool save);
    bool pathIsAcceptable(QFileDialog& dialog, const FileDialogSpec& request, const QString& chosen);
    static void showExecutablesWith(QFileDialog& dialog, const QString& description);
    // Adds a Help button to a Qt common dialog's button row; it opens the
    // help file at `context` and leaves the dialog open.
    void addHelpButton(QDialog& dialog, int context);
    void showHelp(int context);
    QString captionOr(const std::string& caption) const;

    platform::HelpViewer& help_;
    std::string helpFile_;
    std::string applicationTitle_;
};

}  // namespace nuvolar::components
