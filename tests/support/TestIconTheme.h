#pragma once

#include "fakes/ScratchDirectory.h"

#include <QColor>
#include <QIcon>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::widget_testing {

// An icon theme of the test's own, "test-theme", in a private icons folder
// that Qt searches while the object lives: 16 x 16 icons, each one colour
// ("apps/calc" in blue, say). Qt's theme settings are put back afterwards.
class TestIconTheme {
public:
    static constexpr const char* kName = "test-theme";
    using Icon = std::pair<std::string, Qt::GlobalColor>;  // "apps/calc", its colour

    explicit TestIconTheme(const std::vector<Icon>& icons)
        : savedTheme_(QIcon::themeName()),
          savedPaths_(QIcon::themeSearchPaths()),
          savedFallbacks_(QIcon::fallbackSearchPaths())
    {
        const std::filesystem::path theme = scratch_ / "icons" / kName;
        for (const char* folder : {"apps", "places"}) std::filesystem::create_directories(theme / "16x16" / folder);
        std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=Test Theme\nDirectories=16x16/apps,16x16/places\n\n"
                                                "[16x16/apps]\nSize=16\nType=Fixed\n\n"
                                                "[16x16/places]\nSize=16\nType=Fixed\n";
        for (const auto& [name, colour] : icons) writePicture(theme / "16x16" / (name + ".png"), colour);
        QIcon::setThemeSearchPaths({QString::fromStdString((scratch_ / "icons").string())});
    }
    ~TestIconTheme()
    {
        QIcon::setThemeName(savedTheme_);
        QIcon::setThemeSearchPaths(savedPaths_);
        QIcon::setFallbackSearchPaths(savedFallbacks_);
    }
    TestIconTheme(const TestIconTheme&) = delete;
    TestIconTheme& operator=(const TestIconTheme&) = delete;

    // A picture file of one colour outside the theme.
    std::filesystem::path picture(const std::string& name, Qt::GlobalColor colour) const
    {
        const std::filesystem::path file = scratch_ / name;
        writePicture(file, colour);
        return file;
    }

    // The colour in the middle of an icon; 0 for a null one.
    static QRgb colourOf(const QIcon& icon) { return icon.isNull() ? 0 : icon.pixmap(16, 16).toImage().pixel(8, 8); }
    static QRgb rgb(Qt::GlobalColor colour) { return QColor(colour).rgb(); }

private:
    static void writePicture(const std::filesystem::path& file, Qt::GlobalColor colour)
    {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        picture.save(QString::fromStdString(file.string()), "PNG");
    }

    fakes::ScratchDirectory scratch_{"nuvolar-icon-theme-"};
    QString savedTheme_;
    QStringList savedPaths_;
    QStringList savedFallbacks_;
};

}  // namespace nuvolar::widget_testing
