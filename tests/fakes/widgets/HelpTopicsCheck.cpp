#include "ScriptedPrompts.h"

#include "platform/HelpFile.h"

#include <gtest/gtest.h>

namespace nuvolar::fakes {
namespace {

// Makes every widget test a check of the help file too: a prompt whose
// context has no topic fails the test program that provoked it, whatever
// flow it came from. Linked into the test programs only, so the scripted
// prompts themselves need no GoogleTest.
class HelpTopicsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        const auto& asked = ScriptedPrompts::askedHelpContexts();
        if (asked.empty()) {
            return;
        }
        platform::IoResult status = platform::IoResult::success();
        const auto help = platform::HelpFile::load(NUVOLAR_HELP_SOURCE, &status);
        ASSERT_TRUE(status) << status.message();
        for (const auto& [context, what] : asked) {
            EXPECT_NE(help.topic(context), nullptr) << "help context " << context << " of " << what << " has no topic";
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kHelpTopics =
    ::testing::AddGlobalTestEnvironment(new HelpTopicsEnvironment);

}  // namespace
}  // namespace nuvolar::fakes
