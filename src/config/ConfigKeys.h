#pragma once

#include <string>

namespace nuvolar::config::keys {

// Section and key names of a configuration file, spelled as they are written.
inline constexpr const char* kInfo = "info";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kV100 = "v1.00";
inline constexpr const char* kCurrentVersion = "1.10";
inline constexpr const char* kOldVersion = "1.00";

inline constexpr const char* kMenus = "menus";
inline constexpr const char* kMI = "MI";
inline constexpr const char* kCL = "CL";
inline constexpr const char* kWD = "WD";
inline constexpr const char* kPS = "PS";
inline constexpr const char* kRM = "RM";

inline constexpr const char* kOpt = "opt";
inline constexpr const char* kColor = "color";
inline constexpr const char* kRem = "rem";
inline constexpr const char* kAlarm = "alarm";
inline constexpr const char* kAlarmMsg = "alarmmsg";
inline constexpr const char* kScreenSaver = "&Screen Saver";
inline constexpr const char* kSwapMouse = "Swap Mouse Buttons";
inline constexpr const char* kWallpaper = "Wallpaper";
inline constexpr const char* kFontName = "FontName";
inline constexpr const char* kFontSize = "FontSize";
inline constexpr const char* kFontBold = "FontBold";
inline constexpr const char* kFontItalic = "FontItalic";
inline constexpr const char* kFontBoth = "FontBoth";
inline constexpr const char* kRunPrefix = "Run";

inline constexpr const char* kPass = "Pass";

// The program's settings file.
inline constexpr const char* kAutoloadWritten = "Autoload";
inline constexpr const char* kAutoLoadRead = "AutoLoad";

// SYSTEM.INI and WIN.INI.
inline constexpr const char* kBoot = "boot";
inline constexpr const char* kShell = "shell";
inline constexpr const char* kSavedShell = ";~shell";
inline constexpr const char* kDesktop = "Desktop";

// The key of a menu slot: "0" + slot for the Desktop (00 ... 014), "s" + slot
// for StartUp (s0 ... s29), "m" + group + slot for groups 2 to 9 (m20 ... m929).
std::string entryKey(int group, int slot);

// The menus section's key of group 2 to 9: "2" ... "9".
std::string groupKey(int group);

// "Run" + index.
std::string runKey(std::size_t index);

}  // namespace nuvolar::config::keys
