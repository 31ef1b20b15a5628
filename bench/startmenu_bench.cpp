// The Start menu on a real X display (run bench/startmenu_bench.sh for a
// private Xvfb, or set DISPLAY):
//
// - Click to menu: from the click on the Start button (a press and release
//   delivered to the button) until the menu's window is exposed and painted.
//   Baseline in the same run, interleaved: a QMenu with the same lines,
//   popped up at the same place.
// - Entry to program: from Enter on a highlighted entry of the open menu
//   (the menus close, the entry handler and the launcher run, the program is
//   spawned) until the started program runs its first instruction, stamped
//   by the program itself. Baseline: posix_spawn() of the same program.
//
// Each benchmark takes 20 pairs of samples and reports the medians (ms) and
// their ratio. The bar is a stand-in: a strip with a Start button and a
// reminder panel that the launcher really repaints.
#include "DisplayBench.h"
#include "app/BarLauncher.h"
#include "app/ClassicStyle.h"
#include "app/ColumnMenu.h"
#include "app/EntryCommands.h"
#include "app/StartMenu.h"
#include "components/BarWindow.h"
#include "components/PasswordGate.h"
#include "config/ConfigState.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/FakeStartupFeedback.h"
#include "fakes/ScratchDirectory.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/LinuxServices.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 20;
constexpr int kBarHeight = 28;

// The bar as the Start menu and the launcher see it.
class QuietBar : public components::BarWindow {
public:
    QuietBar()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        strip.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        strip.setGeometry(0, screen.height() - kBarHeight, screen.width(), kBarHeight);
        startButton = new QToolButton(&strip);
        startButton->setText("&Start");
        startButton->setGeometry(2, 2, 60, kBarHeight - 4);
        reminderPanel = new QLabel(&strip);
        reminderPanel->setAutoFillBackground(true);
        reminderPanel->setGeometry(120, 2, 300, kBarHeight - 4);
        strip.show();
    }

    void holdShown() override {}
    void slideIn() override {}
    void layOut() override {}
    QWidget* form() override { return &strip; }
    int barTop() const override { return strip.geometry().top(); }
    int startButtonLeft() const override { return startButton->mapToGlobal(QPoint(0, 0)).x(); }
    int shutdownButtonLeft() const override { return strip.geometry().right(); }
    int passwordAnswer() const override { return passwordAnswer_; }
    void setPasswordAnswer(int answer) override { passwordAnswer_ = answer; }
    std::string reminderCaption() const override { return reminderPanel->text().toStdString(); }
    void setReminderCaption(const std::string& caption) override
    {
        reminderPanel->setText(QString::fromStdString(caption));
    }
    void setReminderColors(std::uint32_t background, std::uint32_t /*text*/) override
    {
        QPalette colours = reminderPanel->palette();
        colours.setColor(QPalette::Window, background == config::colors::clAqua ? Qt::cyan : Qt::lightGray);
        reminderPanel->setPalette(colours);
    }
    void repaintReminderNow() override { reminderPanel->repaint(); }
    void setTitleHint(const std::string& /*hint*/) override {}
    void setShutdownEnabled(bool /*enabled*/) override {}
    void setBusyCursor(bool busy) override
    {
        if (busy) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    }

    QWidget strip;
    QToolButton* startButton;
    QLabel* reminderPanel;

private:
    int passwordAnswer_ = 0;
};

class OpenGate : public components::PasswordGate {
public:
    bool passes() override { return true; }
};

void clickButton(QWidget& button)
{
    const QPoint inside(button.width() / 2, button.height() / 2);
    const QPoint global = button.mapToGlobal(inside);
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
}

// The real Start menu, entry handler and launcher on the Linux services.
class StartMenuBench {
public:
    StartMenuBench()
        : scratch_("nuvolar-bench-startmenu-"),
          files_(scratch_ / "windows", scratch_ / "windows" / "nuvolar"),
          services_(files_, help_, options()),
          platform_(services_.platform()),
          state_(files_.helpFile(), services_.passwordHashing())
    {
        fs::create_directories(files_.windowsDirectory());
        fs::copy_file(NUVOLAR_RECORDER_PATH, recorder());
        fs::permissions(recorder(), fs::perms(0755));
        ::setenv("NUVOLAR_RECORD_STAMP", stamp().c_str(), 1);
        ::unsetenv("NUVOLAR_RECORD_FILE");
        state_.menu.setEntry(0, 1, {"&Recorder", true, recorder().string(), "", false, false});
        QObject::connect(bar_.startButton, &QToolButton::clicked, [this] { menu_.open(bar_.startButtonLeft()); });
        buildBaselineMenu();
        spinUntil([this] { return bar_.strip.windowHandle() && bar_.strip.windowHandle()->isExposed(); });
    }

    double clickToStartMenu()
    {
        return timeUntilShown(menu_.menu(), startMenuWatch_, [this] { clickButton(*bar_.startButton); });
    }

    double clickToQMenu()
    {
        return timeUntilShown(baseline_, baselineWatch_, [this] {
            baseline_.popup(QPoint(bar_.startButtonLeft(), bar_.barTop() - baseline_.sizeHint().height()));
        });
    }

    double entryToProgram()
    {
        startMenuWatch_.reset();
        menu_.open(bar_.startButtonLeft());
        if (!spinUntil([this] { return startMenuWatch_.shown(); })) return -1;
        menu_.menu().setActiveAction(menu_.desktopItem(1));
        fs::remove(stamp());
        const long long start = monotonicNanoseconds();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu_.menu(), &enter);
        return waitForStamp(start);
    }

    double posixSpawn()
    {
        fs::remove(stamp());
        char* argv[] = {const_cast<char*>(recorder().c_str()), nullptr};
        pid_t pid = -1;
        const long long start = monotonicNanoseconds();
        if (posix_spawn(&pid, recorder().c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
        const double took = waitForStamp(start);
        waitpid(pid, nullptr, 0);
        return took;
    }

    std::uint32_t launches() const { return launcher_.launchCount(); }

    // One opening of the Start menu and of its first group, both painted,
    // then both closed. False when a menu never showed.
    bool openMenuAndGroup()
    {
        startMenuWatch_.reset();
        menu_.open(bar_.startButtonLeft());
        if (!spinUntil([this] { return startMenuWatch_.shown(); })) return false;
        QKeyEvent accessories(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&menu_.menu(), &accessories);
        app::ColumnMenu* group = menu_.groupMenu(2);
        if (!spinUntil([group] { return group->isVisible() && group->windowHandle()->isExposed(); })) return false;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(group, &escape);
        menu_.menu().close();
        return spinUntil([this, group] { return !group->isVisible() && !menu_.menu().isVisible(); });
    }

    // The same with the QMenu of the same lines and its first group.
    bool openQMenuAndGroup()
    {
        baselineWatch_.reset();
        baseline_.popup(QPoint(bar_.startButtonLeft(), bar_.barTop() - baseline_.sizeHint().height()));
        if (!spinUntil([this] { return baselineWatch_.shown(); })) return false;
        QMenu* group = baseline_.actions().front()->menu();
        baseline_.setActiveAction(baseline_.actions().front());
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&baseline_, &right);
        if (!spinUntil([group] { return group->isVisible() && group->windowHandle()->isExposed(); })) return false;
        group->close();
        baseline_.close();
        return spinUntil([this, group] { return !group->isVisible() && !baseline_.isVisible(); });
    }

private:
    static platform::LinuxServices::Options options()
    {
        platform::LinuxServices::Options chosen;
        chosen.instanceName = "nuvolar-startmenu-bench";
        chosen.addDefaultPrograms = false;
        return chosen;
    }

    fs::path recorder() const { return scratch_ / "nvrecorder"; }
    fs::path stamp() const { return scratch_ / "stamp"; }

    // The lines of a new bar's Start menu, as Qt's own menu shows them.
    void buildBaselineMenu()
    {
        for (const char* group : {"&Accessories", "&Main", "&Games"}) {
            baseline_.addMenu(group)->addAction("Entry");
        }
        baseline_.addSeparator();
        baseline_.addMenu("&StartUp")->addAction("  (Empty)       ")->setEnabled(false);
        baseline_.addAction("&Help");
        baseline_.addAction("&Recorder");
        baseline_.addSeparator();
        baseline_.addAction("&Run...");
        baseline_.addSeparator();
        QMenu* shutdown = baseline_.addMenu("Sh&utdown...");
        shutdown->addAction("Re&boot System");
        shutdown->addAction("Re&start Windows");
        shutdown->addAction("Sh&utdown");
        baseline_.addAction("Nuvolar")->setEnabled(false);
    }

    double waitForStamp(long long start) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(stamp())) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        long long began = 0;
        std::ifstream(stamp()) >> began;
        return milliseconds(began - start);
    }

    fakes::ScratchDirectory scratch_;
    platform::ProgramFiles files_;
    fakes::FakeHelpViewer help_;
    platform::LinuxServices services_;
    platform::Platform platform_;
    config::ConfigState state_;
    QuietBar bar_;
    fakes::ScriptedPrompts prompts_;
    OpenGate gate_;
    fakes::FakeStartupFeedback feedback_;
    app::BarLauncher launcher_{bar_, platform_.launcher, platform_.desktop, prompts_, feedback_};
    app::EntryCommands entries_{state_, bar_, gate_, launcher_};
    app::StartMenu menu_{platform_, state_, bar_, entries_};
    QMenu baseline_;
    ShownWatch startMenuWatch_{menu_.menu()};
    ShownWatch baselineWatch_{baseline_};
};

void StartClickToMenuShown(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new app::ClassicStyle); })) return;
    StartMenuBench bench;
    std::vector<double> ours, qmenu;
    if (!sampleInterleaved(
            state, kSamples, [&] { return bench.clickToStartMenu(); }, [&] { return bench.clickToQMenu(); }, ours,
            qmenu, "a menu never showed")) {
        return;
    }
    report(state, "startmenu_median_ms", ours, "qmenu_median_ms", qmenu);
}

void EntryClickToProgramRunning(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new app::ClassicStyle); })) return;
    StartMenuBench bench;
    std::vector<double> ours, direct;
    if (!sampleInterleaved(
            state, kSamples, [&] { return bench.entryToProgram(); }, [&] { return bench.posixSpawn(); }, ours, direct,
            "a launch failed or its program never started")) {
        return;
    }
    report(state, "entry_to_running_median_ms", ours, "posix_spawn_median_ms", direct);
    state.counters["launches"] = bench.launches();
}

// Resident memory of the process in KiB.
long residentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The Start menu and a group opened 2,000 times: what the resident memory
// grows by after a warm-up of 100 openings, at 500, 1,000 and 2,000; then the
// same for the QMenu of the same lines (`qmenu_growth_kib_at_...`), which
// shows what Qt itself keeps per opening.
void StartMenuOpenedManyTimes(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new app::ClassicStyle); })) return;
    StartMenuBench bench;
    const auto measure = [&state](const std::string& prefix, const std::function<bool()>& openOnce) {
        for (int i = 0; i < 100; ++i) {
            if (!openOnce()) return false;
        }
        const long warm = residentKiB();
        for (int opening = 1; opening <= 2000; ++opening) {
            if (!openOnce()) return false;
            if (opening == 500 || opening == 1000 || opening == 2000) {
                state.counters[prefix + "growth_kib_at_" + std::to_string(opening)] =
                    static_cast<double>(residentKiB() - warm);
            }
        }
        return true;
    };
    for (auto _ : state) {
        if (!measure("", [&bench] { return bench.openMenuAndGroup(); }) ||
            !measure("qmenu_", [&bench] { return bench.openQMenuAndGroup(); })) {
            state.SkipWithError("a menu never showed");
            return;
        }
    }
}

BENCHMARK(StartClickToMenuShown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryClickToProgramRunning)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartMenuOpenedManyTimes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
