// The baseline of bar_startup_bench.sh: the least a Qt 6 program needs to
// put a bar like Nuvolar's on the screen. A frameless, always-on-top strip
// 27 pixels high across the bottom of the screen with one button and a
// clock label that shows the seconds, updated once a second.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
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
    return application.exec();
}
