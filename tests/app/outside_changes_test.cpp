// Another program's change of the current configuration file: loaded at
// once without changes of the bar's own, asked about with them, guarded by
// "General Protection", and never starting the StartUp group again.
#include "BarCommandsFixture.h"

#include "app/commands/OutsideChanges.h"
#include "config/Scrambler.h"
#include "fakes/FakeFileWatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace nuvolar::app {
namespace {

using components::Answer;
using ::testing::ElementsAre;

class OutsideChangesTest : public testing::BarCommandsFixture {
protected:
    void SetUp() override
    {
        writeConfig("[info]\nversion=1.10\n[opt]\nrem=first\n");
        ASSERT_TRUE(file.load(configPath()).loaded());
        watch.watched.clear();
        host.progressShown = 0;
    }
    void writeConfig(std::string plain) const
    {
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        std::ofstream(configPath(), std::ios::binary | std::ios::trunc) << plain;
    }
    // Another program writes the file: a new reminder and a StartUp entry.
    void anotherProgramWrites()
    {
        writeConfig("[info]\nversion=1.10\n[MI]\ns0=Clock\n[CL]\ns0=xclock\n[opt]\nrem=from outside\n");
        watch.change();
    }

    fakes::FakeFileWatch watch;
    bool protectionPasses = true;
    int protectionAsked = 0;
    OutsideChanges changes{watch, prompts, state, file, [this] {
                               ++protectionAsked;
                               return protectionPasses;
                           }};
};

TEST_F(OutsideChangesTest, WithoutChangesOfItsOwnTheBarLoadsTheFileAtOnce)
{
    anotherProgramWrites();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(state.reminderText(), "from outside");
    EXPECT_EQ(state.menu.entry(1, 0).commandLine, "xclock");
    EXPECT_FALSE(state.configChanged);
    EXPECT_GT(host.progressShown, 0) << "a load shows its progress";
    EXPECT_TRUE(host.launches.empty()) << "the StartUp group runs already";
    EXPECT_EQ(protectionAsked, 1);
    // Loaded whole: the watch takes what the file holds as the bar's own.
    EXPECT_THAT(watch.watched, ElementsAre(std::filesystem::path(configPath())));
}

TEST_F(OutsideChangesTest, WithChangesOfItsOwnTheBarAsksFirst)
{
    state.setReminderText("mine");
    prompts.messageAnswers.push_back(Answer::No);
    anotherProgramWrites();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "\n" + configPath() + " was changed by another program. Load it and drop your changes?\n");
    EXPECT_EQ(prompts.messages[0].buttons, components::kYes | components::kNo | components::kHelp);
    EXPECT_EQ(prompts.messages[0].helpContext, OutsideChanges::kHelp);
    EXPECT_EQ(state.reminderText(), "mine");
    EXPECT_TRUE(state.configChanged);

    prompts.messageAnswers.push_back(Answer::Yes);
    anotherProgramWrites();
    EXPECT_EQ(state.reminderText(), "from outside");
    EXPECT_FALSE(state.configChanged);
}

// "General Protection" refused: nothing is asked or loaded.
TEST_F(OutsideChangesTest, TheGuardComesFirst)
{
    protectionPasses = false;
    anotherProgramWrites();
    EXPECT_EQ(protectionAsked, 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(state.reminderText(), "first");
}

// The bar's own saves and loads hand the file to the watch.
TEST_F(OutsideChangesTest, TheBarsOwnSavesAndLoadsAreTakenAsItsOwn)
{
    state.setReminderText("mine");
    ASSERT_EQ(file.save(configPath()).outcome, config::SaveOutcome::Saved);
    const std::string other = (fake.home / "other.cfg").string();
    state.configChanged = true;
    ASSERT_EQ(file.save(other).outcome, config::SaveOutcome::Saved);
    EXPECT_THAT(watch.watched, ElementsAre(std::filesystem::path(configPath()), std::filesystem::path(other)));
    state.currentConfigFile = other;
    changes.followCurrentFile();
    EXPECT_EQ(watch.watched.back(), other);
}

// A change told while the question about an earlier one is open is dealt
// with once that is answered: the file is read as it is then.
TEST_F(OutsideChangesTest, AChangeDuringTheQuestionIsDealtWithAfterIt)
{
    state.setReminderText("mine");
    prompts.whileOpen = [this](const components::Message&) {
        writeConfig("[info]\nversion=1.10\n[opt]\nrem=second\n");
        watch.change();
    };
    prompts.messageAnswers = {Answer::No, Answer::Yes};
    anotherProgramWrites();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(state.reminderText(), "second");
}

}  // namespace
}  // namespace nuvolar::app
