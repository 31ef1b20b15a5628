/*
 * Checks that a termination signal raised in the process comes out as a Qt signal from the event
 * loop, and that one watcher at a time holds the handlers. The helper connects to a watcher,
 * raises the signals and then runs the event loop until as many have arrived. The second test
 * surrounds the watchers with a handler of its own, to see it replaced and then put back.
 */
#include "platform/linux/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace nuvolar::platform {
namespace {

// Does nothing; its address is the mark by which the test recognises its own handler.
void ignoreSignal(int) {}

std::vector<int> deliver(TerminationSignals& watcher, const std::vector<int>& numbers)
{
    std::vector<int> received;
    QObject::connect(&watcher, &TerminationSignals::received, [&received](int number) { received.push_back(number); });
    // raise() returns only after the handler has run, so a number that occurs twice is not merged
    // into one delivery.
    for (const int number : numbers) ::raise(number);
    QElapsedTimer waited;
    waited.start();
    // The limit of 5 seconds turns a lost signal into a short list and a failed comparison instead
    // of a hang.
    while (received.size() < numbers.size() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return received;
}

// The process lives through each signal, and the event loop hears of it.
TEST(TerminationSignals, EachSignalReachesTheEventLoopInsteadOfEndingTheProcess)
{
    TerminationSignals watcher;
    ASSERT_TRUE(watcher.isWatching());
    EXPECT_EQ(deliver(watcher, {SIGTERM, SIGINT, SIGHUP, SIGTERM}),
              (std::vector<int>{SIGTERM, SIGINT, SIGHUP, SIGTERM}));
}

TEST(TerminationSignals, OnlyOneWatchesAndThePreviousHandlersComeBack)
{
    struct sigaction own = {};
    own.sa_handler = ignoreSignal;
    sigemptyset(&own.sa_mask);
    struct sigaction before = {};
    // The earlier handling of SIGHUP is kept and put back after the inner block, so the watcher
    // made last starts from the process's own state.
    ASSERT_EQ(::sigaction(SIGHUP, &own, &before), 0);
    {
        TerminationSignals first;
        TerminationSignals second;
        EXPECT_TRUE(first.isWatching());
        EXPECT_FALSE(second.isWatching()) << "the handler can reach one pipe only";
        struct sigaction during = {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, ignoreSignal);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, ignoreSignal);
    ::sigaction(SIGHUP, &before, nullptr);

    // Once the first is gone, a new one watches again.
    TerminationSignals next;
    EXPECT_TRUE(next.isWatching());
    EXPECT_EQ(deliver(next, {SIGHUP}), std::vector<int>{SIGHUP});
}

}  // namespace
}  // namespace nuvolar::platform
