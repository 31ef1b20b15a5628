#pragma once

#include <string>
#include <vector>

namespace nuvolar::platform {

// An application the desktop has installed, as the Run dialog searches and
// starts it.
struct InstalledApplication {
    std::string id;                // the desktop entry's id ("org.example.Writer.desktop")
    std::string name;              // Name
    std::string genericName;       // GenericName
    std::string keywords;          // Keywords, separated by blanks
    std::string commandLine;       // Exec without its field codes, as the launcher runs it
    std::string workingDirectory;  // Path; empty for none
    bool startupNotify = false;    // StartupNotify: it takes part in the launch feedback
    std::string startupWmClass;    // StartupWMClass; empty for none
    std::string icon;              // Icon: a theme icon's name or a file's path; empty for none
    std::string program;           // the file name of the program Exec starts ("gedit"), after env and its settings
    std::string tryExec;           // the file name TryExec names; empty for none
};

// The desktop's installed applications (the freedesktop desktop entries).
class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;

    // The applications a desktop menu would show.
    virtual std::vector<InstalledApplication> list() = 0;
};

}  // namespace nuvolar::platform
