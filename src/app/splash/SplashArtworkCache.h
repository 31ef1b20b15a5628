#pragma once

#include "app/splash/SplashArtwork.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace nuvolar::platform {
class ProgramFiles;
}

namespace nuvolar::app {

// The splash window's artwork kept in the cache folder between starts, one
// file per scale. The file also holds what it was drawn for (the
// program's build, Qt's version, the scale and the contact lines) and a
// stamp of the font folders; it is used only while both still hold, and
// drawn anew otherwise. A file that cannot be read is as good as none.
class SplashArtworkCache {
public:
    SplashArtworkCache(const platform::ProgramFiles& files, QString contactLines, qreal devicePixelRatio);

    // The kept artwork, when it was drawn for this start.
    std::optional<SplashArtwork> load() const;
    // Keeps `artwork` with the current font folders' stamp; false (and
    // nothing kept) when the folder or the file cannot be written.
    bool store(const SplashArtwork& artwork) const;

    const std::filesystem::path& file() const { return file_; }
    // The scale the kept artwork is drawn at.
    qreal devicePixelRatio() const { return devicePixelRatio_; }

private:
    std::string drawnFor() const;

    const platform::ProgramFiles& files_;
    QString contactLines_;
    qreal devicePixelRatio_;
    std::filesystem::path file_;
};

}  // namespace nuvolar::app
