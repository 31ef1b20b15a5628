#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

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
class SplashWindow : public QWidget {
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

    // Changes the status line and paints it at once, without waiting for the
    // event loop.
    void setStatus(const QString& text);
    QString statusText() const;

    // Shows the window, paints it at once and processes what is pending, so
    // the splash is on screen before the long work of start-up begins.
    void showNow();

    // The client area (inside the border) that holds the controls.
    QWidget* clientArea() const { return client_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void buildStatusBevel();
    void centreOnScreen();

    QWidget* client_ = nullptr;
    components::ProductLogo* logo_ = nullptr;
    QLabel* contactLines_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace nuvolar::app
