#pragma once

#include "app/splash/Splash.h"
#include "app/splash/SplashArtwork.h"

#include <QWidget>

namespace nuvolar::app {

// The splash window drawn from its artwork of an earlier start: the same
// window, place, cursor and status lines as SplashWindow, without its
// labels, so showing it loads no font. A status line that the artwork does
// not hold is drawn as text.
class PreparedSplash : public QWidget, public Splash {
    Q_OBJECT
public:
    explicit PreparedSplash(SplashArtwork artwork, QWidget* parent = nullptr);

    void setStatus(const QString& text) override;
    QString statusText() const override { return status_; }
    void showNow() override;
    void hideNow() override { hide(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashArtwork artwork_;
    QString status_;
};

}  // namespace nuvolar::app
