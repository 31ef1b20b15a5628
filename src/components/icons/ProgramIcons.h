#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>

#include <string>
#include <string_view>
#include <unordered_map>

namespace nuvolar::platform {
class CommandPrograms;
class IconThemeSetting;
class InstalledApplications;
}  // namespace nuvolar::platform

namespace nuvolar::components {

// The icons of programs for the Start menu, the Run dialog's matches and
// the window list, from the user's icon theme (freedesktop Icon Theme
// Specification, through Qt's theme support, which ends every look-up in
// hicolor and then the unthemed pixmaps folders).
//
// A program's icon is the Icon of the installed desktop entry whose Exec
// or TryExec program it is; else the theme's icon named after the program;
// else none. Nothing is looked up before load(), which the bar runs after
// its first frame: until then, and for a program without one, the icon is
// null. Look-ups are kept by program for the rest of the run.
class ProgramIcons : public QObject {
    Q_OBJECT
public:
    struct Sources {
        platform::InstalledApplications& applications;
        platform::IconThemeSetting& theme;
        platform::CommandPrograms& programs;
    };

    explicit ProgramIcons(Sources sources, QObject* parent = nullptr);
    ~ProgramIcons() override;

    // Makes the user's theme Qt's and reads which icon each installed
    // application names; then tells loaded(). Once only.
    void load();
    bool isLoaded() const { return loaded_; }

    QIcon forCommandLine(std::string_view commandLine);
    QIcon forProgram(const std::string& program);
    // A window's icon when it names none: that of the desktop entry whose
    // StartupWMClass (or, failing that, entry name or program) is the
    // window's class or instance name, else the theme's icon of that name.
    QIcon forWindowClass(const std::string& windowClass, const std::string& instanceName);
    // A program group in a menu ("folder"), and a program without an icon
    // of its own ("application-x-executable"); null before load().
    QIcon folder() const;
    QIcon genericProgram() const;

signals:
    void loaded();

private:
    void indexApplications();
    QIcon themedOrFile(const std::string& icon) const;
    QIcon byWindowName(const std::string& name);

    Sources sources_;
    bool loaded_ = false;
    // Lower-case keys: a program (Exec's or TryExec's), a window class
    // (StartupWMClass), an entry's name without ".desktop".
    std::unordered_map<std::string, std::string> iconOfProgram_;
    std::unordered_map<std::string, std::string> iconOfWindowClass_;
    std::unordered_map<std::string, std::string> iconOfEntry_;
    QHash<QString, QIcon> programCache_;
    QHash<QString, QIcon> windowCache_;
};

}  // namespace nuvolar::components
