// The options page's switches that act at once, seen on the bar and its
// commands.
#include "BarCommandsFixture.h"
#include "BarFormFixture.h"
#include "dialogs/setup/OptionsPage.h"
#include "dialogs/setup/SetupDialog.h"
#include "support/FindChild.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace nuvolar::app::testing {
namespace {

using config::Option;

class SetupOptionsOnTheBarTest : public BarFormFixture {
protected:
    // Built over the fixture's own state and bar, so a click in the dialog reaches the very
    // objects the tests look at.
    dialogs::SetupDialog setup{
        {state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups}, {}, "Nuvolar 1.10"};
};

TEST_F(SetupOptionsOnTheBarTest, ShowTimeHidesAndShowsTheClockAtOnce)
{
    // The bar has to be on the screen, because isVisible() is false for a child of a hidden window
    // whatever the option says.
    bar.show();
    setup.show();
    QCheckBox* showTime = setup.optionsPage().box(Option::ShowTime);
    // The switch is expected to start on, so the first click turns it off and the second brings
    // the clock back.
    showTime->click();
    EXPECT_FALSE(clock()->isVisible());
    showTime->click();
    EXPECT_TRUE(clock()->isVisible());
}

class SetupOptionsOnTheCommandsTest : public BarCommandsFixture {
protected:
    dialogs::SetupDialog setup{
        {state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups}, {}, "Nuvolar 1.10"};
};

TEST_F(SetupOptionsOnTheCommandsTest, ExitShutdownOffDisablesTheButtonTheSubmenuAndTheExitTogether)
{
    setup.show();
    setup.optionsPage().box(Option::ExitShutdown)->click();
    EXPECT_FALSE(bar.shutdownEnabled);
    EXPECT_FALSE(shutdownMenu.isEnabled());
    EXPECT_FALSE(exitItem.isEnabled());
    setup.optionsPage().box(Option::ExitShutdown)->click();
    EXPECT_TRUE(bar.shutdownEnabled);
    EXPECT_TRUE(exitItem.isEnabled());
}

TEST_F(SetupOptionsOnTheCommandsTest, ConfirmationOnMakesTheShutdownButtonAsk)
{
    setup.show();
    // This option is expected to start off, so one click turns the question on.
    setup.optionsPage().box(Option::Confirmation)->click();
    setup.hide();
    // Queued before the shutdown is asked for, so that the prompt finds its No, which must leave
    // the session without a request.
    prompts.messageAnswers.push_back(components::Answer::No);
    exit.shutDown();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Confirmation);
    EXPECT_TRUE(fake.session.requests().empty());
}

}  // namespace
}  // namespace nuvolar::app::testing
