#pragma once

#include "components/Prompts.h"

#include <QPointer>

#include <set>
#include <string>
#include <vector>

class QAction;
class QObject;

namespace nuvolar::platform {
class HelpFile;
}

namespace nuvolar::widget_testing {

// The help contexts that the running program uses, gathered from the live
// objects rather than from a list kept by hand, and checked against the
// help file: every one must have a topic.
//
// - addTree() walks a form (or any object) with everything under it: child
//   widgets, the actions of every widget and the menus those actions open,
//   at any depth. addTopLevelWidgets() does so for every window of the
//   application, menus included.
// - addMessage() and addFileDialog() take what the program asked its
//   prompts for; a test gets those from the scripted prompts' records.
//
// Each use keeps a description of where it was found, so a missing topic
// names the control, menu item or message that needs it.
class HelpCoverage {
public:
    struct Use {
        int context = 0;
        std::string where;
    };

    void addTree(const QObject& root);
    void addTopLevelWidgets();
    void addMessage(const components::Message& message);
    void addFileDialog(const components::FileDialogSpec& request);
    void add(int context, std::string where);

    std::set<int> contexts() const;
    const std::vector<Use>& uses() const { return uses_; }
    // The uses whose context has no topic in `file`, in the order found.
    std::vector<Use> missingFrom(const platform::HelpFile& file) const;

    // Every action met by the walks that still exists: a test can trigger
    // them to reach the dialogs and messages behind them.
    std::vector<QAction*> actions() const;

    static std::string describe(const QObject& object);

private:
    void remember(QAction* action);

    std::vector<Use> uses_;
    std::set<std::pair<int, std::string>> known_;
    std::vector<QPointer<QAction>> actions_;
};

}  // namespace nuvolar::widget_testing
