#pragma once

#include <QWidget>

#include <chrono>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace nuvolar::platform {
class Clock;
class Desktop;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

// The stopwatch: one button starts and stops it, the sunken panel shows the
// time since the last start as hours, minutes, seconds and tenths. The time
// always comes from the clock, never from counting ticks, so a minimized
// or starved window still reads right on its next tick.
class StopwatchWindow : public QWidget {
    Q_OBJECT
public:
    using Duration = std::chrono::system_clock::duration;

    StopwatchWindow(platform::Clock& clock, platform::Desktop& desktop, const std::string& applicationTitle,
                    QWidget* parent = nullptr);

    // The panel's text for an elapsed time; `blank` replaces the separator
    // after the hours.
    static QString elapsedText(Duration elapsed, bool blank);

    void startOrStop();
    // The timer's tick: the time so far, with the blinking separator.
    void tick();
    bool running() const { return running_ != 0; }

signals:
    // The window has been closed and stopped; its owner forgets it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setTitle(const std::string& applicationTitle);
    void stop();
    void centreOnScreen();

    QLabel* display_;
    QPushButton* startStopButton_;
    QTimer* timer_;
    platform::Clock& clock_;
    platform::Desktop& desktop_;
    std::chrono::system_clock::time_point started_;
    // The blink flag, flipped (bitwise complement) at every tick.
    int blink_ = 0;
    // The running flag: 0 stopped, -1 running.
    int running_ = 0;
    bool centred_ = false;
};

}  // namespace nuvolar::dialogs
