#pragma once

#include "fakes/widgets/ScriptedPrompts.h"
#include "support/HelpCoverage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace nuvolar::components::help_testing {

using widget_testing::HelpCoverage;

// Finds the help contexts of a running program the way a curious user
// would: it walks a window, presses each of its buttons and triggers each
// of its menu commands once, and walks whatever they open (forms shown
// modally through the prompts, new windows, popup menus), a few levels
// deep. Every prompt the program raises on the way (messages, file, font,
// colour and directory dialogs) is answered by the scripted prompts with
// their "cancel" answer and recorded; collectPrompts() adds what they were
// asked for. So a form or message that a new Part adds is found without
// anybody listing it: all it needs is to be reachable from the window the
// test starts at.
class HelpExplorer {
public:
    static constexpr int kDefaultDepth = 3;

    HelpExplorer(fakes::ScriptedPrompts& prompts, HelpCoverage& coverage, int maxDepth = kDefaultDepth)
        : prompts_(prompts), coverage_(coverage), maxDepth_(maxDepth)
    {}

    void explore(QWidget& window) { exploreAt(window, 0); }
    // Also shows each window and popup met on the way to `visit`, while it
    // is open (another test's look at the same windows).
    void setWindowVisitor(std::function<void(QWidget&)> visit) { visit_ = std::move(visit); }
    // Runs one of the program's commands as a press would, and follows
    // what it opens.
    template <typename Command>
    void run(Command command)
    {
        pressAndFollow(0, command);
    }

    void collectPrompts()
    {
        for (const Message& message : prompts_.messages) {
            coverage_.addMessage(message);
        }
        for (const FileDialogSpec& request : prompts_.openFileCalls) {
            coverage_.addFileDialog(request);
        }
        for (const FileDialogSpec& request : prompts_.saveFileCalls) {
            coverage_.addFileDialog(request);
        }
        for (const auto& call : prompts_.fontCalls) {
            coverage_.add(call.helpContext, "font dialog");
        }
    }

private:
    // Enough scripts for the forms one press may show in a row.
    static constexpr int kFormsPerPress = 4;
    static constexpr int kMaxPopups = 16;

    void exploreAt(QWidget& window, int depth)
    {
        coverage_.addTree(window);
        if (visit_) visit_(window);
        if (depth >= maxDepth_) {
            return;
        }
        const QPointer<QWidget> alive(&window);
        for (const QPointer<QAbstractButton>& button : buttonsOf(window)) {
            pressAndFollow(depth, [&] {
                if (button && button->isEnabled() && button->isVisibleTo(button->window())) {
                    button->click();
                }
            });
        }
        if (!alive) {
            return;  // a button closed and destroyed it
        }
        coverage_.addTree(window);
        for (const QPointer<QAction>& action : actionsOf(window)) {
            pressAndFollow(depth, [&] {
                if (action && action->isEnabled() && !action->isSeparator() && !QMenu::menuInAction(action)) {
                    action->trigger();
                }
            });
        }
    }

    template <typename Press>
    void pressAndFollow(int depth, Press press)
    {
        const std::set<QWidget*> shownBefore = visibleWindows();
        prompts_.formScripts.clear();
        for (int i = 0; i < kFormsPerPress; ++i) {
            prompts_.formScripts.push_back([this, depth](QDialog& form) {
                exploreAt(form, depth + 1);
                return static_cast<int>(QDialog::Rejected);
            });
        }
        press();
        for (QWidget* window : visibleWindows()) {
            if (shownBefore.count(window) == 0 && visited_.insert(window).second) {
                QPointer<QWidget> opened(window);
                exploreAt(*window, depth + 1);
                if (opened) {
                    opened->close();
                }
            }
        }
        for (int i = 0; i < kMaxPopups; ++i) {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) {
                break;
            }
            coverage_.addTree(*popup);
            if (visit_) visit_(*popup);
            popup->close();
        }
    }

    // Windows the program shows by themselves (not as modal forms through
    // the prompts) count as opened when they become visible: most are
    // created once and shown again and again.
    static std::set<QWidget*> visibleWindows()
    {
        std::set<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !qobject_cast<QMenu*>(window)) {
                shown.insert(window);
            }
        }
        return shown;
    }

    std::vector<QPointer<QAbstractButton>> buttonsOf(QWidget& window)
    {
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (pressed_.insert(button).second) {
                buttons.emplace_back(button);
            }
        }
        return buttons;
    }

    // The commands of the window's own menus: actions of its widgets and
    // of the menus they open, at any depth (HelpCoverage walked them).
    std::vector<QPointer<QAction>> actionsOf(QWidget& window)
    {
        HelpCoverage walk;
        walk.addTree(window);
        std::vector<QPointer<QAction>> actions;
        for (QAction* action : walk.actions()) {
            if (pressed_.insert(action).second) {
                actions.emplace_back(action);
            }
        }
        return actions;
    }

    fakes::ScriptedPrompts& prompts_;
    HelpCoverage& coverage_;
    int maxDepth_;
    std::set<const QObject*> pressed_;
    std::set<const QObject*> visited_;
    std::function<void(QWidget&)> visit_;
};

}  // namespace nuvolar::components::help_testing
