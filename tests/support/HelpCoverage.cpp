/*
 * Gathers help contexts from live objects and from prompt requests, and reports those a help file
 * has no topic for. Widgets, actions and menus come in through addTree(), messages and file
 * dialogs through their own methods; all end in add(), which drops zero and repeats before filling
 * uses_. The walks also fill actions_ for a test to trigger later. contexts(), missingFrom() and
 * actions() then read what has been gathered so far, so they come after the walks.
 */
#include "support/HelpCoverage.h"

#include "components/help/HelpContext.h"
#include "platform/HelpFile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <vector>

namespace nuvolar::widget_testing {

namespace {

// What a person looks for in a form: the object's class, its name and,
// for an action, its caption.
std::string label(const QObject& object)
{
    // A subclass without Q_OBJECT shows here under its nearest base class that has it.
    std::string text = object.metaObject()->className();
    if (!object.objectName().isEmpty()) {
        text += " " + object.objectName().toStdString();
    }
    if (const auto* action = qobject_cast<const QAction*>(&object)) {
        text += " \"" + action->text().toStdString() + "\"";
    }
    return text;
}

// The message's first line of text, enough to recognise it.
std::string firstLine(const std::string& text)
{
    // For "\n\nDisk full\nRetry?" start is 2 and the next newline 11, so substr(2, 9) gives "Disk
    // full". With no later newline the count is too large and substr stops at the end.
    const std::size_t start = text.find_first_not_of('\n');
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

void HelpCoverage::addTree(const QObject& root)
{
    std::vector<const QObject*> pending{&root};
    // Objects can be reached by several ways, and a menu's own action leads back to that menu;
    // without this set the walk might not end.
    std::set<const QObject*> seen;
    while (!pending.empty()) {
        const QObject* object = pending.back();
        pending.pop_back();
        if (!seen.insert(object).second) {
            continue;
        }
        if (const int context = components::helpContext(object)) {
            add(context, describe(*object));
        }
        for (const QObject* child : object->children()) {
            pending.push_back(child);
        }
        // A widget's actions may belong to another object, so its children alone would miss them.
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            for (const QAction* action : widget->actions()) {
                pending.push_back(action);
            }
        }
        if (const auto* action = qobject_cast<const QAction*>(object)) {
            remember(const_cast<QAction*>(action));
            if (const QMenu* menu = QMenu::menuInAction(action)) {
                pending.push_back(menu);
            }
        }
    }
}

void HelpCoverage::remember(QAction* action)
{
    // A destroyed action reads as null here, so a new one at the same address is still added.
    for (const QPointer<QAction>& known : actions_) {
        if (known == action) {
            return;
        }
    }
    actions_.emplace_back(action);
}

void HelpCoverage::addTopLevelWidgets()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        addTree(*window);
    }
}

void HelpCoverage::addMessage(const components::Message& message)
{
    add(message.helpContext, "message \"" + firstLine(message.text) + "\"");
}

void HelpCoverage::addFileDialog(const components::FileDialogSpec& request)
{
    add(request.helpContext, "file dialog \"" + request.title + "\"");
}

void HelpCoverage::add(int context, std::string where)
{
    // The key is the pair: one context in two places gives two uses, the same place walked twice
    // gives one. emplace copies where, so it is still whole for the move below.
    if (context != 0 && known_.emplace(context, where).second) {
        uses_.push_back({context, std::move(where)});
    }
}

std::set<int> HelpCoverage::contexts() const
{
    std::set<int> numbers;
    for (const Use& use : uses_) {
        numbers.insert(use.context);
    }
    return numbers;
}

std::vector<HelpCoverage::Use> HelpCoverage::missingFrom(const platform::HelpFile& file) const
{
    std::vector<Use> missing;
    for (const Use& use : uses_) {
        if (!file.topic(use.context)) {
            missing.push_back(use);
        }
    }
    return missing;
}

std::vector<QAction*> HelpCoverage::actions() const
{
    std::vector<QAction*> live;
    for (const QPointer<QAction>& action : actions_) {
        if (action) {
            live.push_back(action.data());
        }
    }
    return live;
}

// The object with the chain of its owners up to its window, innermost
// first: "QPushButton addGroup in QWidget in SetupDialog setupDialog".
std::string HelpCoverage::describe(const QObject& object)
{
    std::string text = label(object);
    for (const QObject* owner = object.parent(); owner; owner = owner->parent()) {
        text += " in " + label(*owner);
    }
    return text;
}

}  // namespace nuvolar::widget_testing
