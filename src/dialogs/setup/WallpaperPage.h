#pragma once

#include "config/DesktopSettings.h"
#include "config/Observers.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QImage;
class QLabel;
class QPushButton;

namespace nuvolar::components {
class BarWindow;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::dialogs {

// The setup dialog's "&Wallpaper" page: the bar's own wallpaper with its
// preview, or, while there is none, whether the desktop shows the one
// WIN.INI names. Every change goes to the desktop at once (the root
// window); WIN.INI is only ever read.
class WallpaperPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 90;
    static constexpr int kPreviewWidth = 408;
    static constexpr int kPreviewHeight = 271;

    WallpaperPage(config::ConfigState& state, components::Prompts& prompts, components::BarWindow& bar,
                  platform::Desktop& desktop, config::DesktopSettings desktopSettings, QWidget* parent);

    // The dialog opens: the preview of the bar's wallpaper, if its file is there.
    void preparePreview();
    void browse();
    void clear();
    void switchDefaultWallpaper(bool on);

private:
    void createControls();
    void showPreview(const QImage* picture);
    void applyWallpaper(const std::string& file);

    config::ConfigState& state_;
    components::Prompts& prompts_;
    components::BarWindow& bar_;
    platform::Desktop& desktop_;
    config::DesktopSettings desktopSettings_;

    QLabel* preview_ = nullptr;
    QLabel* noneLabel_ = nullptr;
    QCheckBox* useDefaultBox_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    config::Subscription subscription_;
};

}  // namespace nuvolar::dialogs
