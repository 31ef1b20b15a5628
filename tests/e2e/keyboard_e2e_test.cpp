// Every command by keyboard and by screen reader, end to end: the real bar
// under a window manager (openbox) with a private accessibility bus. A
// keyboard-only session opens the Start menu, moves to the bar, opens the
// label menu and "Setup...", adds an entry and starts it, the pointer never
// moving; the same task through AT-SPI actions alone; type to search; the
// AT-SPI toggle table of the setup dialog's check boxes; `nuvolar --setup`
// and `--focus`.
#include "AccessibilityBus.h"
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

constexpr xcb_keysym_t kLowerR = 0x72;

#ifdef NUVOLAR_ATSPI_REACH
constexpr const char* kReachScript = NUVOLAR_ATSPI_REACH;
#else
constexpr const char* kReachScript = "";
#endif

class KeyboardEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary) || !fs::exists(kConfigTool)) GTEST_SKIP() << "the programs are not built";
        ASSERT_TRUE(fs::exists(kBusLauncher)) << "at-spi2-core is not installed (scripts/install-deps.sh)";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        ASSERT_TRUE(screen.startWindowManager()) << "openbox did not start";
        ASSERT_TRUE(bus.start(screen.root(), screen.displayName())) << "no session bus with the accessibility bus";
    }

    void startBar(const std::string& configuration = "[info]\nversion=1.10\n")
    {
        screen.writeConfiguration(configuration);
        std::map<std::string, std::string> environment = bus.environment();
        ASSERT_TRUE(screen.startBar({}, environment));
        // The bar watches the keys once it shows; its grab of Super+R says so.
        ASSERT_TRUE(waitUntil([this] { return screen.windows().keyGrabbedByAnother(kLowerR, XCB_MOD_MASK_4); }))
            << "the bar does not watch the global keys";
    }

    // The reach script's answer to `arguments` (fixed texts of the test).
    std::string reach(const std::string& arguments) const
    {
        return bus.onBus(std::string(kPython) + " " + kReachScript + " " + arguments + "; echo exit=$?");
    }
    // True once the object read aloud as `name` has the keyboard's focus.
    ::testing::AssertionResult focusOn(const std::string& name) const
    {
        const std::string said = reach("focus '" + name + "'");
        if (said.find("exit=0") != std::string::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << said;
    }
    // Where the pointer is ("x:.. y:.."), without the window under it.
    std::string pointer() const
    {
        const std::string said = screen.run("xdotool getmouselocation");
        return said.substr(0, said.find(" screen:"));
    }

    ProbeScreen screen;
    AccessibilityBus bus;
};

TEST_F(KeyboardEndToEnd, AKeyboardOnlySessionSetsUpAnEntryAndStartsIt)
{
    startBar();
    const std::string pointerBefore = pointer();

    // A configuration without groups: "&StartUp" comes first.
    screen.tap("super");
    ASSERT_TRUE(focusOn("StartUp")) << "the Start menu opened from the keyboard has its first item focused";
    screen.key("Tab");
    ASSERT_TRUE(focusOn("Start")) << "Tab in the Start menu moves to the bar";
    screen.screenshot("keyboard-start-focused");
    screen.key("End Left");
    ASSERT_TRUE(focusOn("Nuvolar 1.10")) << "End and Left walk the bar to the title label";
    screen.key("Menu");
    ASSERT_TRUE(focusOn("Screen Saver")) << "the Menu key opens the label menu, focused on its first item";
    screen.screenshot("keyboard-label-menu");
    screen.key("c t");  // "&Configuration", "Se&tup..."
    ASSERT_TRUE(screen.windowOfSize(530, 387).has_value()) << "the setup dialog did not open";
    ASSERT_TRUE(focusOn("Items")) << "the setup dialog opens on the Desktop group's items";

    // From the items, Tab passes the disabled "Up" and "Down" to "A&dd Item";
    // Space presses it at once.
    screen.key("Tab space");
    ASSERT_TRUE(focusOn("Description"));
    screen.type("&Keyboard probe");
    screen.key("Return");
    ASSERT_TRUE(focusOn("Command Line"));
    screen.type(screen.probe().string() + " keyboard");
    screen.key("Return Return Return");  // to the working directory, to OK, OK
    ASSERT_TRUE(focusOn("Items")) << "OK stores the entry and goes back to the list";
    screen.screenshot("keyboard-setup-added");

    screen.tap("super");
    ASSERT_TRUE(focusOn("StartUp"));
    screen.key("k");  // "&Keyboard probe"
    const std::optional<ProbeRecord> ran = screen.waitForRecord("keyboard");
    ASSERT_TRUE(ran.has_value()) << "the new entry did not start";
    EXPECT_EQ(pointer(), pointerBefore) << "the pointer moved";
}

TEST_F(KeyboardEndToEnd, AScreenReadersActionsAloneSetUpAnEntryAndStartIt)
{
    startBar();
    const std::string said = reach("session '" + screen.probe().string() + " atspi-session'");
    std::printf("%s", said.c_str());
    EXPECT_NE(said.find("entry added"), std::string::npos) << said;
    EXPECT_NE(said.find("exit=0"), std::string::npos) << said;
    const std::optional<ProbeRecord> ran = screen.waitForRecord("atspi-session");
    ASSERT_TRUE(ran.has_value()) << "the entry pressed through its accessible action did not start";
}

// "Super, then type": the letters go to the Run dialog's search, which
// lists the Start menu's entry; Down and Enter start it. Typed at once, the
// letters after the first come while the dialog is still on its way: none
// is lost, none goes to another window.
TEST_F(KeyboardEndToEnd, TypingInTheStartMenuSearches)
{
    startBar("[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\nm20=Zebra probe\n[CL]\nm20=" + screen.probe().string() +
             " typed\n");
    screen.tap("super");
    ASSERT_TRUE(focusOn("Tools"));
    screen.tap("z e b");
    ASSERT_TRUE(focusOn("Command line:")) << "the letter opened no Run dialog";
    EXPECT_NE(reach("text 'Command line:'").find("text: zeb"), std::string::npos) << reach("text 'Command line:'");
    screen.screenshot("keyboard-type-to-search");
    screen.key("Down Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("typed");
    ASSERT_TRUE(ran.has_value()) << "the match did not start";
}

// `nuvolar --focus` gives the bar the keyboard (a window manager's key can
// run it), Esc gives it back to the window that had it; `nuvolar --setup`
// opens the setup dialog.
TEST_F(KeyboardEndToEnd, TheFocusAndSetupRequestsOfAnotherProcess)
{
    startBar();
    ChildProcess other(std::vector<std::string>{"xmessage", "-geometry", "+200+100", "another program"},
                       {{"DISPLAY", screen.displayName()}}, screen.root() / "xmessage.log");
    std::string editor;
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<std::string> found = screen.windows().ofClass("xmessage");
        if (!found.empty()) editor = found.front();
        return !found.empty();
    }));
    // openbox gives a new window the keyboard by itself; once it has, no
    // focus of the window manager's is still on its way.
    const auto focusedWindow = [this] { return screen.run("xdotool getactivewindow"); };
    std::string editorFocused;
    ASSERT_TRUE(waitUntil([&] {
        editorFocused = focusedWindow();
        const auto id = static_cast<unsigned long>(std::stoul(editor, nullptr, 0));
        return !editorFocused.empty() && std::stoul(editorFocused) == id &&
               screen.run("xdotool getwindowfocus").find(std::to_string(id)) != std::string::npos;
    })) << "the other program did not get the keyboard";

    const auto request = [this](const std::string& option) {
        return screen.run("env NUVOLAR_HOME='" + screen.home().string() + "' HOME='" + (screen.root() / "user").string() +
                          "' XDG_RUNTIME_DIR='" + (screen.root() / "run").string() + "' QT_QPA_PLATFORM=xcb " +
                          kBinary + " " + option + " >/dev/null 2>&1; echo status=$?");
    };
    EXPECT_NE(request("--focus").find("status=0"), std::string::npos);
    ASSERT_TRUE(focusOn("Start"));
    screen.key("End");
    ASSERT_TRUE(focusOn("Shutdown"));
    screen.screenshot("keyboard-focus-request");
    screen.key("Escape");
    EXPECT_NE(reach("unfocused Shutdown").find("exit=0"), std::string::npos);
    EXPECT_TRUE(waitUntil([&] { return focusedWindow() == editorFocused; })) << "the keyboard did not go back";

    EXPECT_NE(request("--setup").find("status=0"), std::string::npos);
    EXPECT_TRUE(screen.windowOfSize(530, 387).has_value()) << "the setup dialog did not open";
}

// The toggle table: every check box of the setup dialog pressed through its
// accessible Toggle action; what the exit then saves says each was stored.
TEST_F(KeyboardEndToEnd, EveryCheckBoxToggledThroughAtSpiIsStored)
{
    startBar("[info]\nversion=1.10\n[MI]\n00=&Probe\n[CL]\n00=" + screen.probe().string() + " toggles\n");
    screen.openSetup();
    ASSERT_TRUE(screen.windowOfSize(530, 387).has_value()) << "the setup dialog did not open";
    // Each box against its key in the saved file, from a new bar's state to
    // the other. "Windows Shell" lives in SYSTEM.INI and the password boxes
    // need a master password, so the table leaves them out.
    struct Row {
        const char* box;
        const char* key;
        const char* after;
    };
    const Row rows[] = {
        {"Show Time", "Show Time", "0"},
        {"Show % Free", "Show % Free", "0"},
        {"Animation", "Animation", "1"},
        {"Protect 20%", "Protect 20%", "0"},
        {"Enable Run", "Enable Run", "0"},
        {"Exit/Shutdown", "Exit/Shutdown", "0"},
        {"Confirmation", "Confirmation", "1"},
        {"Load/Save Config", "Load/Save Config", "0"},
        {"Run parameters", "Run parameters", "0"},
        {"Save Run list", "Save Run list", "0"},
        {"Show task list", "Show task list", "0"},
        {"Show icons", "Show icons", "0"},
        {"Show tray", "Show tray", "0"},
        {"Stay visible", "Stay visible", "1"},
        {"Use default wallpaper", "&Use default wallpaper", "0"},
        {"Use Password", nullptr, nullptr},
        {"Run minimized", nullptr, nullptr},
    };
    std::string names;
    for (const Row& row : rows) names += std::string(" '") + row.box + "'";
    const std::string said = reach("toggle" + names);
    EXPECT_NE(said.find("exit=0"), std::string::npos) << said;

    // "Exit/Shutdown" is off now: the bar ends on SIGTERM, which saves.
    ::kill(screen.barPid(), SIGTERM);
    ASSERT_TRUE(screen.waitForExit().has_value()) << "the bar did not end";
    const std::string saved = screen.savedConfiguration();
    for (const Row& row : rows) {
        if (row.key == nullptr) continue;
        SCOPED_TRACE(row.box);
        EXPECT_NE(saved.find(std::string("\n") + row.key + "=" + row.after), std::string::npos) << saved;
    }
    // The Desktop group's "&Probe", the entry on show, got both flags.
    const std::string shown = screen.shownConfiguration();
    EXPECT_NE(shown.find("[password]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[minimized]"), std::string::npos) << shown;
}

}  // namespace
}  // namespace nuvolar::e2e
