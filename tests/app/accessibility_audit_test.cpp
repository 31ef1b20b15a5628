// The accessibility audit: every window of the program as a screen reader
// walks it (through the interfaces AT-SPI reads): the bar with its Start
// menu and quick menus, the setup dialog's pages, the import, the Run
// dialog, the password dialog, the stopwatch, the about box, the help
// viewer, the task list and the folder chooser. A control without a name,
// a name with the accelerator's "&" in it, or two places reporting the
// keyboard's focus at once is a fault.
#include "BarDeskCommands.h"
#include "BarFormFixture.h"
#include "PromptingConfigHost.h"

#include "app/bar/AccessibleInterfaces.h"
#include "app/commands/ExitCommands.h"
#include "app/menus/QuickMenus.h"
#include "components/HelpTestSupport.h"
#include "components/controls/DirectoryChooserForm.h"
#include "components/help/HelpViewerWindow.h"
#include "config/ConfigFile.h"
#include "config/ProgramSettings.h"
#include "dialogs/desk/StopwatchWindow.h"
#include "dialogs/password/PasswordDialog.h"
#include "dialogs/password/PasswordDialogGate.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QPushButton>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace nuvolar::app::testing {
namespace {

// The roles whose objects a screen reader announces by name. Static text
// reads what it shows; an empty label has nothing to say.
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ProgressBar:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Dialog:
    case QAccessible::Window: return true;
    default: return false;
    }
}

std::string describe(QAccessibleInterface* node)
{
    std::ostringstream text;
    text << "role " << node->role() << " \"" << node->text(QAccessible::Name).toStdString() << '"';
    if (QObject* object = node->object()) {
        text << " (" << object->metaObject()->className() << ' ' << object->objectName().toStdString() << ')';
    }
    if (node->state().invisible) text << " invisible";
    if (node->role() == QAccessible::TreeItem || node->role() == QAccessible::ListItem) {
        text << " at " << node->rect().x() << ',' << node->rect().y() << ' ' << node->rect().width() << 'x'
             << node->rect().height();
    }
    return text.str();
}

// An item that is not shown (a hidden menu item, a hidden column's cell)
// is read by nobody.
bool isUnshownItem(QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell: return node->state().invisible && node->rect().isEmpty();
    default: return false;
    }
}

bool isAncestor(QAccessibleInterface* above, QAccessibleInterface* node)
{
    for (QAccessibleInterface* up = node; up != nullptr; up = up->parent()) {
        if (up == above) return true;
    }
    return false;
}

// One window's tree, walked from its root.
class TreeAudit {
public:
    explicit TreeAudit(std::string window) : window_(std::move(window)) {}

    void walk(QAccessibleInterface* node, const std::string& path = {}, int depth = 0)
    {
        if (node == nullptr || !node->isValid() || depth > kMaxDepth || !seen_.insert(node).second) return;
        if (isUnshownItem(node)) return;
        const std::string here = path + " > " + describe(node);
        const QString name = node->text(QAccessible::Name);
        if (needsName(node->role()) && name.trimmed().isEmpty()) faults_.push_back(window_ + ": no name:" + here);
        if (name.contains(QLatin1Char('&'))) faults_.push_back(window_ + ": \"&\" in the name:" + here);
        // A combo box is named for what it is for, not for what it holds.
        if (node->role() == QAccessible::ComboBox && !name.isEmpty() && name == node->text(QAccessible::Value)) {
            faults_.push_back(window_ + ": named after its value:" + here);
        }
        if (node->state().focused) focused_.push_back(node);
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), here, depth + 1);
        ++controls_;
    }

    // Everything that reports the focus lies on one line from the window
    // down to the control with the keyboard (a list and its current item).
    void checkOneFocus()
    {
        if (focused_.empty()) return;
        QAccessibleInterface* deepest = focused_.front();
        for (QAccessibleInterface* node : focused_) {
            if (isAncestor(deepest, node)) deepest = node;
        }
        for (QAccessibleInterface* node : focused_) {
            if (!isAncestor(node, deepest)) {
                faults_.push_back(window_ + ": focused besides " + describe(deepest) + ": " + describe(node));
            }
        }
    }

    const std::vector<std::string>& faults() const { return faults_; }
    int controls() const { return controls_; }

private:
    static constexpr int kMaxDepth = 30;

    std::string window_;
    std::set<QAccessibleInterface*> seen_;
    std::vector<QAccessibleInterface*> focused_;
    std::vector<std::string> faults_;
    int controls_ = 0;
};

// The real bar with its menus and the commands behind them, on fake
// platform services and scripted prompts.
class AccessibilityAudit : public BarFormFixture {
protected:
    static void SetUpTestSuite() { installAccessibleInterfaces(); }

    AccessibilityAudit()
    {
        desk.startMenu.buildItems();
        bar.setStartMenu(desk.startMenu.menu());
        bar.setControlMenus(*menus.startButtonMenu(), *menus.titleMenu(), *menus.shutdownMenu());
        bar.show();
    }
    ~AccessibilityAudit() override
    {
        setup.hide();
        bar.hide();
    }

    // Audits `window` whole, with at least `least` objects in it (a walk
    // that found nothing would pass everything).
    void audit(QWidget& window, const std::string& name, int least = 3)
    {
        TreeAudit tree(name);
        tree.walk(QAccessible::queryAccessibleInterface(&window));
        tree.checkOneFocus();
        faults_.insert(faults_.end(), tree.faults().begin(), tree.faults().end());
        EXPECT_GE(tree.controls(), least) << name;
        audited_.push_back(name);
    }
    // The next form shown modally is audited, then closed.
    void auditNextForm(const std::string& name)
    {
        prompts.formScripts.push_back([this, name](QDialog& form) {
            audit(form, name);
            return static_cast<int>(QDialog::Rejected);
        });
    }
    std::string faults() const
    {
        std::string all;
        for (const std::string& fault : faults_) all += "\n  " + fault;
        return all;
    }

    PromptingConfigHost host{prompts};
    config::ConfigFile file{state, host, fake.desktop, fake.files, "Nuvolar 1.10"};
    config::ProgramSettings settings{state, file, fake.desktop, fake.files};
    dialogs::PasswordDialog passwordDialog{state,     prompts, fake.desktop, fake.help, fake.files.helpFile(),
                                           "Nuvolar 1.10"};
    dialogs::PasswordDialogGate gate{passwordDialog, prompts};
    ExitCommands exit{bar, prompts, gate, state, settings, fake.platform, "Nuvolar 1.10", [](int) {}};
    BarDeskCommands desk{fake, prompts, gate, state, bar};
    dialogs::SetupDialog& setup = desk.setup;
    QuickMenus menus{bar, prompts, gate, state, file, fake.platform, exit, QuickMenuCommands{}};
    std::vector<std::string> faults_;
    std::vector<std::string> audited_;
};

TEST_F(AccessibilityAudit, EveryWindowNamesEveryControlWithoutAnAmpersand)
{
    fake.desktop.setWindowList({{11, "Notepad - README.TXT", false}, {12, "Calculator", true}});
    fake.programGroups.setGroups({{"Games", {{"Solitaire", "sol", "", ""}}}});
    bar.tick();
    audit(bar, "bar");  // with the Start menu, its submenus and the quick menus

    setup.show();
    audit(setup, "setup dialog");
    auditNextForm("import dialog");
    widget_testing::child<QPushButton>(setup, "importButton")->click();
    setup.hide();

    auditNextForm("Run dialog");
    desk.run.openRunDialog(bar.barTop());
    audit(passwordDialog, "password dialog");
    desk.stopwatch.open();
    ASSERT_NE(desk.stopwatch.window(), nullptr);
    audit(*desk.stopwatch.window(), "stopwatch");
    desk.stopwatch.window()->close();
    auditNextForm("about box");
    desk.about.open();
    auditNextForm("task list");
    menus.item("taskManager")->trigger();

    components::HelpViewerWindow help;
    help.showContext(components::help_testing::shippedHelpFile(), 1);
    audit(help, "help viewer");
    help.close();
    components::DirectoryChooserForm chooser;
    chooser.setDirectory(QString::fromStdString(fake.home.path().string()));
    chooser.show();
    audit(chooser, "folder chooser");
    chooser.close();

    EXPECT_EQ(audited_, (std::vector<std::string>{"bar", "setup dialog", "import dialog", "Run dialog",
                                                  "password dialog", "stopwatch", "about box", "task list",
                                                  "help viewer", "folder chooser"}));
    EXPECT_TRUE(faults_.empty()) << faults();
}

// The setup dialog as the issue found it: the two lists and the notebook's
// tabs each reported the focus; now only the control with the keyboard does.
TEST_F(AccessibilityAudit, TheSetupDialogReportsOneFocus)
{
    setup.show();
    setup.activateWindow();
    widget_testing::child<QWidget>(setup, "groupList")->setFocus();
    audit(setup, "setup dialog, group list focused");
    widget_testing::child<QWidget>(setup, "entryList")->setFocus();
    audit(setup, "setup dialog, entry list focused");
    EXPECT_TRUE(faults_.empty()) << faults();
}

}  // namespace
}  // namespace nuvolar::app::testing
