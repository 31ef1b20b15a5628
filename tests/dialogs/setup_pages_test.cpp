/*
 * Checks the setup dialog's options page and wallpaper page through their own widgets. On the
 * options page a click sets the option and marks the configuration as changed, while an option set
 * in the state reaches the box without that mark. On the wallpaper page a chosen picture goes to
 * the state, the preview and the fake desktop, and with no picture of its own the desktop can fall
 * back to the one named in WIN.INI. File and message answers are queued before the click that
 * asks; a file dialog with no answer queued counts as cancelled.
 */
#include "SetupDialogFixture.h"
#include "components/help/HelpContext.h"
#include "dialogs/setup/OptionsPage.h"
#include "dialogs/setup/WallpaperPage.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>

#include <filesystem>
#include <fstream>

namespace nuvolar::dialogs {
namespace {

using components::Answer;
using config::Option;
using testing::button;
using testing::child;

class OptionsPageTest : public testing::SetupDialogFixture {
protected:
    // Null for an option whose box is not on this page, as UseDefaultWallpaper.
    QCheckBox* box(Option option) const { return dialog.optionsPage().box(option); }
    void showOptions()
    {
        open();
        dialog.pages().setCurrentIndex(1);
    }
};

// The sixteen boxes in the page's order, down the left column and then down
// the right one, with their captions, hints and help context.
TEST_F(OptionsPageTest, BoxesStandInThePagesOrderWithTheirHints)
{
    struct Row {
        Option option;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {
        {Option::ShowTime, "Show Time", "Display time on Nuvolar"},
        {Option::ShowPercentFree, "Show % Free", "Display free resources gauge"},
        {Option::Animation, "Animation", "Animate Nuvolar"},
        {Option::Protect20, "Protect 20%", "Disable Start button when free resources are below 20%"},
        {Option::EnableRun, "Enable Run", "Enable Run in Start menu"},
        {Option::ExitShutdown, "Exit/Shutdown", "Enable exit and shutdown"},
        {Option::Confirmation, "Confirmation", "Confirm when exiting, shutting down etc"},
        {Option::LoadSaveConfig, "Load/Save Config", "Allow loading and saving of configuration"},
        {Option::RunParameters, "Run parameters", "Process command line parameters"},
        {Option::SaveRunList, "Save Run list", "Save history list of Run dialog box"},
        {Option::WindowsShell, "Session Shell", "Make Nuvolar the session's shell"},
        {Option::ApplyToExit, "Apply to Exit Nuvolar", "Apply password to Exit Nuvolar option"},
        {Option::ApplyToRun, "Apply to Run", "Apply password to Run in Start menu"},
        {Option::GeneralProtection, "General Protection", "General password protection of configuration for Nuvolar"},
        {Option::ApplyToShutdown, "Apply to Shutdown", "Apply password to shutdown etc"},
        {Option::LogonPassword, "Logon password", "Require password when loading this configuration"},
    };
    QPoint previous(-1, -1);
    for (const Row& row : rows) {
        QCheckBox* shown = box(row.option);
        ASSERT_NE(shown, nullptr) << row.caption;
        EXPECT_EQ(shown->text(), row.caption);
        EXPECT_EQ(shown->toolTip(), row.hint);
        EXPECT_EQ(components::helpContext(shown), 39);
        // pos() is relative to the parent widget, so the order check relies on the boxes having
        // the same parent.
        const QPoint at = shown->pos();
        // Next in order is a box in a column further right, at whatever height, or a lower one in
        // the same column.
        EXPECT_TRUE(at.x() > previous.x() || (at.x() == previous.x() && at.y() > previous.y()))
            << row.caption << " is out of the page's order";
        previous = at;
    }
    EXPECT_EQ(box(Option::UseDefaultWallpaper), nullptr) << "that one is the wallpaper page's";
    EXPECT_EQ(button(dialog, "passwordButton")->text(), "Pass&word");
    EXPECT_EQ(button(dialog, "autoLoadButton")->toolTip(), "Set AutoLoad configuration file name");
}

// Every switch's box by the object name the help and the tests find it by,
// the wallpaper page's one included.
TEST_F(OptionsPageTest, EachSwitchHasItsBoxByName)
{
    struct Row {
        Option option;
        const char* name;
    };
    const Row rows[] = {
        {Option::Confirmation, "confirmationBox"},
        {Option::ShowTime, "showTimeBox"},
        {Option::ShowPercentFree, "showPercentFreeBox"},
        {Option::Protect20, "protect20Box"},
        {Option::Animation, "animationBox"},
        {Option::EnableRun, "enableRunBox"},
        {Option::ExitShutdown, "exitShutdownBox"},
        {Option::ApplyToRun, "applyToRunBox"},
        {Option::ApplyToShutdown, "applyToShutdownBox"},
        {Option::ApplyToExit, "applyToExitBox"},
        {Option::GeneralProtection, "generalProtectionBox"},
        {Option::LogonPassword, "logonPasswordBox"},
        {Option::LoadSaveConfig, "loadSaveConfigBox"},
        {Option::RunParameters, "runParametersBox"},
        {Option::SaveRunList, "saveRunListBox"},
        {Option::WindowsShell, "windowsShellBox"},
        {Option::UseDefaultWallpaper, "useDefaultWallpaperBox"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QCheckBox* named = child<QCheckBox>(dialog, row.name);
        EXPECT_EQ(named->text(), config::optionCaption(row.option));
        // box() gives null for the wallpaper page's switch, so that one is found by name alone.
        if (row.option != Option::UseDefaultWallpaper) {
            EXPECT_EQ(named, box(row.option));
        }
    }
}

TEST_F(OptionsPageTest, BoxesShowTheOptionsAndAClickSetsOneAndMarksTheChange)
{
    showOptions();
    EXPECT_TRUE(box(Option::ShowTime)->isChecked());
    box(Option::ShowTime)->click();
    EXPECT_FALSE(state.options[Option::ShowTime]);
    EXPECT_TRUE(state.configChanged);

    // Cleared so that the check below sees whether the outside change sets it again.
    state.configChanged = false;
    state.options.set(Option::Confirmation, true);  // as a load sets it
    EXPECT_TRUE(box(Option::Confirmation)->isChecked());
    // Otherwise a configuration would count as changed right after loading.
    EXPECT_FALSE(state.configChanged);
}

TEST_F(OptionsPageTest, LoadSaveConfigReachesTheFileCommandsOnlyWhenTheDialogCloses)
{
    showOptions();
    box(Option::LoadSaveConfig)->click();
    // The whole log is compared both times, so the second line arriving before the close would
    // fail here.
    EXPECT_EQ(barLog, std::vector<std::string>{"load off"});
    close();
    EXPECT_EQ(barLog, (std::vector<std::string>{"load off", "load and save off"}));
}

TEST_F(OptionsPageTest, PasswordSwitchesAreUsableExactlyWhileAMasterPasswordIsSet)
{
    showOptions();
    for (const Option option : {Option::ApplyToExit, Option::ApplyToRun, Option::GeneralProtection,
                                Option::ApplyToShutdown, Option::LogonPassword}) {
        EXPECT_FALSE(box(option)->isEnabled()) << config::optionCaption(option);
    }
    // A box that needs no password, to show that the page as a whole is not disabled.
    EXPECT_TRUE(box(Option::Confirmation)->isEnabled());

    // Has to be set before the click, which carries out the change of password.
    newPassword = "secret";
    button(dialog, "passwordButton")->click();
    EXPECT_EQ(barLog.back(), "change password");
    EXPECT_TRUE(box(Option::LogonPassword)->isEnabled()) << "without opening the dialog again";
    EXPECT_TRUE(state.configChanged);
}

TEST_F(OptionsPageTest, AutoLoadProposesTheDefaultConfigurationFirstAndKeepsAChoice)
{
    showOptions();
    state.setAutoLoadFile("");
    button(dialog, "autoLoadButton")->click();  // cancelled
    const std::string proposal = fake.files.defaultConfigFile();
    EXPECT_EQ(state.autoLoadFile(), proposal) << "the proposal stays after Cancel";
    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    // Read in full before the next click, which records another call and may move the stored ones.
    const components::FileDialogSpec& asked = prompts.openFileCalls[0];
    EXPECT_EQ(asked.title, "Browse AutoLoad");
    EXPECT_EQ(asked.filter, "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    EXPECT_EQ(asked.helpContext, 27);
    EXPECT_EQ(asked.fileName, proposal);
    EXPECT_EQ(asked.initialDirectory, fake.files.windowsDirectory().string() + "/");
    EXPECT_TRUE(asked.fileMustExist);

    prompts.openFileAnswers.push_back("/srv/office.cfg");
    button(dialog, "autoLoadButton")->click();
    EXPECT_EQ(state.autoLoadFile(), "/srv/office.cfg");
    EXPECT_TRUE(state.configChanged);

    // A name the configuration could not keep whole is refused.
    prompts.openFileAnswers.push_back("/srv/" + std::string(80, 'n') + ".cfg");
    // The name is 5 + 80 + 4 = 89 characters long. The earlier choice stays and one message is
    // shown, the first of this test, as neither the cancelled nor the accepted dialog gave one.
    button(dialog, "autoLoadButton")->click();
    EXPECT_EQ(state.autoLoadFile(), "/srv/office.cfg");
    EXPECT_EQ(prompts.messages.size(), 1u);
}

class WallpaperPageTest : public testing::SetupDialogFixture {
protected:
    // Writes a real picture file, since the page decodes what it is given; the file name's ending
    // chooses the format.
    std::string picture(const char* name, int width, int height) const
    {
        const std::string file = (fake.home.path() / name).string();
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(QString::fromStdString(file)));
        return file;
    }
    void writeWinIniWallpaper(const std::string& file) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the page reads it. An existing file is replaced.
        std::ofstream(fake.files.winIni()) << "[Desktop]\nWallpaper=" << file << "\n";
    }
    QLabel* preview() const { return child<QLabel>(dialog, "preview"); }
    QLabel* none() const { return child<QLabel>(dialog, "noneLabel"); }
    QCheckBox* useDefault() const { return child<QCheckBox>(dialog, "useDefaultWallpaperBox"); }
    QPushButton* clearButton() const { return button(dialog, "clearButton"); }
    void browseTo(const std::string& file)
    {
        prompts.openFileAnswers.push_back(file);
        button(dialog, "browseButton")->click();
    }
    // isVisible() is true for a child only while its window and page are shown, so the visibility
    // checks need the dialog open and this tab chosen.
    void showWallpaper()
    {
        open();
        dialog.pages().setCurrentIndex(2);
    }
};

TEST_F(WallpaperPageTest, WithoutAWallpaperNoneShowsInBlueAndOnlyTheDefaultCanBeSwitched)
{
    state.setWallpaperFile("/nowhere/gone.bmp");  // a missing file is no wallpaper
    showWallpaper();
    EXPECT_TRUE(none()->isVisible());
    EXPECT_EQ(none()->text(), "[None]");
    EXPECT_EQ(none()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(preview()->isVisible());
    // A wallpaper of the page's own takes precedence over the default, so the switch is usable
    // just while there is none.
    EXPECT_TRUE(useDefault()->isEnabled());
    EXPECT_FALSE(clearButton()->isEnabled());
    EXPECT_EQ(state.wallpaperFile(), "/nowhere/gone.bmp") << "the name stays";
}

// Larger than the preview in either direction: stretched to it exactly;
// smaller: its own size.
TEST_F(WallpaperPageTest, BrowsingShowsThePictureOnThePageAndTheDesktopAtOnce)
{
    struct Case {
        const char* name;
        QSize picture;
        QSize shown;
    };
    showWallpaper();
    // The first picture is too wide at 800 against 408 but not too high at 100 against 271; it is
    // still stretched to 408 by 271, without keeping its proportions. The second fits and is not
    // enlarged.
    for (const Case c : {Case{"wide.png", {800, 100}, {408, 271}}, Case{"small.png", {40, 30}, {40, 30}}}) {
        SCOPED_TRACE(c.name);
        const std::string file = picture(c.name, c.picture.width(), c.picture.height());
        browseTo(file);
        EXPECT_EQ(state.wallpaperFile(), file);
        // Reaches the desktop while the dialog is still open.
        EXPECT_EQ(fake.desktop.currentWallpaper(), file);
        EXPECT_EQ(preview()->pixmap().size(), c.shown);
        EXPECT_TRUE(preview()->isVisible());
        EXPECT_FALSE(none()->isVisible());
        EXPECT_FALSE(useDefault()->isEnabled());
        EXPECT_TRUE(clearButton()->isEnabled());
    }
    const components::FileDialogSpec& asked = prompts.openFileCalls.at(0);
    EXPECT_EQ(asked.title, "Browse wallpaper");
    // rfind from position 0 finds the text at the very start or not at all, so this means "begins
    // with".
    EXPECT_EQ(asked.filter.rfind("Bitmap Files (*.bmp)|*.bmp|", 0), 0u);
    EXPECT_NE(asked.filter.find("*.png"), std::string::npos);
    EXPECT_NE(asked.filter.find("*.jpg"), std::string::npos);
    // This test writes no WIN.INI itself, so a file here would have come from the page.
    EXPECT_FALSE(std::filesystem::exists(fake.files.winIni())) << "WIN.INI is never written";
    EXPECT_TRUE(state.configChanged);
}

TEST_F(WallpaperPageTest, AFileThatIsNoPictureIsExplainedAndChangesNothing)
{
    const std::string kept = picture("kept.png", 20, 20);
    state.setWallpaperFile(kept);
    showWallpaper();
    const std::string text = (fake.home.path() / "notes.png").string();
    // The ending says picture and the content does not, so the file is turned down by its content.
    std::ofstream(text) << "not a picture";
    // Counted, because setting the old wallpaper once more would leave the name the same but still
    // add to the list.
    const std::size_t wallpapersBefore = fake.desktop.wallpapers().size();
    browseTo(text);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.find(text), std::string::npos);
    EXPECT_EQ(state.wallpaperFile(), kept);
    EXPECT_EQ(fake.desktop.wallpapers().size(), wallpapersBefore);
    EXPECT_TRUE(preview()->isVisible());
}

TEST_F(WallpaperPageTest, ClearingFallsBackToWinIniOnlyWithTheDefaultOn)
{
    const std::string windows = picture("windows.png", 10, 10);
    writeWinIniWallpaper(windows);
    for (const bool useDefaultOn : {true, false}) {
        SCOPED_TRACE(useDefaultOn);
        state.options.set(Option::UseDefaultWallpaper, useDefaultOn);
        state.setWallpaperFile(picture("own.png", 10, 10));
        // Each pass opens the dialog anew with the option and the wallpaper already set.
        close();
        showWallpaper();
        prompts.messageAnswers.push_back(Answer::No);
        clearButton()->click();
        EXPECT_FALSE(state.wallpaperFile().empty()) << "No changes nothing";

        prompts.messageAnswers.push_back(Answer::Yes);
        clearButton()->click();
        EXPECT_EQ(prompts.messages.back().text, "\nClear wallpaper?\n");
        EXPECT_TRUE(state.wallpaperFile().empty());
        // With the default on the desktop goes back to windows.png; with it off an empty name
        // means no wallpaper.
        EXPECT_EQ(fake.desktop.currentWallpaper(), useDefaultOn ? windows : "");
        EXPECT_TRUE(none()->isVisible());
        EXPECT_TRUE(useDefault()->isEnabled());
        EXPECT_FALSE(clearButton()->isEnabled());
    }
}

TEST_F(WallpaperPageTest, SwitchingTheDefaultRemovesOrBringsBackWinInisWallpaper)
{
    const std::string windows = picture("windows.png", 10, 10);
    writeWinIniWallpaper(windows);
    // WIN.INI is in place before the dialog opens, and no wallpaper of its own is set, so the
    // switch can be used.
    showWallpaper();
    useDefault()->click();
    EXPECT_FALSE(state.options[Option::UseDefaultWallpaper]);
    EXPECT_EQ(fake.desktop.currentWallpaper(), "");
    useDefault()->click();
    EXPECT_EQ(fake.desktop.currentWallpaper(), windows);
    // The new name alone would not show; the desktop has to be painted again.
    EXPECT_FALSE(fake.desktop.repaints().empty());
}

}  // namespace
}  // namespace nuvolar::dialogs
