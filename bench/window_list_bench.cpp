// The window list on a real X display (run bench/window_list_bench.sh for a
// private Xvfb with the tests' window manager stand-in): from a title change
// of one of N windows (its _NET_WM_NAME written by another client) until
// that window's button has repainted with the new title, through the real
// window service (EwmhTaskWindows) and the real list, for 10 windows (their
// buttons show titles on the 640-pixel screen) and 40 (icons alone).
//
// Baseline in the same run, interleaved: the most direct path there is, a
// connection of its own that hears the window's PropertyNotify, reads the
// new name and sets it as a label's text, until the label has repainted.
// 20 pairs of samples per count of windows; medians (ms) and their ratio.
// Goal: under 2 ms.
#include "DisplayBench.h"
#include "components/look/ClassicStyle.h"
#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowList.h"
#include "platform/linux/EwmhTaskWindows.h"

#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 20;
constexpr int kStripHeight = 22;

xcb_atom_t atomOf(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// A helper program on the display, read line by line.
class Helper {
public:
    Helper(const char* program, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QString::fromLatin1(program), arguments);
    }
    ~Helper()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }
    std::string firstLine()
    {
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        return process_.readLine().trimmed().toStdString();
    }

private:
    QProcess process_;
};

// Notes the paints of the widgets it watches, with the text each showed.
class PaintWatch : public QObject {
public:
    void watch(QWidget& widget) { widget.installEventFilter(this); }
    void reset() { painted_.clear(); }
    bool painted(const QObject* widget, const QString& text) const
    {
        return std::find(painted_.begin(), painted_.end(), std::make_pair(widget, text)) != painted_.end();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        if (const auto* button = qobject_cast<const components::WindowButton*>(watched)) {
            painted_.emplace_back(watched, button->title());
        } else if (const auto* label = qobject_cast<const QLabel*>(watched)) {
            painted_.emplace_back(watched, label->text());
        }
        return false;
    }

private:
    std::vector<std::pair<const QObject*, QString>> painted_;
};

// The baseline: a connection that hears the window's name change and puts
// it into a label.
class DirectReader {
public:
    DirectReader(QLabel& label, xcb_window_t window) : label_(label), window_(window)
    {
        c_ = xcb_connect(nullptr, nullptr);
        name_ = atomOf(c_, "_NET_WM_NAME");
        utf8_ = atomOf(c_, "UTF8_STRING");
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, window_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { read(); });
    }
    ~DirectReader()
    {
        notifier_.reset();
        xcb_disconnect(c_);
    }

private:
    void read()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            const bool named = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == name_;
            std::free(event);
            if (!named) continue;
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, window_, name_, utf8_, 0, 2048), nullptr);
            if (reply == nullptr) continue;
            label_.setText(QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                             xcb_get_property_value_length(reply)));
            std::free(reply);
        }
    }

    QLabel& label_;
    xcb_window_t window_;
    xcb_connection_t* c_ = nullptr;
    xcb_atom_t name_ = 0;
    xcb_atom_t utf8_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The list along the bottom of the screen, over `count` windows of the test
// window program, managed by the tests' window manager stand-in; the
// baseline's label beside it.
class WindowListBench {
public:
    explicit WindowListBench(int count)
    {
        windows_ = std::make_unique<Helper>(NUVOLAR_TEST_WINDOW_PATH, QStringList{"--count", QString::number(count),
                                                                                  "--title", "Document", "--no-input"});
        const std::string ready = windows_->firstLine();
        std::size_t at = ready.find(' ');
        while (at != std::string::npos) {
            ids_.push_back(static_cast<xcb_window_t>(std::stoul(ready.substr(at + 1), nullptr, 16)));
            at = ready.find(' ', at + 1);
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        strip_.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        strip_.setGeometry(0, screen.height() - 2 * kStripHeight, screen.width(), 2 * kStripHeight);
        list_ = new components::WindowList(service_, &strip_);
        list_->setGeometry(0, 0, screen.width(), kStripHeight);
        label_ = new QLabel(&strip_);
        label_->setGeometry(0, kStripHeight, 300, kStripHeight);
        strip_.show();
        ready_ = static_cast<int>(ids_.size()) == count &&
                 spinUntil([this, count] { return static_cast<int>(list_->buttons().size()) == count; });
        for (components::WindowButton* button : list_->buttons()) watch_.watch(*button);
        watch_.watch(*label_);
        c_ = xcb_connect(nullptr, nullptr);
        name_ = atomOf(c_, "_NET_WM_NAME");
        utf8_ = atomOf(c_, "UTF8_STRING");
        if (!ids_.empty()) reader_ = std::make_unique<DirectReader>(*label_, ids_.back());
    }
    ~WindowListBench()
    {
        reader_.reset();
        xcb_disconnect(c_);
    }

    bool ready() const { return managed_ && ready_; }
    bool showsText() const { return !list_->buttons().empty() && !list_->buttons().front()->isIconOnly(); }

    // The first window's new title, until its button painted it.
    double titleToButton()
    {
        components::WindowButton* button = list_->buttons().front();
        const QString title = nextTitle();
        return timed(ids_.front(), title, [&] { return watch_.painted(button, title); });
    }
    // The last window's new title, until the baseline's label painted it.
    double titleToLabel()
    {
        const QString title = nextTitle();
        return timed(ids_.back(), title, [&] { return watch_.painted(label_, title); });
    }

private:
    QString nextTitle() { return QStringLiteral("Document %1 - Editor").arg(++changes_); }

    double timed(xcb_window_t window, const QString& title, const std::function<bool()>& painted)
    {
        const QByteArray utf8 = title.toUtf8();
        watch_.reset();
        const long long start = monotonicNanoseconds();
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, name_, utf8_, 8, static_cast<uint32_t>(utf8.size()),
                            utf8.constData());
        xcb_flush(c_);
        if (!spinUntil(painted)) return -1;
        return milliseconds(monotonicNanoseconds() - start);
    }

    Helper manager_{NUVOLAR_TEST_WINDOW_MANAGER_PATH, {}};
    bool managed_ = manager_.firstLine() == "ready";
    std::unique_ptr<Helper> windows_;
    std::vector<xcb_window_t> ids_;
    platform::EwmhTaskWindows service_;
    QWidget strip_;
    components::WindowList* list_ = nullptr;
    QLabel* label_ = nullptr;
    PaintWatch watch_;
    std::unique_ptr<DirectReader> reader_;
    xcb_connection_t* c_ = nullptr;
    xcb_atom_t name_ = 0;
    xcb_atom_t utf8_ = 0;
    int changes_ = 0;
    bool ready_ = false;
};

void TitleChangeToRepaint(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/window_list_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) {
        return;
    }
    WindowListBench bench(static_cast<int>(state.range(0)));
    if (!bench.ready()) {
        state.SkipWithError("the windows did not come up on the list");
        return;
    }
    std::vector<double> ours, direct;
    if (!sampleInterleaved(
            state, kSamples, [&] { return bench.titleToButton(); }, [&] { return bench.titleToLabel(); }, ours,
            direct, "a title never showed")) {
        return;
    }
    report(state, "title_to_button_median_ms", ours, "title_to_label_median_ms", direct);
    state.counters["button_max_ms"] = *std::max_element(ours.begin(), ours.end());
    state.counters["button_shows_text"] = bench.showsText() ? 1 : 0;
}

// 10 windows show their titles on a 640-pixel list, 40 their icons alone.
BENCHMARK(TitleChangeToRepaint)->Arg(10)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
