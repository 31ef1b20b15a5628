/*
 * Checks that the help numbers a program uses can be gathered and matched with the topics of a
 * help file. HelpCoverage takes them from widget trees, messages and file dialogs and reports
 * those without a topic. HelpExplorer works a small program made here, so that contexts which only
 * appear after a click are gathered into the same kind of record. The last test loads the shipped
 * help file and follows its links from the contents page to see that no topic is cut off.
 */
#include "support/HelpCoverage.h"

#include "HelpExplorer.h"
#include "HelpTestSupport.h"
#include "components/help/HelpContext.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/HelpFile.h"
#include "platform/HelpMarkup.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <sstream>

namespace nuvolar::components {
namespace {

using help_testing::HelpExplorer;
using widget_testing::HelpCoverage;
using help_testing::shippedHelpFile;

// Goes into failure messages, one line for each use, so that a wrong set of numbers can be traced
// to the controls that carry them.
std::string listed(const std::vector<HelpCoverage::Use>& uses)
{
    std::ostringstream text;
    for (const auto& use : uses) {
        text << "\n  context " << use.context << ": " << use.where;
    }
    return text.str();
}

TEST(HelpCoverageTest, WalksControlsActionsAndTheMenusTheyOpenAtAnyDepth)
{
    QWidget form;
    form.setObjectName("setupDialog");
    setHelpContext(&form, 35);
    auto* options = new QGroupBox(&form);
    options->setObjectName("options");
    auto* animation = new QCheckBox("Animation", options);
    animation->setObjectName("animationBox");
    setHelpContext(animation, 39);
    new QPushButton("no context", &form);

    // A menu that is nobody's child, reached only through an action.
    auto configuration = std::make_unique<QMenu>("&Configuration");
    configuration->setObjectName("configuration");
    // The context sits on the item that opens the menu, not on the menu itself, so the walk must
    // look at the item as well as at what it opens.
    setHelpContext(configuration->menuAction(), 32);
    QAction* load = configuration->addAction("&Load...");
    setHelpContext(load, 33);
    auto deeper = std::make_unique<QMenu>("Deeper");
    setHelpContext(deeper->addAction("Deepest"), 24);
    configuration->addMenu(deeper.get());
    deeper->addMenu(configuration.get());  // a loop of menus ends the walk, not the test
    form.addAction(configuration->menuAction());

    HelpCoverage coverage;
    coverage.addTree(form);

    EXPECT_EQ(coverage.contexts(), (std::set<int>{24, 32, 33, 35, 39}));
    std::set<std::string> places;
    for (const auto& use : coverage.uses()) {
        places.insert(use.where);
    }
    EXPECT_TRUE(places.count("QCheckBox animationBox in QGroupBox options in QWidget setupDialog"))
        << listed(coverage.uses());
    EXPECT_TRUE(places.count("QAction \"&Load...\" in QMenu configuration")) << listed(coverage.uses());
    // Items count with or without a context: the one that opens "Deeper" has none. The one that
    // opens "Configuration" is met twice, from the form and from the loop, but counts once.
    EXPECT_EQ(coverage.actions().size(), 4u);  // the two submenus' items and the two items that open them
}

TEST(HelpCoverageTest, ReportsEveryUseWhoseContextHasNoTopic)
{
    const platform::HelpFile file = platform::HelpFile::parse("@topic 35 Setup\n@topic 13 Remove item?\n");
    HelpCoverage coverage;
    QWidget form;
    setHelpContext(&form, 35);
    coverage.addTree(form);
    coverage.addMessage({MessageKind::Confirmation, "\nRemove group?\n", kYes | kNo | kHelp, 15, ""});
    coverage.addMessage({MessageKind::Confirmation, "\nRemove item?\n", kYes | kNo | kHelp, 13, ""});
    // Context 0 stands for no help, so this message must appear neither among the missing uses nor
    // in contexts().
    coverage.addMessage({MessageKind::Information, "\nNo message entered.\n", kOk, 0, ""});
    FileDialogSpec load;
    load.title = "Load Config";
    load.helpContext = 24;
    coverage.addFileDialog(load);

    const auto missing = coverage.missingFrom(file);
    // The checks below go by index, so the size is asserted first, and 15 must come before 24,
    // which is also the order in which they were added.
    ASSERT_EQ(missing.size(), 2u) << listed(missing);
    EXPECT_EQ(missing[0].context, 15);
    // The place shows the message text without the line breaks around it.
    EXPECT_EQ(missing[0].where, "message \"Remove group?\"");
    EXPECT_EQ(missing[1].context, 24);
    EXPECT_EQ(missing[1].where, "file dialog \"Load Config\"");
    EXPECT_EQ(coverage.contexts(), (std::set<int>{13, 15, 24, 35}));
}

// A small program of the bar's shape: a window with a button that shows a
// form modally, a menu command that asks for a file, a button that opens a
// window of its own; the form's button asks a question.
class ToyProgram {
public:
    // The program keeps a reference to the prompts, so they must outlive it. The lambdas hold
    // this, so the object has to stay where it was built.
    explicit ToyProgram(fakes::ScriptedPrompts& prompts) : prompts_(prompts)
    {
        setHelpContext(&bar_, 1);
        auto* setup = new QPushButton("Setup", &bar_);
        QObject::connect(setup, &QPushButton::clicked, [this] { showSetup(); });
        auto* timer = new QPushButton("Timer", &bar_);
        QObject::connect(timer, &QPushButton::clicked, [this] { stopwatch_.show(); });
        setHelpContext(&stopwatch_, 34);

        setHelpContext(menu_.menuAction(), 33);
        // The item has no context of its own; 24 becomes known only when it is triggered and the
        // file request goes out.
        QAction* load = menu_.addAction("&Load...");
        QObject::connect(load, &QAction::triggered, [this] {
            FileDialogSpec request;
            request.title = "Load Config";
            request.helpContext = 24;
            prompts_.openFile(request);
        });
        bar_.addAction(menu_.menuAction());
    }

    QWidget& bar() { return bar_; }

private:
    // The form lives on the stack and is gone when this returns, so its contexts 35 and 38 can be
    // read only while runModal() is running. The question with context 13 is one step deeper
    // still: it needs the form's button to be clicked in that time.
    void showSetup()
    {
        QDialog setup;
        setHelpContext(&setup, 35);
        auto* remove = new QPushButton("&Remove Item", &setup);
        setHelpContext(remove, 38);
        QObject::connect(remove, &QPushButton::clicked, [this] {
            prompts_.message({MessageKind::Confirmation, "\nRemove item?\n", kYes | kNo | kHelp, 13, ""});
        });
        prompts_.runModal(setup);
    }

    fakes::ScriptedPrompts& prompts_;
    QWidget bar_;
    QWidget stopwatch_;
    QMenu menu_{"&Configuration"};
};

TEST(HelpExplorerTest, FindsTheContextsBehindButtonsMenusFormsAndMessages)
{
    fakes::ScriptedPrompts prompts;
    ToyProgram program(prompts);
    HelpCoverage coverage;
    HelpExplorer explorer(prompts, coverage);

    explorer.explore(program.bar());
    // Comes after explore(), because the prompts are made only by the clicks. The bar, the menu
    // item, the stopwatch, the form and its button account for 1, 33, 34, 35 and 38; the message
    // adds 13 and the file request 24.
    explorer.collectPrompts();

    EXPECT_EQ(coverage.contexts(), (std::set<int>{1, 13, 24, 33, 34, 35, 38})) << listed(coverage.uses());
    // The explorer answers like a user who cancels: nothing was confirmed.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST(ShippedHelpFileTest, ParsesWithoutProblemsAndReachesEveryTopic)
{
    // Starts as a failure, so a load that never wrote its status could not pass for a good one.
    platform::IoResult status = platform::IoResult::failure("not read");
    const platform::HelpFile file = platform::HelpFile::load(shippedHelpFile(), &status);
    ASSERT_TRUE(status.ok()) << status.message();

    std::ostringstream problems;
    for (const auto& problem : file.problems()) {
        problems << "\n  line " << problem.line << ": " << problem.text;
    }
    EXPECT_TRUE(file.problems().empty()) << problems.str();
    EXPECT_EQ(file.title(), "Nuvolar 1.10 Help");
    EXPECT_EQ(file.contentsContext(), 1000);

    // Every topic can be reached from the contents by following links.
    std::set<int> reached{file.contentsContext()};
    std::deque<int> pending{file.contentsContext()};
    // A breadth-first walk over the links. A target is queued only if it has a topic and was not
    // reached before, so each topic is read once and links that lead back, say from 35 to 1000, do
    // not keep the loop going.
    while (!pending.empty()) {
        const platform::HelpFile::Topic* topic = file.topic(pending.front());
        pending.pop_front();
        for (const std::string& line : topic->body) {
            for (int target : platform::HelpMarkup::linkTargets(line)) {
                if (file.topic(target) && reached.insert(target).second) {
                    pending.push_back(target);
                }
            }
        }
    }
    for (const auto& topic : file.topics()) {
        EXPECT_TRUE(reached.count(topic.context))
            << "topic " << topic.context << " \"" << topic.title << "\" cannot be reached from the contents";
        EXPECT_FALSE(topic.keywords.empty()) << "topic " << topic.context << " has no index keywords";
    }
}

}  // namespace
}  // namespace nuvolar::components
