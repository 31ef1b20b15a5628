#pragma once

#include "platform/linux/applications/IndexedApplication.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nuvolar::platform {

struct DesktopEntryKeys;

// The application a desktop entry describes, when a desktop menu shows it
// (the Desktop Entry Specification): Type=Application, a Name, neither
// Hidden nor NoDisplay, shown on the current desktop, and an Exec line
// that parses into a command line without line breaks, as is its Path
// (the configuration file holds each on one line). Whether its programs
// are installed is for ProgramPresence to say.
//
// `desktops` are $XDG_CURRENT_DESKTOP's names, in order: the first one that
// OnlyShowIn or NotShowIn names decides; with none of them named, the entry
// shows unless it has an OnlyShowIn list.
std::optional<IndexedApplication> shownApplication(std::string id, DesktopEntryKeys keys,
                                                   std::span<const std::string> desktops);

bool isShownOn(const DesktopEntryKeys& keys, std::span<const std::string> desktops);

}  // namespace nuvolar::platform
