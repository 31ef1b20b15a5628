// The next start offers the changes a failed save kept, and keeps them
// until the user has answered.
#include "BarCommandsFixture.h"

#include "app/commands/RecoveryOffer.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace nuvolar::app {
namespace {

using components::Answer;

class RecoveryOfferTest : public testing::BarCommandsFixture {
protected:
    // The question shows a local date and time, so time zone and locale are fixed here. With
    // others, 09:30 or the day-first order would differ from the expected text.
    RecoveryOfferTest()
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        fake.files.ensureStateDirectory();
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    ~RecoveryOfferTest() override { QLocale::setDefault(QLocale::c()); }

    // A new object at each call, so a check looks at what is on disk.
    config::RecoveryFile recovery() const { return config::RecoveryFile(fake.files.recoveryFile()); }
    // What a run that could not save kept: a reminder and a StartUp entry.
    void keepChanges()
    {
        const std::string text = "[info]\nversion=1.10\n[MI]\ns0=Clock\n[CL]\ns0=xclock\n[opt]\nrem=the change\n";
        ASSERT_TRUE(recovery().keep(text, configPath(), 857381400).ok());  // 3 March 1997, 09:30 UTC
    }
    // Each call acts as another start of the bar on the same state and the same recovery file.
    void offer() { RecoveryOffer(prompts, state, file, recovery()).run(); }
};

TEST_F(RecoveryOfferTest, YesRestoresTheChangesUnsavedIntoTheirFile)
{
    keepChanges();
    // Another file is in use before the offer, so the later check proves that the kept file name
    // is restored along with the changes.
    state.currentConfigFile = (fake.home / "other.cfg").string();
    prompts.messageAnswers.push_back(Answer::Yes);
    offer();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "\nRestore the changes that could not be saved on 03/03/1997 09:30?\n");
    EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Confirmation);
    EXPECT_EQ(prompts.messages[0].buttons,
              components::kYes | components::kNo | components::kCancel | components::kHelp);
    EXPECT_EQ(state.reminderText(), "the change");
    EXPECT_EQ(state.menu.entry(1, 0).commandLine, "xclock");
    EXPECT_EQ(state.currentConfigFile, configPath());
    EXPECT_TRUE(state.configChanged);
    EXPECT_FALSE(configSaved()) << "restored, not yet saved";
    // The kept copy is gone once the changes are in the state; from here the exit has to save
    // them.
    EXPECT_FALSE(recovery().read().has_value());

    exit.exitBar();
    EXPECT_TRUE(configSaved());
}

TEST_F(RecoveryOfferTest, NoDropsThemAndCancelKeepsThemForTheNextStart)
{
    keepChanges();
    // Cancel comes first, because No removes the file that the second offer needs.
    prompts.messageAnswers.push_back(Answer::Cancel);
    offer();
    EXPECT_NE(state.reminderText(), "the change");
    EXPECT_FALSE(state.configChanged);
    EXPECT_TRUE(recovery().read().has_value());

    prompts.messageAnswers.push_back(Answer::No);
    offer();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_NE(state.reminderText(), "the change");
    EXPECT_FALSE(recovery().read().has_value());

    offer();
    EXPECT_EQ(prompts.messages.size(), 2u) << "asked with nothing kept";
}

// A recovery file that is not whole is no recovery: nothing is asked, and
// nothing of it is taken.
TEST_F(RecoveryOfferTest, ADamagedRecoveryIsNotOffered)
{
    keepChanges();
    const auto kept = fake.files.recoveryFile();
    // Three bytes cut from the end leave the beginning readable, so the damage has to be noticed
    // from the whole file.
    std::filesystem::resize_file(kept, std::filesystem::file_size(kept) - 3);
    offer();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_NE(state.reminderText(), "the change");
}

}  // namespace
}  // namespace nuvolar::app
