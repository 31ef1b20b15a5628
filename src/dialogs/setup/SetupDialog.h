#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QTabWidget;

namespace nuvolar::components {
class BarWindow;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
class Desktop;
class HelpViewer;
class ProgramFiles;
class ProgramGroups;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

class GroupImport;
class OptionsPage;
class SetupPage;
class WallpaperPage;

// What the setup dialog works with.
struct SetupServices {
    config::ConfigState& state;
    components::BarWindow& bar;
    components::Prompts& prompts;
    platform::HelpViewer& help;
    platform::Desktop& desktop;
    const platform::ProgramFiles& files;     // the help file, the default configuration, WIN.INI
    platform::ProgramGroups& programGroups;  // what "Import Apps..." imports
};

// What the setup dialog asks of the bar besides its Start menu: the
// configuration menu's "&Load..." and "&Save...", and the password gate.
struct SetupBarCommands {
    std::function<void()> disableLoad;            // while the dialog is open
    std::function<void(bool)> enableLoadAndSave;  // when it closes
    std::function<void()> changePassword;         // "Pass&word": set the master password
    std::function<void()> forgetPasswordAnswer;   // when it closes
    // "General Protection" before the import; empty: nothing is asked.
    std::function<bool()> configurationPasses = {};
};

// The setup dialog: a notebook of three pages ("&Setup", "O&ptions",
// "&Wallpaper"), "Close" and the help button. It is modeless; it works on
// the live configuration, so there is nothing to apply or discard when it
// closes. Made once and kept: closing hides it.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSetupPageHelp = 35;
    static constexpr int kOptionsPageHelp = 39;
    static constexpr int kWallpaperPageHelp = 90;

    SetupDialog(SetupServices services, SetupBarCommands barCommands, const std::string& title,
                QWidget* parent = nullptr);
    ~SetupDialog() override;

    SetupPage& setupPage() const { return *setupPage_; }
    OptionsPage& optionsPage() const { return *optionsPage_; }
    WallpaperPage& wallpaperPage() const { return *wallpaperPage_; }
    QTabWidget& pages() const { return *pages_; }
    // The help context of the page on show, which "Help" and F1 open.
    int pageHelpContext() const;
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createControls();
    void importGroups();
    void followPage();
    void centreOnScreen();

    config::ConfigState& state_;
    platform::Desktop& desktop_;
    platform::HelpViewer& help_;
    std::string helpFile_;
    SetupBarCommands barCommands_;

    QTabWidget* pages_;
    SetupPage* setupPage_;
    OptionsPage* optionsPage_;
    WallpaperPage* wallpaperPage_;
    QPushButton* closeButton_;
    QPushButton* helpButton_;
    std::unique_ptr<GroupImport> groupImport_;
};

}  // namespace nuvolar::dialogs
