// The Super key to the Start menu on a real X display (run
// bench/superkey_bench.sh for a private Xvfb): from the moment a press and
// release of Super are sent to the X server (XTEST, as a keyboard would)
// until the Start menu's window is exposed and painted. The global keys
// service reads the raw key events, applies the tap rule and, after its
// keyboard check, the bar's command opens the real Start menu.
//
// Baseline in the same run, interleaved: F12 sent the same way to the most
// direct path there is, a passive grab of F12 on the root window whose
// key press pops up a QMenu of the same lines. 20 pairs of samples;
// medians (ms) and their ratio.
#include "DisplayBench.h"
#include "components/look/ClassicStyle.h"
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "app/commands/GlobalKeyCommands.h"
#include "app/menus/StartMenu.h"
#include "components/EntryLauncher.h"
#include "fakes/widgets/RecordingGate.h"
#include "config/ConfigState.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "platform/linux/KeyboardMapping.h"
#include "platform/linux/LinuxGlobalKeys.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <QMenu>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 20;
// The closed popup's keyboard grab ends a moment after it closed; a key sent
// before that would go to the grab, not to the next path.
constexpr int kSettleMs = 50;
constexpr xcb_keysym_t kSuperL = 0xffeb, kF12 = 0xffc9;

class NoLauncher : public components::EntryLauncher {
public:
    void launch(const std::string&, const std::string&, bool, bool) override {}
};

// The keyboard of the benchmark: XTEST key presses on a connection of its
// own, and the baseline's grab of F12, which calls `pressed`.
class Keyboard {
public:
    explicit Keyboard(std::function<void()> pressed) : pressed_(std::move(pressed))
    {
        connection_ = xcb_connect(nullptr, nullptr);
        mapping_.load(connection_);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        f12_ = mapping_.keycodesFor({kF12}).at(0);
        xcb_grab_key(connection_, 1, root_, XCB_MOD_MASK_ANY, f12_, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_flush(connection_);
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    }
    ~Keyboard()
    {
        notifier_.reset();
        xcb_disconnect(connection_);
    }

    void tapSuper() { tap(mapping_.keycodesFor({kSuperL}).at(0)); }
    void tapF12() { tap(f12_); }

private:
    void tap(xcb_keycode_t code)
    {
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }
    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) pressed_();
            std::free(event);
        }
    }

    std::function<void()> pressed_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_keycode_t f12_ = 0;
    platform::KeyboardMapping mapping_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class SuperKeyBench {
public:
    SuperKeyBench()
    {
        keys_.watch([this](const platform::GlobalKeyPress& press) { commands_.take(press); });
        for (const char* line : {"&Accessories", "&Main", "&Games", "-", "&StartUp", "&Help", "-", "&Run...", "-",
                                 "Sh&utdown...", "Nuvolar"}) {
            baseline_.addAction(line);
        }
    }

    double superToStartMenu()
    {
        return timeUntilShown(
            menu_.menu(), menuWatch_, [this] { keyboard_.tapSuper(); }, kSettleMs);
    }
    double f12ToQMenu()
    {
        return timeUntilShown(
            baseline_, baselineWatch_, [this] { keyboard_.tapF12(); }, kSettleMs);
    }

private:
    fakes::FakePlatform fake_;
    platform::SodiumPasswordHashing passwordHashing_;
    config::ConfigState state_{"/opt/nuvolar/nuvolar.hlp", passwordHashing_};
    fakes::FakeBarWindow bar_;
    fakes::RecordingGate gate_;
    NoLauncher launcher_;
    app::EntryCommands entries_{state_, gate_, launcher_};
    app::StartMenu menu_{fake_.platform, state_, bar_, entries_};
    app::GlobalKeyCommands commands_{menu_, bar_, {}};
    platform::LinuxGlobalKeys keys_{400};
    QMenu baseline_;
    Keyboard keyboard_{[this] { baseline_.popup(QPoint(bar_.startButtonLeft(), bar_.barTop())); }};
    ShownWatch menuWatch_{menu_.menu()};
    ShownWatch baselineWatch_{baseline_};
};

void SuperKeyToMenuShown(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/superkey_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) return;
    SuperKeyBench bench;
    std::vector<double> ours, theirs;
    if (!sampleInterleaved(
            state, kSamples, [&] { return bench.superToStartMenu(); }, [&] { return bench.f12ToQMenu(); }, ours, theirs,
            "a menu never showed")) {
        return;
    }
    report(state, "super_to_menu_median_ms", ours, "grab_to_qmenu_median_ms", theirs);
}

BENCHMARK(SuperKeyToMenuShown)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
