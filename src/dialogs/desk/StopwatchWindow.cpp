#include "dialogs/desk/StopwatchWindow.h"

#include "components/help/HelpContext.h"
#include "components/ScreenCentre.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace nuvolar::dialogs {

namespace {

constexpr int kHelpContext = 34;
constexpr int kTickMs = 500;

// A watch face with its crown, for the window's own icon.
QIcon stopwatchIcon()
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(13, 1, 6, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 6, 26, 25));
        p.setPen(QPen(Qt::red, 2.5));
        p.drawLine(QPointF(16, 18.5), QPointF(16, 10));
        p.setPen(QPen(Qt::black, 2.5));
        p.drawLine(QPointF(16, 18.5), QPointF(22, 22));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

StopwatchWindow::StopwatchWindow(platform::Clock& clock, platform::Desktop& desktop,
                                 const std::string& applicationTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      display_(new QLabel(this)),
      startStopButton_(new QPushButton(this)),
      timer_(new QTimer(this)),
      clock_(clock),
      desktop_(desktop)
{
    setObjectName("stopwatch");
    setFixedSize(217, 40);
    setWindowIcon(stopwatchIcon());
    components::setHelpContext(this, kHelpContext);

    display_->setObjectName("display");
    display_->setGeometry(8, 8, 129, 25);
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setLineWidth(1);
    display_->setAlignment(Qt::AlignCenter);
    QFont courier("Courier New");
    courier.setPixelSize(13);
    display_->setFont(courier);
    QPalette black = display_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    display_->setPalette(black);
    components::setHelpContext(display_, kHelpContext);

    startStopButton_->setObjectName("startStopButton");
    startStopButton_->setGeometry(144, 8, 65, 25);
    startStopButton_->setDefault(true);
    startStopButton_->setToolTip("Start/stop timer");
    components::setHelpContext(startStopButton_, kHelpContext);
    connect(startStopButton_, &QPushButton::clicked, this, &StopwatchWindow::startOrStop);

    timer_->setObjectName("timer");
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &StopwatchWindow::tick);

    setTitle(applicationTitle);
}

void StopwatchWindow::setTitle(const std::string& applicationTitle)
{
    startStopButton_->setText("&Start");
    setWindowTitle(QString::fromStdString(applicationTitle) + " Timer");
}

void StopwatchWindow::startOrStop()
{
    running_ = ~running_;
    if (running_ != 0) {
        timer_->start();
        startStopButton_->setText("&Stop");
        started_ = clock_.now();
        display_->setText("0:0:0:0");
    } else {
        timer_->stop();
        startStopButton_->setText("&Start");
    }
}

void StopwatchWindow::tick()
{
    blink_ = ~blink_;
    display_->setText(elapsedText(clock_.now() - started_, blink_ != 0));
}

// The reading follows the classic day-fraction arithmetic: elapsed days plus
// half a millisecond, fractional part, times 86 400 000, truncated. On whole
// durations that is (elapsed + 0.5 ms) mod 24 h, floored to milliseconds:
// the time rounded to the nearest millisecond and the hours wrapping after a
// day. The clock's own resolution keeps it exact, without rounding errors
// of floating-point day counts.
QString StopwatchWindow::elapsedText(Duration elapsed, bool blank)
{
    using namespace std::chrono;
    // A clock set back during a run would make the time negative; the
    // stopwatch then reads zero until the clock has passed the start again.
    if (elapsed < Duration::zero()) {
        elapsed = Duration::zero();
    }
    const Duration intoDay =
        (elapsed + duration_cast<Duration>(microseconds{500})) % duration_cast<Duration>(hours{24});
    const long long ms = duration_cast<milliseconds>(intoDay).count();
    const long long minutesOfDay = ms / 60000;
    const long long hour = minutesOfDay / 60;
    const long long minute = minutesOfDay % 60;
    const long long second = (ms % 60000) / 1000;
    const long long milli = (ms % 60000) % 1000;
    return QString::number(hour) + (blank ? " " : ":") + QString::number(minute) + ":" + QString::number(second) + ":" +
           QString::number(milli / 100);
}

void StopwatchWindow::stop()
{
    timer_->stop();
    running_ = 0;
    startStopButton_->setText("&Start");
    display_->clear();
    emit closed();
}

void StopwatchWindow::closeEvent(QCloseEvent* event)
{
    stop();
    event->accept();
}

void StopwatchWindow::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centreOnScreen();
        centred_ = true;
    }
    QWidget::showEvent(event);
}

// Enter presses the start and stop button wherever the focus is, as the
// default button of the window.
void StopwatchWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && startStopButton_->isEnabled()) {
        startStopButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StopwatchWindow::centreOnScreen() { move(components::centredOnScreen(desktop_, frameGeometry().size())); }

}  // namespace nuvolar::dialogs
