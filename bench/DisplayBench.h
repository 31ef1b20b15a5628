#pragma once

// What the benchmarks on an X display share: a monotonic clock, medians,
// running the event loop until something happened, and noting when a window
// is on the screen and painted.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace nuvolar::bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline double milliseconds(long long nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

// Runs the event loop until `done`, or for at most five seconds.
inline bool spinUntil(const std::function<bool()>& done)
{
    const long long deadline = monotonicNanoseconds() + 5'000'000'000LL;
    while (!done()) {
        if (monotonicNanoseconds() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Notes when a window is exposed and its contents painted: the paint of
// `painted` (the window itself when none is given), one of the widgets the
// window's repaint reaches last.
class ShownWatch : public QObject {
public:
    explicit ShownWatch(QWidget& window, QWidget* painted = nullptr)
        : window_(window), painted_(painted != nullptr ? *painted : window)
    {
        window_.winId();
        painted_.installEventFilter(this);
        window_.windowHandle()->installEventFilter(this);
    }
    void reset() { exposed_ = paintSeen_ = false; }
    bool shown() const { return exposed_ && paintSeen_; }
    bool painted() const { return paintSeen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched == window_.windowHandle() &&
            window_.windowHandle()->isExposed()) {
            exposed_ = true;
        }
        if (event->type() == QEvent::Paint && watched == &painted_) paintSeen_ = true;
        return false;
    }

private:
    QWidget& window_;
    QWidget& painted_;
    bool exposed_ = false;
    bool paintSeen_ = false;
};

// The program's QApplication on the xcb platform, made at the first call.
// False (and the benchmark skipped) without an X display.
inline bool haveDisplay(benchmark::State& state, const char* script, const std::function<void()>& setUp = {})
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError((std::string("needs an X display: run ") + script).c_str());
        return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "nuvolar_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        if (setUp) setUp();
    }
    return true;
}

// From `open` until `watch` saw the popup shown, in ms, -1 when it never
// showed; then `close` closes the popup again, and `settleMs` more of the
// event loop let whatever the closing ends (a keyboard grab, say) end.
inline double timeUntilShown(QWidget& popup, ShownWatch& watch, const std::function<void()>& open,
                             const std::function<void()>& close, int settleMs = 0)
{
    watch.reset();
    const long long start = monotonicNanoseconds();
    open();
    if (!spinUntil([&] { return watch.shown(); })) return -1;
    const double took = milliseconds(monotonicNanoseconds() - start);
    close();
    spinUntil([&] { return !popup.isVisible() && !popup.windowHandle()->isExposed(); });
    const long long settled = monotonicNanoseconds() + settleMs * 1'000'000LL;
    spinUntil([&] { return monotonicNanoseconds() >= settled; });
    return took;
}

// The same, the popup closed with QWidget::close().
inline double timeUntilShown(QWidget& popup, ShownWatch& watch, const std::function<void()>& open, int settleMs = 0)
{
    return timeUntilShown(
        popup, watch, open, [&popup] { popup.close(); }, settleMs);
}

// `samples` pairs of measurements, ours and the baseline's in turn; false
// (and the benchmark failed with `failure`) when one of them returned < 0.
inline bool sampleInterleaved(benchmark::State& state, int samples, const std::function<double()>& ours,
                              const std::function<double()>& theirs, std::vector<double>& ourSamples,
                              std::vector<double>& theirSamples, const char* failure)
{
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            const double a = ours();
            const double b = theirs();
            if (a < 0 || b < 0) {
                state.SkipWithError(failure);
                return false;
            }
            ourSamples.push_back(a);
            theirSamples.push_back(b);
        }
    }
    return true;
}

inline void report(benchmark::State& state, const char* measured, const std::vector<double>& ours, const char* baseline,
                   const std::vector<double>& theirs)
{
    const double ourMedian = median(ours);
    const double theirMedian = median(theirs);
    state.counters[measured] = ourMedian;
    state.counters[baseline] = theirMedian;
    state.counters["ratio"] = theirMedian > 0 ? ourMedian / theirMedian : 0;
}

}  // namespace nuvolar::bench
