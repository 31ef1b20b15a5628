// The baseline of bar_startup_bench.sh: the least a Qt 6 program needs to
// put a bar like Nuvolar's on the screen. A frameless, always-on-top strip
// 27 pixels high across the bottom of the screen with one button and a
// clock label that shows the seconds, updated once a second.
//
// With --splash it first shows what Nuvolar's start-up must show before its
// bar: a frameless 415 x 253 splash window, centred, painted from a picture
// held in memory, under the hourglass cursor; the splash goes once the bar
// is shown. That is the floor of a bar with a splash, against which
// Nuvolar's own start-up work is measured.
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

class PictureSplash : public QWidget {
public:
    PictureSplash()
        : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(415, 253, QImage::Format_RGB32)
    {
        picture_.fill(Qt::black);
        QPainter painter(&picture_);
        painter.fillRect(QRect(20, 20, 375, 60), Qt::darkBlue);
        painter.fillRect(QRect(20, 200, 375, 16), Qt::gray);
        painter.end();
        setFixedSize(picture_.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        move(screen()->geometry().center() - rect().center());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::unique_ptr<PictureSplash> splash;
    if (argc > 1 && std::strcmp(argv[1], "--splash") == 0) {
        splash = std::make_unique<PictureSplash>();
        splash->show();
        splash->repaint();
        splash->setCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }

    QWidget bar(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar.setWindowTitle(QStringLiteral("Baseline bar"));
    auto* layout = new QHBoxLayout(&bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QPushButton(QStringLiteral("Start")));
    auto* clock = new QLabel(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    layout->addWidget(clock);
    layout->addStretch();

    const QRect screen = application.primaryScreen()->geometry();
    bar.setGeometry(0, screen.height() - 27, screen.width(), 27);

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, clock,
                     [clock] { clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
    tick.start(1000);
    bar.show();
    if (splash) {
        QCoreApplication::processEvents();
        splash.reset();
    }
    return application.exec();
}
