#pragma once

#include "components/Prompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// A help context a prompt was asked for, and what asked for it.
using HelpContextUse = std::pair<int, std::string>;

// Prompts that answer from a script and record every question, so a flow
// with message boxes, dialogs and our own modal forms runs synchronously in
// a test. Each kind of prompt has its own queue of answers; when a queue is
// empty the prompt is answered as if the user had cancelled it.
class ScriptedPrompts : public components::Prompts {
public:
    struct InputCall {
        std::string caption;
        std::string prompt;
        std::string initial;
    };
    struct FontCall {
        config::FontSpec initial;
        int minPointSize;
        int maxPointSize;
        int helpContext;
    };
    // Drives a form shown with runModal (types, clicks) and returns its
    // result code; the form is shown before the script runs.
    using FormScript = std::function<int(QDialog&)>;

    std::deque<components::Answer> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<std::optional<std::string>> openFileAnswers;
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<std::optional<config::FontSpec>> fontAnswers;
    std::deque<std::optional<std::uint32_t>> colorAnswers;
    std::deque<std::optional<std::string>> directoryAnswers;
    std::deque<FormScript> formScripts;

    std::vector<components::Message> messages;
    std::vector<InputCall> inputs;
    std::vector<components::FileDialogSpec> openFileCalls;
    std::vector<components::FileDialogSpec> saveFileCalls;
    std::vector<FontCall> fontCalls;
    std::vector<std::uint32_t> colorCalls;
    std::vector<std::string> directoryCalls;
    std::vector<std::string> formsShown;  // object names of the forms shown modally

    // Every help context that a message or dialog of any scripted prompts in
    // this program asked for (HelpTopicsCheck.cpp checks them against the
    // help file at the end of a test program).
    static const std::set<HelpContextUse>& askedHelpContexts();

    components::Answer message(const components::Message& message) override;
    std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
    std::optional<std::string> openFile(const components::FileDialogSpec& request) override;
    std::optional<std::string> saveFile(const components::FileDialogSpec& request) override;
    std::optional<config::FontSpec> chooseFont(const config::FontSpec& initial, int minPointSize, int maxPointSize,
                                               int helpContext) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initialRgb, int helpContext) override;
    std::optional<std::string> chooseDirectory(const std::string& start, const std::string& caption,
                                               int helpContext) override;
    int runModal(QDialog& form) override;

    // The texts of the messages shown so far, in order.
    std::vector<std::string> messageTexts() const;
};

}  // namespace nuvolar::fakes
