#pragma once

#include "app/splash/Splash.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFont;
class QFrame;
class QLabel;

namespace nuvolar::components {
class ProductLogo;
}

namespace nuvolar::app {

// The window shown while the bar is built and its configuration loaded: the
// product's picture, name and version on black, and a status line that
// tells what start-up is doing. A pop-up window with a thin single border
// and no caption; the hourglass is the cursor over all of it.
//
// The controls' places are given from the client area's top-left corner.
class SplashWindow : public QWidget, public Splash {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 413;
    static constexpr int kClientHeight = 251;
    static constexpr int kBorder = 1;

    static constexpr const char* kInitializing = "Initializing. Please wait...";
    static constexpr const char* kGenerating = "Generating internal modules...";
    static constexpr const char* kLoading = "Loading configuration...";

    // The window frame's colour on the classic desktop: black.
    static QColor frameColour();

    explicit SplashWindow(QWidget* parent = nullptr);

    // The contact lines start-up puts under the notice, and the way to put them.
    static QString makerContactLines();
    void setContactLines(const QString& lines);

    // The status lines start-up shows, in their order.
    static QStringList startupStatuses();
    // What a screen reader says of the window: the product and its version.
    static QString accessibleSummary();
    // The status line's place in the window (border included) and its
    // look, for drawing a status line without the label.
    static QRect statusPlace();
    static QFont statusFont();
    static QColor statusColour();
    // Puts a splash window (this one or one drawn like it) in the middle of
    // its screen.
    static void centreOnItsScreen(QWidget& window);

    void setStatus(const QString& text) override;
    QString statusText() const override;
    void showNow() override;
    void hideNow() override { hide(); }

    // The client area (inside the border) that holds the controls.
    QWidget* clientArea() const { return client_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void buildStatusBevel();

    QWidget* client_ = nullptr;
    components::ProductLogo* logo_ = nullptr;
    QLabel* contactLines_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace nuvolar::app
