/*
 * Finds icons for programs and windows by matching names against three maps built from the
 * installed desktop entries, then against the icon theme. load must run first: it sets Qt's theme
 * and fallback folders, fills the maps once and emits loaded(); before it, look-ups return a null
 * icon. Command lines are reduced to a program and go through forProgram, windows go through
 * byWindowName, and both end in themedOrFile or QIcon::fromTheme. Each of the two paths keeps its
 * answers in its own cache.
 */
#include "components/icons/ProgramIcons.h"

#include "platform/CommandPrograms.h"
#include "platform/IconThemeSetting.h"
#include "platform/InstalledApplications.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <cctype>
#include <filesystem>

namespace nuvolar::components {

namespace {

constexpr const char* kFolderIcon = "folder";
constexpr const char* kProgramIcon = "application-x-executable";
constexpr std::string_view kEntrySuffix = ".desktop";

std::string lowered(std::string_view text)
{
    std::string lower(text);
    // The cast matters: tolower is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The first entry that names a key keeps it: the list comes in the order a
// menu would show it.
void keep(std::unordered_map<std::string, std::string>& map, const std::string& key, const std::string& icon)
{
    // An empty key is skipped, as entries without a TryExec or StartupWMClass would otherwise all
    // share it.
    if (!key.empty()) map.emplace(lowered(key), icon);
}

const std::string* find(const std::unordered_map<std::string, std::string>& map, const std::string& key)
{
    const auto found = map.find(lowered(key));
    return found == map.end() ? nullptr : &found->second;
}

// The Icon Theme Specification's last resort: unthemed icons in the data
// directories' pixmaps folders, which many applications still use.
void addPixmapFolders()
{
    // The setter replaces the whole list, so the present paths are kept and new folders go after
    // them.
    QStringList paths = QIcon::fallbackSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           QStringLiteral("pixmaps"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder)) paths.append(folder);
    }
    QIcon::setFallbackSearchPaths(paths);
}

}  // namespace

ProgramIcons::ProgramIcons(Sources sources, QObject* parent) : QObject(parent), sources_(sources) {}

ProgramIcons::~ProgramIcons() = default;

void ProgramIcons::load()
{
    if (loaded_) return;
    QIcon::setThemeName(QString::fromStdString(sources_.theme.iconThemeName()));
    addPixmapFolders();
    indexApplications();
    // Set before the signal, so a slot that asks for icons at once gets real answers.
    loaded_ = true;
    emit loaded();
}

void ProgramIcons::indexApplications()
{
    for (const platform::InstalledApplication& application : sources_.applications.list()) {
        // An entry without an icon claims no key, leaving it to a later entry for the same
        // program.
        if (application.icon.empty()) continue;
        keep(iconOfProgram_, application.program, application.icon);
        keep(iconOfProgram_, fileName(application.tryExec), application.icon);
        keep(iconOfWindowClass_, application.startupWmClass, application.icon);
        std::string_view entry = application.id;
        // Example: "text-editor.desktop" is stored as "text-editor". An id that is just the suffix
        // stays whole, since the test asks for a longer one.
        if (entry.size() > kEntrySuffix.size() && entry.substr(entry.size() - kEntrySuffix.size()) == kEntrySuffix) {
            entry.remove_suffix(kEntrySuffix.size());
        }
        keep(iconOfEntry_, std::string(entry), application.icon);
    }
}

QIcon ProgramIcons::forCommandLine(std::string_view commandLine)
{
    if (!loaded_) return {};
    return forProgram(sources_.programs.programOf(commandLine));
}

QIcon ProgramIcons::forProgram(const std::string& program)
{
    if (!loaded_ || program.empty()) return {};
    const QString key = QString::fromStdString(program);
    if (const auto cached = programCache_.constFind(key); cached != programCache_.constEnd()) return *cached;
    QIcon icon;
    if (const std::string* named = find(iconOfProgram_, program)) icon = themedOrFile(*named);
    if (icon.isNull()) icon = QIcon::fromTheme(key);
    // A null result is stored too, so a program without an icon is searched for once. Nothing is
    // stored before load, where the early return keeps a premature null out of the cache.
    programCache_.insert(key, icon);
    return icon;
}

QIcon ProgramIcons::forWindowClass(const std::string& windowClass, const std::string& instanceName)
{
    if (!loaded_) return {};
    // The line break keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share the
    // key "abc".
    const QString key = QString::fromStdString(windowClass + '\n' + instanceName);
    if (const auto cached = windowCache_.constFind(key); cached != windowCache_.constEnd()) return *cached;
    QIcon icon = byWindowName(windowClass);
    if (icon.isNull()) icon = byWindowName(instanceName);
    windowCache_.insert(key, icon);
    return icon;
}

// One of a window's WM_CLASS names, tried as the desktop entries name
// windows (StartupWMClass), then as an entry's name, a program, a theme icon.
QIcon ProgramIcons::byWindowName(const std::string& name)
{
    if (name.empty()) return {};
    for (const auto* map : {&iconOfWindowClass_, &iconOfEntry_, &iconOfProgram_}) {
        if (const std::string* named = find(*map, name)) {
            QIcon icon = themedOrFile(*named);
            // A null icon, such as for a file that is gone, does not end the search: the next map
            // is tried.
            if (!icon.isNull()) return icon;
        }
    }
    return QIcon::fromTheme(QString::fromStdString(lowered(name)));
}

QIcon ProgramIcons::folder() const { return loaded_ ? QIcon::fromTheme(QString::fromLatin1(kFolderIcon)) : QIcon(); }

QIcon ProgramIcons::genericProgram() const
{
    return loaded_ ? QIcon::fromTheme(QString::fromLatin1(kProgramIcon)) : QIcon();
}

// A desktop entry's Icon: an absolute file name, or a theme icon's name,
// which older entries give with the file's extension.
QIcon ProgramIcons::themedOrFile(const std::string& icon) const
{
    const QString name = QString::fromStdString(icon);
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    static const std::array<QLatin1String, 3> kExtensions{QLatin1String(".png"), QLatin1String(".svg"),
                                                          QLatin1String(".xpm")};
    for (const QLatin1String extension : kExtensions) {
        // Example: "editor.png" is looked up as "editor". Other endings stay, so a dotted name is
        // not cut short.
        if (name.endsWith(extension)) return QIcon::fromTheme(name.chopped(extension.size()));
    }
    return QIcon::fromTheme(name);
}

}  // namespace nuvolar::components
