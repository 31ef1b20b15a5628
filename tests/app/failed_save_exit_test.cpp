// A save that fails at the exit never lets the changes go unasked: the
// user retries, saves elsewhere or stays; with nobody to ask, the changes
// go to a recovery file and the exit code says so.
#include "BarCommandsFixture.h"

#include "config/RecoveryFile.h"
#include "config/Scrambler.h"
#include "support/FileSizeLimit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace nuvolar::app {
namespace {

using components::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FailedSaveAtExit : public testing::BarCommandsFixture {
protected:
    FailedSaveAtExit()
    {
        state.setReminderText("the change");
        state.configChanged = true;
    }
    // A folder where the configuration should be: every save fails.
    void putAFolderInTheWay() { std::filesystem::create_directory(configPath()); }
    void takeTheFolderAway() { std::filesystem::remove(configPath()); }
    std::optional<config::Recovery> recovery() const { return config::RecoveryFile(fake.files.recoveryFile()).read(); }
    bool barStays() const { return quits.empty() && bar.window.closesAccepted == 0; }
    static platform::ProfileFile readProfile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        config::scrambleBuffer(bytes, config::ScrambleDirection::Unscramble);
        return platform::ProfileFile::parse(bytes);
    }
};

// A disk that takes no more (writes fail with EFBIG): the box names the
// file and the reason and offers Retry, "Save As..." and Cancel. Cancel
// keeps the bar running with its changes; Retry once there is room saves.
TEST_F(FailedSaveAtExit, AFullDiskOffersRetrySaveAsAndCancel)
{
    std::optional<nuvolar::testing::FileSizeLimit> fullDisk;
    fullDisk.emplace(512);
    prompts.messageAnswers.push_back(Answer::Cancel);
    exit.exitBar();
    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& box = prompts.messages[0];
    EXPECT_EQ(box.kind, components::MessageKind::Error);
    EXPECT_THAT(box.text, HasSubstr(configPath()));
    EXPECT_THAT(box.text, HasSubstr("File too large"));
    EXPECT_EQ(box.buttons, components::kRetry | components::kSaveAs | components::kCancel | components::kHelp);
    EXPECT_EQ(box.helpContext, ExitCommands::kFailedSaveHelp);
    EXPECT_TRUE(barStays());
    EXPECT_TRUE(state.configChanged);
    EXPECT_FALSE(recovery().has_value()) << "the user was asked: nothing goes elsewhere unasked";

    prompts.whileOpen = [&](const components::Message&) { fullDisk.reset(); };
    prompts.messageAnswers.push_back(Answer::Retry);
    exit.exitBar();
    EXPECT_THAT(quits, ElementsAre(0));
    EXPECT_EQ(readProfile(configPath()).get("opt", "rem"), "the change");
}

// "Save As..." saves into the chosen file, which becomes the current one;
// a cancelled dialog brings the question back.
TEST_F(FailedSaveAtExit, SaveAsWritesTheChosenFileAndACancelledDialogAsksAgain)
{
    putAFolderInTheWay();
    const std::string elsewhere = (fake.home / "elsewhere.cfg").string();
    prompts.messageAnswers = {Answer::SaveAs, Answer::SaveAs};
    prompts.saveFileAnswers = {std::nullopt, elsewhere};
    exit.exitBar();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_THAT(quits, ElementsAre(0));
    EXPECT_EQ(state.currentConfigFile, elsewhere);
    EXPECT_EQ(readProfile(elsewhere).get("opt", "rem"), "the change");
    EXPECT_TRUE(settingsWritten());
}

// The session commands save first; a failed save that the user cancels
// ends nothing.
TEST_F(FailedSaveAtExit, CancelledAtShutdownTheSessionGoesOn)
{
    putAFolderInTheWay();
    prompts.messageAnswers.push_back(Answer::Cancel);
    exit.shutDown();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_THAT(fake.session.requests(), IsEmpty());

    prompts.whileOpen = [this](const components::Message&) { takeTheFolderAway(); };
    prompts.messageAnswers.push_back(Answer::Retry);
    exit.reboot();
    EXPECT_THAT(fake.session.requests(), ElementsAre(platform::SessionEnd::Reboot));
    EXPECT_TRUE(configSaved());
}

// After a signal, or a session question that allows no interaction, the
// changes go to the recovery file with the file they belong to and the
// time; the exit code is 1, and nothing is asked.
TEST_F(FailedSaveAtExit, WithNobodyToAskTheChangesAreKeptAndTheExitCodeIsOne)
{
    putAFolderInTheWay();
    EXPECT_TRUE(exit.closeWithoutQuestions().failed());
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_EQ(exit.exitCode(), 1);
    std::optional<config::Recovery> kept = recovery();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->configFile, configPath());
    EXPECT_EQ(kept->failedAt,
              std::chrono::duration_cast<std::chrono::seconds>(fake.clock.now().time_since_epoch()).count());
    EXPECT_EQ(kept->configuration.get("opt", "rem"), "the change");
    EXPECT_FALSE(kept->configuration.hasSection("recovery"));
}

TEST_F(FailedSaveAtExit, ASessionThatAllowsNoQuestionsEndsTheBarWithOne)
{
    putAFolderInTheWay();
    testing::FakeSessionQuestion question(false);
    exit.answerSessionQuestion(question);
    EXPECT_TRUE(question.answeredYes());
    EXPECT_THAT(quits, ElementsAre(1));
    EXPECT_THAT(prompts.messages, IsEmpty());
    ASSERT_TRUE(recovery().has_value());
}

// A save that worked keeps nothing elsewhere, and makes no state folder.
TEST_F(FailedSaveAtExit, NothingIsKeptWhenNothingIsLost)
{
    EXPECT_FALSE(exit.closeWithoutQuestions().failed());
    EXPECT_EQ(exit.exitCode(), 0);
    EXPECT_FALSE(recovery().has_value());
    EXPECT_FALSE(std::filesystem::exists(fake.files.stateDirectory()));
}

}  // namespace
}  // namespace nuvolar::app
