/*
 * Turns process signals into a Qt signal by way of a non-blocking pipe. The constructor publishes
 * the write end in writeEnd and then installs the handlers; the handler writes one byte per
 * signal, and the notifier calls readPending() on the event loop to emit them.
 */
#include "platform/linux/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace nuvolar::platform {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, for the handler; -1 while nobody watches.
std::atomic<int> writeEnd{-1};

extern "C" void notePendingSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code might be about to read.
    const int savedErrno = errno;
    const int fd = writeEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a wake-up; losing this byte loses nothing.
        (void)!::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals()
{
    // A second object stops here with pipe_ still at -1, so its destructor leaves the first one's
    // handlers alone.
    if (writeEnd.load() >= 0 || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = notePendingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    watching_ = true;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &previous_[i]) != 0) watching_ = false;
    }
}

TerminationSignals::~TerminationSignals()
{
    if (pipe_[1] < 0) return;
    // Handlers go back before the pipe closes, so a late signal cannot write to a closed or reused
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    writeEnd.store(-1);
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::readPending()
{
    unsigned char numbers[16];
    for (;;) {
        const ssize_t got = ::read(pipe_[0], numbers, sizeof numbers);
        // Once the pipe is empty the non-blocking read returns -1, which ends the loop.
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) emit received(numbers[i]);
    }
}

}  // namespace nuvolar::platform
