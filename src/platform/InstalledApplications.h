#pragma once

#include "platform/Subscription.h"

#include <functional>
#include <memory>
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
    std::string categories;        // Categories as the entry lists them ("GTK;Utility;"); empty for none

    bool operator==(const InstalledApplication&) const = default;
};

using InstalledApplicationList = std::vector<InstalledApplication>;

// The desktop's installed applications (the freedesktop desktop entries).
class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;

    // The applications a desktop menu would show, in the order of their
    // names: all of them once they are read (isComplete()), before that
    // those read so far. Never waits for a reading.
    virtual std::vector<InstalledApplication> list() = 0;
    // The same list, shared instead of copied; it never changes once given.
    virtual std::shared_ptr<const InstalledApplicationList> snapshot()
    {
        return std::make_shared<const InstalledApplicationList>(list());
    }
    // False while the first reading goes on.
    virtual bool isComplete() { return true; }
    // `changed` runs whenever list() has news (more of the first reading, an
    // entry installed, changed or removed), on a thread of the service's,
    // and never after the subscription ended; it must not block.
    [[nodiscard]] virtual Subscription watch(std::function<void()> changed)
    {
        static_cast<void>(changed);
        return {};
    }
};

}  // namespace nuvolar::platform
