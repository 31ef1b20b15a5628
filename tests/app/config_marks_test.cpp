// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/ProgramSettings.h"

#include "BarFormFixture.h"
#include "PromptingConfigHost.h"
#include "app/commands/BarConfigHost.h"
#include "app/commands/ExitCommands.h"
#include "app/menus/QuickMenus.h"
#include "dialogs/RecordingLauncher.h"
#include "dialogs/RunDialogControls.h"
#include "dialogs/desk/ReminderAlarm.h"
#include "dialogs/password/PasswordDialog.h"
#include "dialogs/password/PasswordDialogGate.h"
#include "dialogs/run/RunCommands.h"
#include "dialogs/setup/SetupDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The configuration marks itself changed when the user changes one of its
// values, whichever command or dialog does it; the save on exit then writes
// the change into the configuration file. Writing a value it already holds
// is no change, and the exit leaves a current file untouched.
namespace nuvolar::app::testing {
namespace {

using config::Option;
using dialogs::testing::button;
using dialogs::testing::child;
using dialogs::testing::commandBox;
using dialogs::testing::pressKey;
using dialogs::testing::typeText;

constexpr const char* kTitle = "Nuvolar 1.10";
// Indexes into the setup dialog's tabs, counted from 0. A page inserted before these shifts both
// numbers.
constexpr int kOptionsPage = 1;
constexpr int kWallpaperPage = 2;

// Declared ahead because the case's functions take the fixture, while the fixture takes the case
// as its parameter type.
class EditedConfiguration;

// One edit: `prepare` runs before the configuration file is written and
// loaded (so the file holds its result), `edit` is the user's action, and
// `saved` checks the state read back from the file after the exit.
struct EditCase {
    // Becomes part of the test's name through caseName, so it must be unique within its suite. The
    // two suites may share a name, as their prefixes differ.
    const char* name;
    std::function<void(EditedConfiguration&)> prepare;
    std::function<void(EditedConfiguration&)> edit;
    // Left empty for an edit that must change nothing; the test reads its expectation from that.
    std::function<void(const config::ConfigState&)> saved;
};

// The bar with the commands and dialogs that edit the configuration, wired
// as the program wires them, on a configuration loaded from a current
// (version 1.10) file, so that the exit writes it only when it changed.
class EditedConfiguration : public BarFormFixture, public ::testing::WithParamInterface<EditCase> {
public:
    // For the cases' edits.
    using BarFormFixture::clock;
    using BarFormFixture::prompts;
    using BarFormFixture::reminderPanel;
    using BarFormFixture::sendMouse;
    using BarFormFixture::state;

    std::string configFile() const { return (fake.home / "nuvolar.cfg").string(); }
    // Writes a real image into the fake home, so that the path leads to a file that can be opened.
    // The format follows the file name's extension.
    std::string picture(const char* name) const
    {
        const std::string path = (fake.home / name).string();
        QImage image(16, 12, QImage::Format_RGB32);
        // A new QImage holds uninitialized pixels, so it is filled before it is saved.
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    // The helpers for the setup dialog go through here, so each edit starts on the page that holds
    // its control, with the dialog shown.
    void showSetupPage(int page)
    {
        setup.show();
        setup.pages().setCurrentIndex(page);
    }
    void clickOption(const char* box)
    {
        showSetupPage(kOptionsPage);
        // click() toggles the box and emits clicked as the user's mouse would; setChecked() would
        // not emit that signal.
        child<QCheckBox>(setup, box)->click();
    }
    // "Pass&word" on the Options page, answered with `texts`, each typed
    // and confirmed with Enter; no texts: the dialog is cancelled.
    void changePassword(std::vector<QString> texts)
    {
        // The script must be queued before the button is clicked, because it runs while the dialog
        // is open, inside the click. It keeps its own copy of the texts.
        prompts.formScripts.push_back([texts](QDialog& form) {
            // One line edit serves each step of the dialog in turn. With a password set,
            // {"Secret", "Newer", "Newer"} answers the current password, the new one and its
            // confirmation.
            auto* edit = child<QLineEdit>(form, "passwordEdit");
            for (const QString& text : texts) {
                typeText(edit, text);
                pressKey(edit, Qt::Key_Return);
            }
            // Just the empty list cancels. An empty string in the list is an answer, confirmed
            // with Enter like the others.
            if (texts.empty()) pressKey(edit, Qt::Key_Escape);
            // By now the last key has closed the form, so its result is what a user's dialog would
            // have returned.
            return form.result();
        });
        showSetupPage(kOptionsPage);
        button(setup, "passwordButton")->click();
    }
    void browseWallpaper(const std::string& picture)
    {
        // The answer waits in the queue before the click asks for a file.
        prompts.openFileAnswers.push_back(picture);
        showSetupPage(kWallpaperPage);
        button(setup, "browseButton")->click();
    }
    // The Run dialog, as "&Run..." opens it: `command` typed and Enter.
    void runCommand(const QString& command)
    {
        // Queued first, as openRunDialog shows the form and the script then answers it.
        prompts.formScripts.push_back([command](QDialog& form) {
            typeText(commandBox(form), command);
            pressKey(commandBox(form), Qt::Key_Return);
            return form.result();
        });
        run.openRunDialog(bar.barTop());
    }
    void setAlarm(const std::string& time, const std::string& message)
    {
        // The time is asked for first and the message second; swapped, each would answer the wrong
        // question.
        prompts.inputAnswers.push_back(time);
        prompts.inputAnswers.push_back(message);
        menus.item("alarm")->trigger();
    }
    void trigger(const char* item) { menus.item(item)->trigger(); }
    void doubleClick(QWidget* target) { sendMouse(target, QEvent::MouseButtonDblClick, Qt::LeftButton); }

    // A time long past, given to the file once it is loaded: a save that
    // rewrites it gives it the present time.
    static std::filesystem::file_time_type untouchedTime()
    {
        // A full year back, so that even a file system with coarse time stamps shows a rewrite.
        return std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    }

    // The label menu's commands that edit the configuration.
    QuickMenuCommands deskCommands()
    {
        // The lambdas run when a menu item is triggered. This function is called while the menus
        // are being constructed, and it just stores the calls.
        QuickMenuCommands commands;
        commands.clearRunList = [this] { run.clearRunList(); };
        commands.editReminder = [this] { reminder.editReminder(); };
        commands.editAlarm = [this] { reminder.editAlarm(); };
        return commands;
    }

    // The order is fixed: join the parts, prepare the state, save it, load it back and age the
    // file last. Only then do memory and file agree, with the mark clear and a time stamp that any
    // later write replaces.
    void SetUp() override
    {
        bar.setPasswordGate(&gate);
        // Lets the exit commands decide whether the bar may close.
        bar.setCloseQuery([this] { return exit.closeQuery(); });
        exit.followExitShutdown(nullptr, menus.exitItem());
        QObject::connect(&bar, &Bar::reminderDoubleClicked, &bar, [this] { reminder.chooseReminderColor(); });
        // The host's hooks need the gate and the menus, but the menus are built on the file, which
        // is built on the host. They can be filled in only once each of these exists.
        host.hooks().logonPasswordGate = [this] { return gate.passes(); };
        host.hooks().alarmMark = [this](bool on) { menus.applyAlarmMark(on); };
        host.hooks().desktopMarks = [this](bool saver, bool swapped) { menus.applyDesktopMarks(saver, swapped); };

        // Many cases have nothing to prepare, and calling an empty std::function throws.
        if (GetParam().prepare) GetParam().prepare(*this);
        // Set by hand because a case without preparation has marked nothing. The check below then
        // shows that saving and loading leave the mark clear.
        state.configChanged = true;
        ASSERT_EQ(file.save(configFile()).outcome, config::SaveOutcome::Saved);
        // Loading back makes the state exactly what the file gives, so a later difference comes
        // from the edit.
        ASSERT_TRUE(file.load(configFile()).loaded());
        state.currentConfigFile = configFile();
        // If the mark were still set here, each edit would look like a change.
        ASSERT_FALSE(state.configChanged);
        // Taken once and kept, so that fileUntouched() compares with the same value that is given
        // to the file. This has to follow the save, which would stamp the present time over it.
        loadedAt = untouchedTime();
        std::filesystem::last_write_time(configFile(), loadedAt);
    }

    // Leaves through the menu item, as the user would. The quit callback just records its code, so
    // the test goes on afterwards; exactly one quit with code 0 is expected.
    void exitTheBar()
    {
        trigger("exit");
        ASSERT_EQ(quits, std::vector<int>{0});
    }

    // Loads the file into a new state through a host and prompts of its own, so the checks see
    // what was written and not what the running bar still remembers. The state alone outlives the
    // call.
    std::unique_ptr<config::ConfigState> readBack()
    {
        auto saved = std::make_unique<config::ConfigState>(fake.files.helpFile(), passwordHashing);
        fakes::ScriptedPrompts quiet;
        PromptingConfigHost quietHost(quiet);
        config::ConfigFile savedFile(*saved, quietHost, fake.desktop, fake.files, kTitle);
        EXPECT_TRUE(savedFile.load(configFile()).loaded());
        return saved;
    }
    // Every scripted answer was asked for: the edit ran to its end.
    bool allAnswersUsed() const
    {
        return prompts.inputAnswers.empty() && prompts.colorAnswers.empty() && prompts.fontAnswers.empty() &&
               prompts.openFileAnswers.empty() && prompts.messageAnswers.empty() && prompts.formScripts.empty();
    }
    bool fileUntouched() const { return std::filesystem::last_write_time(configFile()) == loadedAt; }

    // The members below depend on one another in the order of their declaration: the dialog before
    // its gate, the host before the file, the file before the settings, and the exit, run and
    // reminder commands before the menus that call them.
    dialogs::testing::RecordingLauncher launcher;
    dialogs::PasswordDialog passwordDialog{state, prompts, fake.desktop, fake.help, fake.files.helpFile(), kTitle};
    dialogs::PasswordDialogGate gate{passwordDialog, prompts};
    BarConfigHost host{bar, prompts, fake.desktop, launcher};
    config::ConfigFile file{state, host, fake.desktop, fake.files, kTitle};
    config::ProgramSettings settings{state, file, fake.desktop, fake.files};
    // Declared before the exit commands, whose callback appends to it.
    std::vector<int> quits;
    ExitCommands exit{bar,      prompts,       gate,   state,
                      settings, fake.platform, kTitle, [this](int code) { quits.push_back(code); }};
    dialogs::RunCommands run{fake.platform, prompts, gate, launcher, state};
    dialogs::ReminderAlarm reminder{fake.platform, prompts, gate, bar, state, kTitle};
    QuickMenus menus{bar, prompts, gate, state, file, fake.platform, exit, deskCommands()};
    // The first two callbacks do nothing here. The last two lead to the shared gate, so the
    // password button opens the same dialog that guards the other commands.
    dialogs::SetupDialog setup{{state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups},
                               {[] {}, [](bool) {}, [this] { gate.changePassword(); }, [this] { gate.forget(); }},
                               kTitle};
    std::filesystem::file_time_type loadedAt;
};

// Test names may hold letters, digits and underscores. A run of other characters becomes one
// underscore and is dropped at the start: "wallpaper page's option click" gives
// wallpaper_page_s_option_click.
std::string caseName(const ::testing::TestParamInfo<EditCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // The cast keeps a negative char out of isalnum, for which such a value is undefined.
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    return name;
}

// Used as a preparation, so the password is already in the file when the edit begins. A void
// function, as ASSERT_TRUE requires.
void setPassword(EditedConfiguration& f) { ASSERT_TRUE(f.state.setMasterPassword("Secret")); }

// An edit that changes a value marks the configuration changed, and the
// exit writes it into the file; one that leaves every value as it was
// (`saved` empty) marks nothing, and the exit leaves the current file as it is.
TEST_P(EditedConfiguration, ReachesTheFileOnExitExactlyWhenItChangesAValue)
{
    GetParam().edit(*this);
    // Checked before the exit, so that it speaks of the edit alone.
    EXPECT_TRUE(allAnswersUsed());
    // An empty function converts to false, which makes the missing check the sign of an edit
    // without effect.
    const bool changes = static_cast<bool>(GetParam().saved);
    // Read before the exit, since the save that follows can clear the mark again.
    EXPECT_EQ(state.configChanged, changes);
    exitTheBar();
    EXPECT_EQ(fileUntouched(), !changes);
    // The read back comes after the exit, because that is when the change is written.
    if (changes) GetParam().saved(*readBack());
}

// Must differ from a default FontSpec, which is the font the other suite chooses to show that
// nothing changes.
const config::FontSpec kChosenFont{"Liberation Sans", 12, true, false, false, false};

// Each edit here ends with a value other than the loaded one. The option boxes that are clicked
// start out checked, so a single click must be found as false in the file.
INSTANTIATE_TEST_SUITE_P(
    Changes, EditedConfiguration,
    ::testing::Values(
        EditCase{"option click",
                 {},
                 [](EditedConfiguration& f) { f.clickOption("runParametersBox"); },
                 [](const config::ConfigState& s) { EXPECT_FALSE(s.options[Option::RunParameters]); }},
        EditCase{"wallpaper page's option click",
                 {},
                 [](EditedConfiguration& f) {
                     f.showSetupPage(kWallpaperPage);
                     child<QCheckBox>(f.setup, "useDefaultWallpaperBox")->click();
                 },
                 [](const config::ConfigState& s) { EXPECT_FALSE(s.options[Option::UseDefaultWallpaper]); }},
        EditCase{"password set",
                 {},
                 [](EditedConfiguration& f) {
                     // No password is set yet, so the dialog asks just for the new one and its
                     // confirmation.
                     f.changePassword({"Newer", "Newer"});
                 },
                 [](const config::ConfigState& s) { EXPECT_TRUE(s.masterPassword().matches("Newer")); }},
        EditCase{"password changed", setPassword,
                 [](EditedConfiguration& f) {
                     // With a password set, the current one has to be given first.
                     f.changePassword({"Secret", "Newer", "Newer"});
                 },
                 [](const config::ConfigState& s) { EXPECT_TRUE(s.masterPassword().matches("Newer")); }},
        EditCase{"password removed", setPassword,
                 [](EditedConfiguration& f) {
                     // An empty new password, confirmed as empty, removes the protection.
                     f.changePassword({"Secret", "", ""});
                 },
                 [](const config::ConfigState& s) { EXPECT_FALSE(s.masterPassword().isSet()); }},
        EditCase{"wallpaper chosen",
                 {},
                 [](EditedConfiguration& f) { f.browseWallpaper(f.picture("clouds.png")); },
                 [](const config::ConfigState& s) {
                     // Compares the file name alone, so the check doesn't depend on how the folder
                     // is written in the file.
                     EXPECT_EQ(std::filesystem::path(s.wallpaperFile()).filename(), "clouds.png");
                 }},
        EditCase{"wallpaper cleared", [](EditedConfiguration& f) { f.state.setWallpaperFile(f.picture("clouds.png")); },
                 [](EditedConfiguration& f) {
                     // Clearing asks for confirmation, and the answer has to be waiting before the
                     // click.
                     f.prompts.messageAnswers.push_back(components::Answer::Yes);
                     f.showSetupPage(kWallpaperPage);
                     button(f.setup, "clearButton")->click();
                 },
                 [](const config::ConfigState& s) { EXPECT_EQ(s.wallpaperFile(), ""); }},
        EditCase{"reminder text",
                 {},
                 [](EditedConfiguration& f) {
                     f.prompts.inputAnswers.push_back("Dentist at three");
                     f.trigger("reminder");
                 },
                 [](const config::ConfigState& s) { EXPECT_EQ(s.reminderText(), "Dentist at three"); }},
        EditCase{"reminder colour",
                 {},
                 [](EditedConfiguration& f) {
                     // The configuration keeps red in the low byte, so the bytes change places:
                     // red 12, green 34 and blue 56 are stored as 0x563412.
                     f.prompts.colorAnswers.push_back(0x123456u);  // the dialog's 0xRRGGBB
                     f.doubleClick(f.reminderPanel());
                 },
                 [](const config::ConfigState& s) { EXPECT_EQ(s.reminderColor(), 0x563412u); }},
        EditCase{"alarm",
                 {},
                 [](EditedConfiguration& f) { f.setAlarm("14:05:30", "Tea"); },
                 [](const config::ConfigState& s) {
                     // The alarm is three values, the flag, the time and the message, and one edit
                     // must bring each of them into the file.
                     EXPECT_TRUE(s.isAlarmSet());
                     EXPECT_EQ(s.alarmTime(), (config::TimeOfDay{14, 5, 30}));
                     EXPECT_EQ(s.alarmMessage(), "Tea");
                 }},
        EditCase{"font",
                 {},
                 [](EditedConfiguration& f) {
                     // The font is asked for by a double click on the clock, so the answer is
                     // queued first.
                     f.prompts.fontAnswers.push_back(kChosenFont);
                     f.doubleClick(f.clock());
                 },
                 [](const config::ConfigState& s) { EXPECT_EQ(s.font(), kChosenFont); }},
        EditCase{"screen saver mark",
                 {},
                 [](EditedConfiguration& f) { f.trigger("screenSaver"); },
                 [](const config::ConfigState& s) { EXPECT_FALSE(s.screenSaverMark()); }},
        EditCase{"mouse swap mark",
                 {},
                 [](EditedConfiguration& f) { f.trigger("swapMouseButtons"); },
                 [](const config::ConfigState& s) { EXPECT_TRUE(s.mouseSwapMark()); }},
        EditCase{"Run history entry",
                 {},
                 [](EditedConfiguration& f) { f.runCommand("xterm"); },
                 [](const config::ConfigState& s) {
                     // Compares the whole list, so a command entered twice would be noticed.
                     EXPECT_EQ(s.runHistory().entries(), std::vector<std::string>{"xterm"});
                 }},
        EditCase{"Run history cleared", [](EditedConfiguration& f) { f.state.addToRunHistory("xterm"); },
                 [](EditedConfiguration& f) {
                     // Emptying the list is confirmed with Yes, like clearing the wallpaper.
                     f.prompts.messageAnswers.push_back(components::Answer::Yes);
                     f.trigger("clearRunList");
                 },
                 [](const config::ConfigState& s) { EXPECT_TRUE(s.runHistory().empty()); }}),
    caseName);

// Here the user goes through the same dialogs, but the value given is the one already loaded or
// the edit is one that stores nothing. The preparation puts that value into the file where a new
// configuration doesn't hold it.
INSTANTIATE_TEST_SUITE_P(
    SameValue, EditedConfiguration,
    ::testing::Values(
        EditCase{"reminder text",
                 [](EditedConfiguration& f) { f.state.setReminderText("Dentist"); },
                 [](EditedConfiguration& f) {
                     // Confirming the dialog with the old text isn't enough to mark a change; the
                     // values are what counts.
                     f.prompts.inputAnswers.push_back("Dentist");
                     f.trigger("reminder");
                 },
                 {}},
        EditCase{"reminder colour",
                 {},
                 [](EditedConfiguration& f) {
                     // In the stored byte order this is 0x00FFFF, so the comparison has to come
                     // after the conversion.
                     f.prompts.colorAnswers.push_back(0xFFFF00u);  // clYellow, a new bar's colour
                     f.doubleClick(f.reminderPanel());
                 },
                 {}},
        EditCase{"alarm",
                 [](EditedConfiguration& f) {
                     // All three parts must match the edit below. With the flag left off, setting
                     // the alarm would turn it on, and that is a change.
                     f.state.setAlarmSet(true);
                     f.state.setAlarmTime({14, 5, 30});
                     f.state.setAlarmMessage("Tea");
                 },
                 [](EditedConfiguration& f) { f.setAlarm("14:05:30", "Tea"); },
                 {}},
        EditCase{"font",
                 {},
                 [](EditedConfiguration& f) {
                     // A default FontSpec equals the font of a new configuration, so choosing it
                     // changes nothing.
                     f.prompts.fontAnswers.push_back(config::FontSpec{});
                     f.doubleClick(f.clock());
                 },
                 {}},
        EditCase{"wallpaper",
                 [](EditedConfiguration& f) { f.state.setWallpaperFile(f.picture("clouds.png")); },
                 [](EditedConfiguration& f) { f.browseWallpaper(f.state.wallpaperFile()); },
                 {}},
        EditCase{"password typed again",
                 setPassword,
                 [](EditedConfiguration& f) {
                     // The dialog runs to its end with the current password, the new one and the
                     // confirmation all alike, unlike the cancelled dialog in the next case.
                     f.changePassword({"Secret", "Secret", "Secret"});
                 },
                 {}},
        EditCase{"password dialog cancelled", setPassword, [](EditedConfiguration& f) { f.changePassword({}); }, {}},
        EditCase{"Run command already in the history",
                 [](EditedConfiguration& f) { f.state.addToRunHistory("xterm"); },
                 [](EditedConfiguration& f) { f.runCommand("xterm"); },
                 {}},
        EditCase{"Run command with \"Save Run list\" off",
                 [](EditedConfiguration& f) { f.state.options.set(Option::SaveRunList, false); },
                 [](EditedConfiguration& f) { f.runCommand("xterm"); },
                 {}}),
    caseName);

}  // namespace
}  // namespace nuvolar::app::testing
