#pragma once

#include "config/ConfigHost.h"
#include "config/ConfigReader.h"
#include "config/ConfigResult.h"
#include "config/ConfigState.h"
#include "config/DesktopSettings.h"
#include "config/ShellSetting.h"
#include "platform/Desktop.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuvolar::config {

// Loading and saving configuration files, and the bar's Load and Save
// commands without their windows.
//
// On disk a configuration is scrambled; a load reads the file once and
// unscrambles it in memory, and a save makes the new text in memory and
// writes it scrambled, so its plain text never lies on disk. A save reads
// the existing file first, so keys this program does not know survive, and
// replaces the file only when the whole new file was written: a failed save
// leaves the old file as it was and configChanged set.
// File names are resolved without regard to case (older files hold them in capitals).
class ConfigFile {
public:
    // Whether a load ends by launching the StartUp group: a load the user
    // or the start-up asks for does; taking in a file that another program
    // changed, or changes a failed save kept, does not start the programs
    // that already run a second time.
    enum class StartUpGroup { Launch, Skip };

    ConfigFile(ConfigState& state, ConfigHost& host, platform::Desktop& desktop, const platform::ProgramFiles& files,
               std::string applicationTitle);

    // Replaces the covered state with the file's contents, then launches the
    // StartUp entries. The caller has made sure the file exists.
    LoadResult load(const std::string& name);
    // The same, with the file on disk already found: `name` is what the
    // messages show, `file` what is read.
    LoadResult load(const std::string& name, const std::filesystem::path& file,
                    StartUpGroup startUp = StartUpGroup::Launch);
    // The same for a configuration's text already read (and checked):
    // changes a failed save kept.
    LoadResult loadProfile(const std::string& name, platform::ProfileFile profile, StartUpGroup startUp);
    // Writes the covered state into the file, or does nothing under the skip
    // rule (an existing file, no change, and the last load read a 1.10 file).
    SaveResult save(const std::string& name);
    // The plain text a save of the covered state into `name` writes: the
    // file's own keys kept when it can be read, the check key last. What a
    // save that failed keeps elsewhere.
    std::string savedText(const std::string& name);

    // Called after a load read a file whole and after a save wrote one: the
    // file on disk now holds what the state holds (a watch of the file
    // takes that as the bar's own).
    void setFileSynced(std::function<void(const std::filesystem::path& file)> synced) { synced_ = std::move(synced); }

    // "&Load...": offers to save a changed configuration, asks for a file, loads it.
    LoadResult loadChosenFile();
    // "&Save...": asks for a file and always writes it.
    SaveResult saveToChosenFile();

    // The message texts, built from the file name and the application title.
    HostMessage unknownVersionMessage(const std::string& name) const;
    HostMessage otherVersionMessage(const std::string& name, const std::string& version) const;
    static HostMessage saveChangesMessage();
    static std::string damagedMessage(const std::string& name);
    ConfigFileDialog loadDialog() const;
    ConfigFileDialog saveDialog() const;

    static constexpr const char* kVersionLinePrefix = "Configuration File: Version ";
    static constexpr const char* kVersionUnknown = "Configuration File: Version Unknown";

private:
    enum class Gate { Continue, Stop };

    // Load steps up to the StartUp group.
    LoadResult finishLoad(LoadResult result, StartUpGroup startUp);
    LoadResult readProfile(const std::string& name, const platform::ProfileFile& profile);
    Gate checkVersion(const ConfigReader& reader, const std::string& name);
    Gate checkLogonPassword(const ConfigReader& reader);
    void readMenu(const ConfigReader& reader);
    void readOptions(const ConfigReader& reader);
    void applyDesktopAndLists(const ConfigReader& reader);
    void launchStartUpGroup();

    SaveResult writeFile(const std::filesystem::path& file, bool exists);
    // Every value of the covered state, then the check key.
    void writeAll(platform::ProfileFile& profile);

    ConfigState& state_;
    ConfigHost& host_;
    platform::Desktop& desktop_;
    ShellSetting shell_;
    DesktopSettings desktopSettings_;
    std::string title_;
    std::function<void(const std::filesystem::path&)> synced_;
};

}  // namespace nuvolar::config
