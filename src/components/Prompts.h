#pragma once

#include "config/FontSpec.h"

#include <cstdint>
#include <optional>
#include <string>

class QDialog;

namespace nuvolar::components {

enum class MessageKind { Information, Warning, Error, Confirmation };

// Buttons of a message box, combined with |.
enum Button : unsigned {
    kOk = 1u << 0,
    kCancel = 1u << 1,
    kYes = 1u << 2,
    kNo = 1u << 3,
    kRetry = 1u << 4,
    kIgnore = 1u << 5,
    kAbort = 1u << 6,
    kHelp = 1u << 7,
    kSaveAs = 1u << 8,  // "Save &As...": the save dialog, for a save that failed
};
using Buttons = unsigned;

// What closed a message box. Closing it from its frame counts as Cancel (or
// No, or Ok, when the box has no Cancel button, as the classic boxes did).
enum class Answer { Ok, Cancel, Yes, No, Retry, Ignore, Abort, SaveAs };

struct Message {
    MessageKind kind = MessageKind::Information;
    std::string text;  // "\n" is a line break
    Buttons buttons = kOk;
    int helpContext = 0;  // 0: none; Help opens the help file at it
    std::string caption;  // empty: the application's title
};

// A file dialog. `filter` is the classic "Description|patterns|..." list
// (patterns separated by ";" or blanks).
struct FileDialogSpec {
    std::string title;
    std::string filter;
    // The description of the filter (in `filter`) that shows folders and
    // executable files only, whatever its patterns; empty: none does.
    std::string executablesFilter;
    std::string defaultExtension;  // without the dot
    std::string fileName;
    std::string initialDirectory;
    int helpContext = 0;
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool confirmOverwrite = false;
};

// Every modal interaction of the program. Production shows Qt dialogs;
// tests answer from a script and may drive our own forms before they close.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer message(const Message& message) = 0;
    virtual std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;
    virtual std::optional<std::string> openFile(const FileDialogSpec& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogSpec& request) = 0;
    virtual std::optional<config::FontSpec> chooseFont(const config::FontSpec& initial, int minPointSize,
                                                       int maxPointSize, int helpContext) = 0;
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initialRgb, int helpContext) = 0;
    virtual std::optional<std::string> chooseDirectory(const std::string& start, const std::string& caption,
                                                       int helpContext) = 0;

    // Shows one of our own forms modally; returns its QDialog result code.
    virtual int runModal(QDialog& form) = 0;

    // The usual question: a confirmation box with Yes, No and Help under
    // the application's title. True for Yes.
    bool confirm(const std::string& text, int helpContext)
    {
        return message({MessageKind::Confirmation, text, kYes | kNo | kHelp, helpContext, {}}) == Answer::Yes;
    }

    // The usual report of a failure: an error box with OK and Help under
    // the application's title.
    void showError(const std::string& text, int helpContext)
    {
        message({MessageKind::Error, text, kOk | kHelp, helpContext, {}});
    }
};

}  // namespace nuvolar::components
