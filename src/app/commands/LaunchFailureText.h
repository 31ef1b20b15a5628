#pragma once

#include "platform/Launcher.h"

#include <string>

namespace nuvolar::app {

// What the bar tells the user when a start failed: what could not be found,
// started or opened, by its name, and the system's own reason.
//
//   Cannot find "pbrush": No such file or directory
//   Cannot start "notes.sh": Permission denied
//   Cannot find the working directory "/srv/gone": No such file or directory
//   Cannot open "letter.xyz": No application is set to open this type of file
//   Cannot find "mousepad", which opens "notes.txt": No such file or directory
//
// `program` is the program or document the request named; the result's
// reason is left out when it has none.
std::string launchFailureText(const std::string& program, const platform::LaunchResult& result);

}  // namespace nuvolar::app
