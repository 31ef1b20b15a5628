// An icon change in the notification area until the bar has repainted the
// icon, on an X display with a session bus (bench/tray_repaint_bench.sh
// makes both). The clients are the tests' own programs, docked in a real
// notification area inside a bar-sized window.
//
// XEmbedIconChangeToRepaint: a middle click sent to the docked X icon's
// window makes it draw its other colour; from the sending until the bar's
// button for it paints with the new picture (the program's drawing, DAMAGE,
// the picture read back from the server, the button's repaint).
// StatusNotifierIconChangeToRepaint: the bar's own middle click on the Qt
// program's D-Bus icon (SecondaryActivate) makes it set its other icon; from
// the call until the button paints it (the program's NewIcon, the
// properties read again, the button's repaint).
//
// Baseline in the same run, interleaved: a plain widget in the same window
// whose picture is changed in the process, until it paints: the floor of a
// Qt repaint. 50 pairs each; medians (ms) and their ratio. Goal: under 2 ms.
#include "DisplayBench.h"

#include "app/tray/TrayArea.h"
#include "app/tray/TrayButton.h"
#include "platform/linux/tray/LinuxNotificationArea.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 50;
constexpr QRgb kFirst = 0xff00c0ff, kSecond = 0xffffc000;

// Notes the paint of a widget whose picture (middle pixel) has become `wanted`.
class PaintWatch : public QObject {
public:
    using Picture = std::function<QImage()>;
    PaintWatch(QWidget& widget, Picture picture) : picture_(std::move(picture)) { widget.installEventFilter(this); }
    void expect(QRgb colour)
    {
        wanted_ = colour;
        seen_ = false;
    }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            const QImage image = picture_();
            seen_ = !image.isNull() && image.pixel(image.width() / 2, image.height() / 2) == wanted_;
        }
        return false;
    }

private:
    Picture picture_;
    QRgb wanted_ = 0;
    bool seen_ = false;
};

class TrayBench {
public:
    TrayBench()
    {
        window_.setWindowFlags(Qt::FramelessWindowHint);
        window_.setGeometry(0, 453, 640, 27);
        baseline_.setGeometry(400, 5, app::TrayArea::kIconSize, app::TrayArea::kIconSize);
        tray_->move(450, 5);
        window_.show();
        spinUntil([this] { return window_.windowHandle()->isExposed(); });
        tray_->setRunning(true);
    }
    ~TrayBench()
    {
        for (QProcess* client : {&xClient_, &qtClient_}) {
            client->kill();
            client->waitForFinished(2000);
        }
    }

    // The client's icon, once it shows in its first colour.
    app::TrayButton* dock(QProcess& client, const QStringList& arguments, const QString& name)
    {
        client.start(arguments.first(), arguments.mid(1));
        app::TrayButton* button = nullptr;
        spinUntil([&] {
            for (app::TrayButton* shown : tray_->shownButtons()) {
                if (shown->accessibleName() == name && middleOf(shown->picture().toImage()) == kFirst) button = shown;
            }
            return button != nullptr;
        });
        return button;
    }
    app::TrayButton* dockXEmbedIcon()
    {
        return dock(xClient_, {QStringLiteral(NUVOLAR_XEMBED_PROBE_PATH), records_.filePath("x"), "icon", "#00c0ff",
                               "#ffc000"},
                    QStringLiteral("XEmbed probe"));
    }
    app::TrayButton* dockQtIcon()
    {
        return dock(qtClient_, {QStringLiteral(NUVOLAR_TRAY_PROBE_PATH), records_.filePath("qt"), "#00c0ff",
                                "#ffc000", "icon-changes"},
                    QStringLiteral("Tray probe"));
    }

    // From `change` until `button` painted its other colour, in ms.
    double timeToRepaint(app::TrayButton& button, const std::function<void()>& change)
    {
        PaintWatch watch(button, [&button] { return button.picture().toImage(); });
        const QRgb next = middleOf(button.picture().toImage()) == kFirst ? kSecond : kFirst;
        watch.expect(next);
        const long long start = monotonicNanoseconds();
        change();
        if (!spinUntil([&] { return watch.seen(); })) return -1;
        return milliseconds(monotonicNanoseconds() - start);
    }
    double baselineRepaint()
    {
        PaintWatch watch(baseline_, [this] { return baseline_.pixmap().toImage(); });
        const QRgb next = baselineColour_ == kFirst ? kSecond : kFirst;
        watch.expect(next);
        const long long start = monotonicNanoseconds();
        QImage picture(app::TrayArea::kIconSize, app::TrayArea::kIconSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(next);
        baseline_.setPixmap(QPixmap::fromImage(picture));
        if (!spinUntil([&] { return watch.seen(); })) return -1;
        baselineColour_ = next;
        return milliseconds(monotonicNanoseconds() - start);
    }

private:
    static QRgb middleOf(const QImage& image)
    {
        return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
    }

    QTemporaryDir records_;
    QWidget window_;
    platform::LinuxNotificationArea area_;
    app::TrayArea* tray_ = new app::TrayArea(area_, &window_);
    QLabel baseline_{&window_};
    QRgb baselineColour_ = 0;
    QProcess xClient_;
    QProcess qtClient_;
};

void measure(benchmark::State& state, bool xembed)
{
    if (!haveDisplay(state, "bench/tray_repaint_bench.sh")) return;
    static TrayBench bench;
    app::TrayButton* button = xembed ? bench.dockXEmbedIcon() : bench.dockQtIcon();
    if (button == nullptr) {
        state.SkipWithError("the client's icon never showed");
        return;
    }
    std::vector<double> ours, theirs;
    const auto change = [&] {
        return bench.timeToRepaint(*button, [&] { button->item().secondaryActivate({0, 0}); });
    };
    if (!sampleInterleaved(state, kSamples, change, [&] { return bench.baselineRepaint(); }, ours, theirs,
                           "an icon was never repainted")) {
        return;
    }
    report(state, "icon_change_median_ms", ours, "plain_repaint_median_ms", theirs);
    state.counters["icon_change_max_ms"] = *std::max_element(ours.begin(), ours.end());
}

void XEmbedIconChangeToRepaint(benchmark::State& state) { measure(state, true); }
void StatusNotifierIconChangeToRepaint(benchmark::State& state) { measure(state, false); }

BENCHMARK(XEmbedIconChangeToRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusNotifierIconChangeToRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
