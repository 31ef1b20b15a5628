// The bar ended by a signal (a logout, systemd, `kill`, a closed terminal)
// ends as a close that asks nothing: exit status 0, and what changed in
// the configuration is in the saved file.
#include "ProbeScreen.h"

#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <csignal>

namespace nuvolar::e2e {
namespace {

class SignalEndToEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        // A configuration of this version, so the exit saves only what changed;
        // its Run list was written in capitals by an older version.
        screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nSave Run list=1\nConfirmation=1\nRun0=OLD ENTRY\n");
        ASSERT_TRUE(screen.startBar(screen.probeDirectory().string()));
    }

    ProbeScreen screen;
};

TEST_P(SignalEndToEnd, EndsWithZeroAndTheChangedConfigurationSaved)
{
    // A command run from the Run dialog changes the configuration's Run list.
    ASSERT_TRUE(screen.openRunDialog().has_value()) << "the Run dialog did not open";
    const std::string typed = screen.probe().string() + " Typed-Here";
    screen.type(typed);
    screen.key("Return");
    ASSERT_TRUE(screen.waitForRecord("Typed-Here").has_value()) << "the command did not run";

    ASSERT_EQ(::kill(screen.barPid(), GetParam()), 0);
    const std::optional<int> code = screen.waitForBarExit(20s);
    ASSERT_TRUE(code.has_value()) << "the bar did not end";
    EXPECT_EQ(*code, 0);

    const platform::ProfileFile saved = platform::ProfileFile::parse(screen.savedConfiguration());
    // Sorted ("/" before the letters), the new entry as typed, the older
    // one as stored.
    EXPECT_EQ(saved.get("opt", "Run0"), typed);
    EXPECT_EQ(saved.get("opt", "Run1"), "OLD ENTRY");
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini")) << "the settings file was written";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndToEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM  ? "Term"
                                                : param.param == SIGINT ? "Int"
                                                                        : "Hup");
                         });

}  // namespace
}  // namespace nuvolar::e2e
