// Every help context the bar uses has a topic in the help file that ships
// with it. The contexts are not listed here: the test builds the bar's
// commands with fake platform services and scripted prompts, explores
// their menus, buttons and forms as a user would (HelpExplorer), and
// checks what it met against the shipped help file.
#include "BarCommandsFixture.h"
#include "BarDeskCommands.h"

#include "components/HelpExplorer.h"
#include "components/HelpTestSupport.h"
#include "dialogs/desk/StopwatchWindow.h"
#include "platform/HelpFile.h"
#include "support/HelpCoverage.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace nuvolar::app::testing {
namespace {

using widget_testing::HelpCoverage;
using components::help_testing::HelpExplorer;

// The fixture's bar commands, plus the Start menu and the label menu's
// utilities, wired to each other the way the bar wires them.
class ProgramHelpCoverageTest : public BarCommandsFixture {
protected:
    ProgramHelpCoverageTest()
    {
        desk.startMenu.setCommands({[this] { desk.run.openRunDialog(bar.barTop()); }, [this] { exit.shutDown(); },
                                    [this] { exit.restart(); }, [this] { exit.reboot(); }});
    }

    void exploreEverything()
    {
        explorer.explore(bar.window);
        for (QWidget* menu :
             {static_cast<QWidget*>(menus.startButtonMenu()), static_cast<QWidget*>(menus.shutdownMenu()),
              static_cast<QWidget*>(menus.titleMenu()), static_cast<QWidget*>(&desk.startMenu.menu())}) {
            explorer.explore(*menu);
        }
        desk.setup.show();
        explorer.explore(desk.setup);
        desk.setup.hide();
        explorer.run([this] { desk.run.clearRunList(); });
        explorer.run([this] { desk.about.open(); });
        explorer.run([this] { desk.stopwatch.open(); });
        explorer.collectPrompts();
    }

    BarDeskCommands desk{fake, prompts, gate, state, bar};
    HelpCoverage coverage;
    HelpExplorer explorer{prompts, coverage};
};

std::string listed(const std::vector<HelpCoverage::Use>& uses)
{
    std::ostringstream text;
    for (const auto& use : uses) {
        text << "\n  context " << use.context << ": " << use.where;
    }
    return text.str();
}

TEST_F(ProgramHelpCoverageTest, EveryContextTheBarUsesHasATopic)
{
    // With a master password, confirmations and a Run list, the commands
    // reach their password dialog, their questions and their messages.
    protect(config::Option::ApplyToShutdown);
    confirmationOn();
    state.addToRunHistory("CALC");

    exploreEverything();

    platform::IoResult status = platform::IoResult::failure("not read");
    const platform::HelpFile help = platform::HelpFile::load(components::help_testing::shippedHelpFile(), &status);
    ASSERT_TRUE(status.ok()) << status.message();
    const auto missing = coverage.missingFrom(help);
    EXPECT_TRUE(missing.empty()) << "help contexts without a topic:" << listed(missing);

    std::ostringstream found;
    for (int context : coverage.contexts()) {
        found << ' ' << context;
    }
    RecordProperty("contexts", found.str());
    std::cout << "help contexts found:" << found.str() << '\n';
    EXPECT_FALSE(coverage.contexts().empty());
}

}  // namespace
}  // namespace nuvolar::app::testing
