// `nuvolar --menu`, `--run`, `--setup` and `--focus` against the running bar of the same
// user and display, and without one.
#include "ProbeScreen.h"

#include "config/MasterPassword.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

// Starts the program a second time with one option and checks what that short-lived process
// reports and what the bar already running on the same display then opens. Each test gets its own
// fixture and so its own screen; a test that needs a bar starts it itself, after writing any
// configuration.
class RemoteCommandEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing program skips the test, but a display that does not start fails it; either way
        // the test body does not run.
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    // The program run with `option` in the bar's environment: its output to
    // standard error and its exit status.
    std::pair<std::string, int> command(const std::string& option) const
    {
        // The three directories must be those of the bar under test, and the shell appends the
        // exit status as text because only output comes back.
        const std::string output =
            screen.run("env NUVOLAR_HOME='" + screen.home().string() + "' HOME='" + (screen.root() / "user").string() +
                       "' XDG_RUNTIME_DIR='" + (screen.root() / "run").string() + "' QT_QPA_PLATFORM=xcb " + kBinary +
                       " " + option + " 2>&1; echo \"status=$?\"");
        // The last "status=" is the shell's own, even if the program printed the same word. From
        // "status=1" the 7 skips the marker and atoi reads 1; without a marker the status is -1
        // and the whole output is kept.
        const std::size_t at = output.rfind("status=");
        return {output.substr(0, at), at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 7)};
    }

    ProbeScreen screen;
};

TEST_F(RemoteCommandEndToEnd, TheRunningBarOpensItsMenuAndItsRunDialog)
{
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();

    EXPECT_EQ(command("--menu").second, 0);
    const std::optional<Window> menu = screen.waitForNewWindow({bar});
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    // The menu's lower edge meets the bar's top edge.
    EXPECT_EQ(menu->bottom(), bar.y) << "the menu stands on the bar";
    screen.key("Escape");
    ASSERT_TRUE(screen.onlyTheBarShows());

    EXPECT_EQ(command("--run").second, 0);
    EXPECT_TRUE(screen.waitForWindowNamed("Run").has_value()) << "the Run dialog did not open";
    EXPECT_TRUE(screen.barRunning());
}

// With a master password and "General Protection" on, another program's
// request for the setup dialog asks for the password first, once: refused,
// nothing opens; granted, the dialog does.
TEST_F(RemoteCommandEndToEnd, TheSetupRequestAsksForThePasswordUnderGeneralProtection)
{
    platform::SodiumPasswordHashing hashing;
    config::MasterPassword password(hashing);
    ASSERT_TRUE(password.set("Secret"));
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nGeneral Protection=1\n[Pass]\nPass=" +
                              password.stored() + "\n");
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();

    // The status is 0 while the password is still unanswered: it tells that the request was
    // delivered, not that it was granted.
    EXPECT_EQ(command("--setup").second, 0);
    std::optional<Window> asked = screen.waitForWindowNamed("Nuvolar 1.10 Password");
    ASSERT_TRUE(asked.has_value()) << "the request did not ask for the password";
    ASSERT_TRUE(screen.waitForKeys(*asked));
    screen.key("Escape");
    ASSERT_TRUE(screen.onlyTheBarShows()) << "something opened after the refusal";

    EXPECT_EQ(command("--setup").second, 0);
    asked = screen.waitForWindowNamed("Nuvolar 1.10 Password");
    ASSERT_TRUE(asked.has_value());
    ASSERT_TRUE(screen.waitForKeys(*asked));
    screen.type("Secret");
    screen.key("Return");
    // The password dialog is listed beside the bar so that it is not taken for the setup dialog.
    const std::optional<Window> setup = screen.waitForNewWindow({bar, *asked});
    ASSERT_TRUE(setup.has_value()) << "the setup dialog did not open after the password";
    EXPECT_EQ(screen.windowName(*setup), "Nuvolar 1.10");
}

TEST_F(RemoteCommandEndToEnd, WithoutARunningBarItSaysSoAndEndsWithOne)
{
    // No bar was started here, so each option has to fail by itself.
    for (const char* option : {"--menu", "--run", "--setup", "--focus"}) {
        SCOPED_TRACE(option);
        const auto [said, status] = command(option);
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find("no bar runs on this display"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace nuvolar::e2e
