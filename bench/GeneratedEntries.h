/*
 * Writes a tree of numbered .desktop files and PNG icons under the temporary directory, points the
 * XDG data variables at it, and hands out index settings that look only there. The constructor
 * does all the writing, so an index must be built after it. The settings point into the object
 * that made them, which therefore has to outlive any index using them. The destructor deletes the
 * whole tree, cache included.
 */
#pragma once

// Desktop entries made for a benchmark in a private data folder, before
// anything reads it: `count` applications spread over the menu's groups,
// each about 1.5 KB like an entry with its translations, some with a
// private icon. Removed with the folder.
#include "platform/ProgramFiles.h"
#include "platform/linux/applications/ApplicationIndex.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace nuvolar::bench {

// How many entries a benchmark makes: `variable`'s number, else `fallback`.
inline int entryCount(const char* variable, int fallback)
{
    const char* count = std::getenv(variable);
    // atoi gives 0 for text that does not start with a number, so unset, "abc", "0" and "-5" all
    // yield the fallback, while "20000" yields 20000.
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : fallback;
}

class GeneratedEntries {
public:
    static constexpr std::array<const char*, 11> kCategories{"Utility",  "Development", "Education", "Game",
                                                             "Graphics", "Network",     "Office",    "AudioVideo",
                                                             "System",   "Settings",    "Science"};
    static constexpr std::array<const char*, 8> kLanguages{"de", "fr", "es", "it", "pt_BR", "ru", "ja", "zh_CN"};

    // `iconCount` entries get an icon of their own in a private hicolor
    // theme, which $XDG_DATA_DIRS is pointed at.
    explicit GeneratedEntries(int count, int iconCount = 0)
        : root_(std::filesystem::temp_directory_path() / ("nuvolar-bench-entries-" + std::to_string(::getpid()))),
          files_(root_ / "windows", root_ / "windows" / "nuvolar", {}, root_ / "cache")
    {
        // An ofstream creates no folders, so this has to come before the first entry is written.
        std::filesystem::create_directories(applications());
        for (int i = 0; i < count; ++i) {
            // The temporary stream closes at the end of the statement, so each entry is completely
            // written before the next is begun.
            std::ofstream(applications() / ("nuvolar-bench-" + std::to_string(i) + ".desktop")) << entry(i);
        }
        writeIcons(iconCount);
        ::setenv("XDG_DATA_DIRS", root_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "home").c_str(), 1);
    }
    ~GeneratedEntries()
    {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would share the folder, and whichever object went first would delete it under the
    // other.
    GeneratedEntries(const GeneratedEntries&) = delete;
    GeneratedEntries& operator=(const GeneratedEntries&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path applications() const { return root_ / "applications"; }
    std::filesystem::path cacheFile() const
    {
        return files_.cacheDirectory() / platform::ApplicationIndex::kCacheFileName;
    }
    void removeCache() const
    {
        // A cache that does not exist is no error here, so this can be called before any index has
        // run.
        std::error_code ignored;
        std::filesystem::remove(cacheFile(), ignored);
    }

    // An index of these entries alone, its cache in the private folder.
    platform::ApplicationIndex::Settings settings() const
    {
        platform::ApplicationIndex::Settings settings;
        settings.folders = {(root_ / "home" / "applications").string(), applications().string()};
        // getenv gives null when PATH is unset; searchPath then keeps its default.
        if (const char* path = std::getenv("PATH")) settings.searchPath = path;
        settings.files = &files_;
        return settings;
    }

    static std::string name(int i) { return "Application " + std::to_string(i) + ", bench"; }

private:
    static std::string entry(int i)
    {
        const std::string number = std::to_string(i);
        std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + name(i) + "\n";
        for (const char* language : kLanguages) {
            text += std::string("Name[") + language + "]=Anwendung " + number + " (" + language + ")\n";
        }
        text += "GenericName=Tool number " + number + "\n";
        text += "Comment=Does what application " + number + " does, and does it well\n";
        for (const char* language : kLanguages) {
            text += std::string("Comment[") + language + "]=Macht, was Anwendung " + number + " macht, gut\n";
        }
        text += "Keywords=bench;tool;number" + number + ";\n";
        text += "Exec=true --app " + number + " %U\nIcon=nuvolar-bench-" + number + "\nTerminal=false\n";
        // The categories repeat every 11 entries: entry 13 gets index 2, "Education".
        text += "StartupNotify=true\nCategories=GTK;" + std::string(kCategories[i % kCategories.size()]) + ";\n";
        text += "\n[Desktop Action new-window]\nName=New Window\nExec=true --app " + number + " --new\n";
        return text;
    }

    void writeIcons(int count) const
    {
        const std::filesystem::path icons = root_ / "icons" / "hicolor" / "32x32" / "apps";
        std::filesystem::create_directories(icons);
        std::ofstream(root_ / "icons" / "hicolor" / "index.theme")
            << "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n";
        // Entries numbered `count` and above still name an icon in their Icon line, but no file is
        // made for it.
        for (int i = 0; i < count; ++i) {
            QImage icon(32, 32, QImage::Format_RGB32);
            // Hues run from 0 to 359, so the colours repeat: icon 360 looks like icon 0.
            icon.fill(QColor::fromHsv(i % 360, 200, 200));
            icon.save(QString::fromStdString((icons / ("nuvolar-bench-" + std::to_string(i) + ".png")).string()));
        }
    }

    // Declared before files_, whose initialiser builds its paths from root_; members are
    // initialised in declaration order.
    std::filesystem::path root_;
    platform::ProgramFiles files_;
};

}  // namespace nuvolar::bench
