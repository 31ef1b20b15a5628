#pragma once

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace nuvolar::platform {

// SIGTERM, SIGINT and SIGHUP (what a logout, systemd, `kill` or a closed
// terminal send) as a Qt signal on the event loop, so the program can end in
// order instead of being killed where it stands.
//
// The handler does nothing but write the signal's number into a pipe (the
// "self-pipe trick"; write(2) is async-signal-safe) and the event loop reads
// it from there. The handler reaches the pipe through one file-level
// descriptor: a signal handler gets no context of its own, which is also why
// only one object of this class may exist at a time. The previous handlers
// come back when it is destroyed. Programs started meanwhile get the default
// handlers (exec resets caught signals) and the pipe is closed on exec.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then
    // keep their previous effect.
    bool isWatching() const { return watching_; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
    bool watching_ = false;
};

}  // namespace nuvolar::platform
