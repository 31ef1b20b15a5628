#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// The string settings ("Net/IconThemeName" -> "Adwaita") of an
// _XSETTINGS_SETTINGS property, as the XSETTINGS specification lays it
// out: a byte order, a serial, a count, then each setting's type, name,
// serial and value. Integer and colour settings are skipped. A property
// that ends early or names an unknown type gives the settings read before
// that point.
std::map<std::string, std::string> parseXSettingsStrings(std::string_view property);

// The gtk-icon-theme-name of a GTK settings file (settings.ini, a key file
// whose [Settings] group holds it); empty when it names none.
std::string gtkIconThemeName(std::string_view settingsFile);

}  // namespace nuvolar::platform
