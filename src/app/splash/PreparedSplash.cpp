#include "app/splash/PreparedSplash.h"

#include "app/splash/SplashWindow.h"

#include <QCoreApplication>
#include <QPainter>

namespace nuvolar::app {

PreparedSplash::PreparedSplash(SplashArtwork artwork, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      artwork_(std::move(artwork)),
      status_(QString::fromLatin1(SplashWindow::kInitializing))
{
    setObjectName(QStringLiteral("splash"));
    setFixedSize(SplashWindow::kClientWidth + 2 * SplashWindow::kBorder,
                 SplashWindow::kClientHeight + 2 * SplashWindow::kBorder);
    // Everything is painted from the artwork; nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SplashWindow::centreOnItsScreen(*this);
}

void PreparedSplash::setStatus(const QString& text)
{
    status_ = text;
    if (isVisible()) setAccessibleDescription(text);
    repaint(SplashWindow::statusPlace());
}

// The hourglass and the window's name for screen readers come only once
// the window is painted: loading the cursor's theme and connecting to the
// accessibility bus, which the first name set in the program does, would
// each hold the first picture back by about a millisecond.
void PreparedSplash::showNow()
{
    show();
    repaint();
    setCursor(Qt::WaitCursor);
    setAccessibleName(SplashWindow::accessibleSummary());
    setAccessibleDescription(statusText());
    QCoreApplication::processEvents();
}

void PreparedSplash::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), artwork_.window());
    const QRect place = SplashWindow::statusPlace();
    if (const QImage* strip = artwork_.statusStrip(status_)) {
        painter.drawImage(place.topLeft(), *strip);
    } else if (!status_.isEmpty()) {
        painter.setFont(SplashWindow::statusFont());
        painter.setPen(SplashWindow::statusColour());
        painter.drawText(place, Qt::AlignHCenter | Qt::AlignTop, status_);
    }
}

}  // namespace nuvolar::app
