#pragma once

#include "config/FontSpec.h"
#include "platform/Desktop.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nuvolar::config {

enum class HostMessageKind { Information, Warning, Error, Confirmation };

// Buttons of a host message, combined with |.
enum HostButton : unsigned {
    kHostOk = 1u << 0,
    kHostYes = 1u << 1,
    kHostNo = 1u << 2,
    kHostCancel = 1u << 3,
    kHostHelp = 1u << 4,
};

enum class HostAnswer { Ok, Yes, No, Cancel };

// A message box the configuration code wants shown: the host sounds `beep`
// first (when given), then shows the box and returns the button pressed.
// Closing a box from its frame answers Cancel, or No when there is no Cancel.
struct HostMessage {
    HostMessageKind kind = HostMessageKind::Information;
    std::string text;  // "\n" is a line break
    unsigned buttons = kHostOk;
    int helpContext = 0;
    std::optional<platform::Beep> beep;

    bool operator==(const HostMessage&) const = default;
};

// The Load and Save commands' file dialog.
struct ConfigFileDialog {
    bool save = false;  // the save dialog, else the open dialog
    std::string title;  // "Load Config" or "Save Config"
    std::string filter = "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*";
    std::string defaultExtension = "CFG";
    std::string fileName;  // at most 79 characters
    int helpContext = 0;   // 24 (load) or 25 (save)
    bool pathMustExist = true;
    bool fileMustExist = false;     // the open dialog
    bool confirmOverwrite = false;  // the save dialog

    bool operator==(const ConfigFileDialog&) const = default;
};

// What loading and saving a configuration do on screen; the bar implements
// it. The configuration code stays free of windows, and tests record these
// calls. Every call is synchronous: a question returns the user's answer.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;

    // The progress meter in place of the reminder panel (percent 0 to 100);
    // hiding puts the panel back and the meter to 0.
    virtual void showProgress(bool show, int percent) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual HostAnswer showMessage(const HostMessage& message) = 0;

    // The password dialog as a gate for a file's logon password; the
    // dialog checks the state's MasterPassword, which already holds the
    // file's value. True when the typed password was accepted.
    virtual bool runLogonPasswordGate() = 0;

    // Loaded values the bar shows: the reminder panel's caption and colour,
    // the "A&larm..." check mark, the bar's font, the check marks of
    // "&Screen Saver" and "Swap Mouse Buttons" (with the title label's hint
    // that follows the swap).
    virtual void applyReminder(const std::string& text, std::uint32_t color) = 0;
    virtual void applyAlarmMark(bool alarmSet) = 0;
    virtual void applyFont(const FontSpec& font) = 0;
    virtual void applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped) = 0;

    // Keep `screenHeight` as the bar's reference height and lay the bar out.
    virtual void layOutBar(int screenHeight) = 0;

    // Around the StartUp group: the bar window is disabled while it launches.
    virtual void setBarEnabled(bool enabled) = 0;
    // Launch one StartUp entry as a menu entry is launched (no password).
    virtual void launchStartupEntry(const std::string& commandLine, const std::string& workingDirectory,
                                    bool runMinimized) = 0;

    // The Load or Save file dialog; nullopt when cancelled.
    virtual std::optional<std::string> chooseConfigFile(const ConfigFileDialog& dialog) = 0;

    // Something a save did besides its work that the user should hear of,
    // without a question (a file made private to the user): the bar prints
    // it on its standard error.
    virtual void tellNotice(const std::string& notice) { (void)notice; }
};

}  // namespace nuvolar::config
