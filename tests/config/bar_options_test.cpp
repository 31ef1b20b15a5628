/*
 * Checks the bar's switches at three levels: the fixed table that describes them, the values held
 * by BarOptions, and the notices sent to subscribers. The expected rows are written out here a
 * second time, so a change to the table has to be made in both places. The later tests collect
 * notices in a vector and compare it after each step, which also catches a notice too many.
 * Marking the configuration as changed is checked through ConfigState, which owns the options it
 * watches.
 */
#include "config/BarOptions.h"
#include "config/ConfigState.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nuvolar::config;

namespace {

// One expected table row. The value in a new bar and the default for the file are separate because
// they can differ: General Protection is off in a new bar but has a file default of on.
struct ExpectedOption {
    const char* caption;
    bool newBar;
    bool fileDefault;
    bool password;
};

// The switches in load order, as documented for the setup dialog and the
// configuration file.
const ExpectedOption kExpected[] = {
    {"Confirmation", false, false, false},
    {"Show Time", true, true, false},
    {"Show % Free", true, true, false},
    {"Protect 20%", true, true, false},
    {"Animation", false, false, false},
    {"Enable Run", true, true, false},
    {"Exit/Shutdown", true, true, false},
    {"Apply to Run", false, false, true},
    {"Apply to Shutdown", false, false, true},
    {"Apply to Exit Nuvolar", false, false, true},
    {"General Protection", false, true, true},
    {"Logon password", false, false, true},
    {"Load/Save Config", true, true, false},
    {"Run parameters", true, true, false},
    {"Save Run list", true, true, false},
    {"Session Shell", false, false, false},
    {"&Use default wallpaper", true, true, false},
    // What a Linux desktop adds; off when the options are to hold exactly as
    // the classic bar had them.
    {"Show task list", true, true, false},
    {"Show icons", true, true, false},
    {"Show tray", true, true, false},
    {"Stay visible", false, false, false},
};

TEST(BarOptions, TableMatchesTheDocumentedSwitches)
{
    const auto& table = optionTable();
    // Stops the test on a mismatch, since the loop uses one index for both tables.
    ASSERT_EQ(table.size(), std::size(kExpected));
    BarOptions options;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(kExpected[i].caption);
        EXPECT_STREQ(table[i].caption, kExpected[i].caption);
        EXPECT_EQ(table[i].newBar, kExpected[i].newBar);
        EXPECT_EQ(table[i].passwordSwitch, kExpected[i].password);
        EXPECT_EQ(table[i].storedInFile, std::string(kExpected[i].caption) != "Session Shell");
        // Session Shell is the one switch not stored in the file, so its file default is left
        // unchecked.
        if (table[i].storedInFile) {
            EXPECT_EQ(table[i].fileDefault, kExpected[i].fileDefault);
        }
        EXPECT_EQ(options[table[i].option], kExpected[i].newBar);
        EXPECT_TRUE(options.enabled(table[i].option));
        EXPECT_EQ(optionByCaption(kExpected[i].caption), table[i].option);
    }
    EXPECT_FALSE(optionByCaption("show time").has_value());  // captions are exact
}

TEST(BarOptions, SettingTheSameValueRunsNoHandlingAndMarksNothing)
{
    nuvolar::platform::SodiumPasswordHashing passwordHashing;
    ConfigState state("help", passwordHashing);
    std::vector<OptionChange> heard;
    auto subscription = state.options.subscribe([&](const OptionChange& c) { heard.push_back(c); });

    // Show Time starts on in a new bar, so neither call changes a value. Even a click by the user
    // must then leave configChanged alone.
    state.options.set(Option::ShowTime, true);  // already on
    state.options.click(Option::ShowTime, true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(state.configChanged);

    state.options.set(Option::ShowTime, false);  // a load hides the clock at once...
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].option, Option::ShowTime);
    EXPECT_FALSE(heard[0].value);
    EXPECT_FALSE(heard[0].byUser);
    EXPECT_FALSE(state.configChanged);  // ...without marking the configuration changed

    state.options.click(Option::ShowTime, true);  // the user's click does mark it
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1].byUser);
    EXPECT_TRUE(state.configChanged);
}

TEST(BarOptions, OnlyThePasswordSwitchesFollowTheMasterPassword)
{
    BarOptions options;
    std::vector<Option> heard;
    // Value changes arrive through the same subscription, so the kind is filtered to keep only
    // switches being enabled or disabled.
    auto subscription = options.subscribe([&](const OptionChange& c) {
        if (c.kind == OptionChange::Kind::Enabled) heard.push_back(c.option);
    });
    options.setPasswordOptionsEnabled(false);
    // The comparison includes the order: notices come in the order of the option table.
    EXPECT_EQ(heard, (std::vector<Option>{Option::ApplyToRun, Option::ApplyToShutdown, Option::ApplyToExit,
                                          Option::GeneralProtection, Option::LogonPassword}));
    for (const auto& row : optionTable()) EXPECT_EQ(options.enabled(row.option), !row.passwordSwitch) << row.caption;
    heard.clear();
    // The switches are already disabled, so repeating the call must send no notice.
    options.setPasswordOptionsEnabled(false);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
