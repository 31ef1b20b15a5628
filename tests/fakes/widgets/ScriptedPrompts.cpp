/*
 * Records each prompt's call, notes the help context where the prompt has one, and takes the front
 * answer of that prompt's queue through nextOr(). With an empty queue, the input and choice
 * dialogs return no value, a message gets the answer cancelAnswerFor() picks from its buttons, and
 * a form is rejected. The queues and call lists belong to one object, while the help contexts go
 * into a set shared by the whole program.
 */
#include "ScriptedPrompts.h"

#include <QDialog>

#include <set>
#include <utility>

namespace nuvolar::fakes {

namespace {

std::set<HelpContextUse>& askedContexts()
{
    // Created on first use, so it does not depend on the order of static initialisation; a
    // repeated pair of context and text is kept once.
    static std::set<HelpContextUse> asked;
    return asked;
}

void noteHelpContext(int context, const std::string& what)
{
    // A prompt that passes 0 is not recorded, so no topic is looked up for it.
    if (context != 0) {
        askedContexts().insert({context, what});
    }
}

template <typename T>
T nextOr(std::deque<T>& queue, T fallback)
{
    if (queue.empty()) {
        return fallback;
    }
    // Moved out first, because pop_front() destroys the element.
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

// The answer a user gives by closing a box from its frame.
components::Answer cancelAnswerFor(components::Buttons buttons)
{
    using namespace components;
    // Cancel goes before No: a box with both gives Cancel, one with No alone of the two gives No,
    // and one with neither gives Ok.
    if (buttons & kCancel) {
        return Answer::Cancel;
    }
    if (buttons & kNo) {
        return Answer::No;
    }
    return Answer::Ok;
}

}  // namespace

const std::set<HelpContextUse>& ScriptedPrompts::askedHelpContexts() { return askedContexts(); }

components::Answer ScriptedPrompts::message(const components::Message& shown)
{
    messages.push_back(shown);
    noteHelpContext(shown.helpContext, "the message \"" + shown.text + "\"");
    return nextOr(messageAnswers, cancelAnswerFor(shown.buttons));
}

std::optional<std::string> ScriptedPrompts::inputQuery(const std::string& caption, const std::string& prompt,
                                                       const std::string& initial)
{
    inputs.push_back({caption, prompt, initial});
    // The type is named because std::nullopt would deduce another T than the queue does.
    return nextOr<std::optional<std::string>>(inputAnswers, std::nullopt);
}

std::optional<std::string> ScriptedPrompts::openFile(const components::FileDialogSpec& request)
{
    openFileCalls.push_back(request);
    noteHelpContext(request.helpContext, "the file dialog \"" + request.title + "\"");
    return nextOr<std::optional<std::string>>(openFileAnswers, std::nullopt);
}

std::optional<std::string> ScriptedPrompts::saveFile(const components::FileDialogSpec& request)
{
    saveFileCalls.push_back(request);
    noteHelpContext(request.helpContext, "the file dialog \"" + request.title + "\"");
    return nextOr<std::optional<std::string>>(saveFileAnswers, std::nullopt);
}

std::optional<config::FontSpec> ScriptedPrompts::chooseFont(const config::FontSpec& initial, int minPointSize,
                                                            int maxPointSize, int helpContext)
{
    fontCalls.push_back({initial, minPointSize, maxPointSize, helpContext});
    noteHelpContext(helpContext, "the font dialog");
    return nextOr<std::optional<config::FontSpec>>(fontAnswers, std::nullopt);
}

std::optional<std::uint32_t> ScriptedPrompts::chooseColor(std::uint32_t initialRgb, int helpContext)
{
    noteHelpContext(helpContext, "the colour dialog");
    colorCalls.push_back(initialRgb);
    return nextOr<std::optional<std::uint32_t>>(colorAnswers, std::nullopt);
}

std::optional<std::string> ScriptedPrompts::chooseDirectory(const std::string& start, const std::string& caption,
                                                            int helpContext)
{
    noteHelpContext(helpContext, "the directory dialog \"" + caption + "\"");
    directoryCalls.push_back(start);
    return nextOr<std::optional<std::string>>(directoryAnswers, std::nullopt);
}

int ScriptedPrompts::runModal(QDialog& form)
{
    formsShown.push_back(form.objectName().toStdString());
    form.show();
    // The script leaves the queue before it runs, so a form opened from inside it takes the next
    // script.
    FormScript script = nextOr<FormScript>(formScripts, {});
    int result = QDialog::Rejected;
    if (script) {
        // The script's return value is the result, whatever the dialog's own result code says.
        result = script(form);
    } else {
        form.reject();
    }
    form.hide();
    return result;
}

std::vector<std::string> ScriptedPrompts::messageTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(messages.size());
    for (const auto& shown : messages) {
        texts.push_back(shown.text);
    }
    return texts;
}

}  // namespace nuvolar::fakes
