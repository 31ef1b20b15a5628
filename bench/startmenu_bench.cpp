// The Start menu on a real X display (run bench/startmenu_bench.sh for a
// private Xvfb, or set DISPLAY):
//
// - Click to menu: from the click on the Start button (a press and release
//   delivered to the button) until the menu's window is exposed and painted.
//   Baseline in the same run, interleaved: a QMenu with the same lines,
//   popped up at the same place.
// - First click: the same, for the first click after start-up, each sample
//   in a new process of its own (the stand-in bar shown and settled, the
//   menu never opened before). Baseline: a new process whose Start button
//   pops up the QMenu of the same lines, the two kinds in turn. Also the
//   first click that comes before the menu's items were built.
// - Entry to program: from Enter on a highlighted entry of the open menu
//   (the menus close, the entry handler and the launcher run, the program is
//   spawned) until the started program runs its first instruction, stamped
//   by the program itself; and from the click (the button's release) on an
//   entry of an open group submenu, where two menus close. Baseline:
//   posix_spawn() of the same program.
//
// Each benchmark takes 20 pairs of samples (the launches 100) and reports
// the medians (ms) and their ratio. For the menus the bar is a stand-in: a
// strip with a Start button and a reminder panel; the launches run over the
// bar itself, whose hourglass and reminder panel the launcher really sets
// and repaints.
#include "DisplayBench.h"
#include "app/bar/Bar.h"
#include "app/commands/BarLauncher.h"
#include "components/look/ClassicStyle.h"
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "app/menus/StartMenu.h"
#include "app/menus/StartMenuIcons.h"
#include "components/icons/ProgramIcons.h"
#include "fakes/FakeIconSources.h"
#include "components/BarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "config/ConfigState.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/FakeStartupFeedback.h"
#include "fakes/ScratchDirectory.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/CachedProfile.h"
#include "platform/linux/ImmediateUnmap.h"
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
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 20;
// A launch is well under a millisecond and this machine's noise is not:
// more pairs for the launches.
constexpr int kLaunchSamples = 100;
constexpr int kBarHeight = 28;
constexpr int kRecorderGroup = 2;  // the first group of the Start menu, "&Accessories"

// The bar as the Start menu and the launcher see it.
class QuietBar : public components::BarWindow {
public:
    QuietBar(const platform::Platform&, components::Prompts&, config::ConfigState&) : QuietBar() {}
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
    QWidget& firstFrameWindow() { return strip; }
    void onStartClicked(const std::function<void()>& open) { QObject::connect(startButton, &QToolButton::clicked, open); }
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

// Menus are closed the way their users close them: Esc, handled by each
// menu itself.
void pressEscape(QWidget& menu)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&menu, &escape);
}

// The lines of a new bar's Start menu, as Qt's own menu shows them.
void buildBaselineMenu(QMenu& baseline)
{
    for (const char* group : {"&Accessories", "&Main", "&Games"}) {
        baseline.addMenu(group)->addAction("Entry");
    }
    baseline.addSeparator();
    baseline.addMenu("&StartUp")->addAction("  (Empty)       ")->setEnabled(false);
    baseline.addAction("&Help");
    baseline.addAction("&Recorder");
    baseline.addSeparator();
    baseline.addAction("&Run...");
    baseline.addSeparator();
    QMenu* shutdown = baseline.addMenu("Sh&utdown...");
    shutdown->addAction("Re&boot System");
    shutdown->addAction("Re&start Windows");
    shutdown->addAction("Sh&utdown");
    baseline.addAction("Nuvolar")->setEnabled(false);
}

void popUpBaseline(QMenu& baseline, const QuietBar& bar)
{
    baseline.popup(QPoint(bar.startButtonLeft(), bar.barTop() - baseline.sizeHint().height()));
}

// The bar itself at its place, for the launches: its hourglass, its
// reminder panel and their hold are the program's.
class RealBar : public app::Bar {
public:
    RealBar(const platform::Platform& platform, components::Prompts& prompts, config::ConfigState& state)
        : app::Bar(platform, prompts, state, "Nuvolar 1.10")
    {
        initialize();
        show();
    }
    QWidget& firstFrameWindow() { return *this; }
    void onStartClicked(const std::function<void()>& open) { QObject::connect(this, &Bar::startClicked, open); }
};

// The real Start menu, entry handler and launcher on the Linux services,
// over a bar: the stand-in or the bar itself. Its items are made right
// after the bar's first frame, as the bar makes them, or
// (`buildAfterFirstFrame` off) at its first opening; its menus leave the
// screen as the bar's do.
template <typename Window>
struct StartMenuSetup {
    explicit StartMenuSetup(bool buildAfterFirstFrame = true)
    {
        menu.menu().setImmediateHide(platform::unmapWindowsNow);
        if (buildAfterFirstFrame) menu.buildItemsAfterFirstFrame(bar.firstFrameWindow());
        fs::create_directories(files.windowsDirectory());
        fs::copy_file(NUVOLAR_RECORDER_PATH, recorder());
        fs::permissions(recorder(), fs::perms(0755));
        ::setenv("NUVOLAR_RECORD_STAMP", stamp().c_str(), 1);
        ::unsetenv("NUVOLAR_RECORD_FILE");
        state.menu.setEntry(0, 1, {"&Recorder", true, recorder().string(), "", false, false});
        // A new bar's menu holds "&Help" alone: the group is made here.
        state.menu.setGroupCaption(kRecorderGroup, "&Accessories");
        state.menu.setGroupInUse(kRecorderGroup, true);
        state.menu.setEntry(kRecorderGroup, 0, {"Recorder in a group", true, recorder().string(), "", false, false});
        bar.onStartClicked([this] { menu.open(bar.startButtonLeft()); });
    }

    fs::path recorder() const { return scratch / "nvrecorder"; }
    fs::path stamp() const { return scratch / "stamp"; }

    static platform::LinuxServices::Options options()
    {
        platform::LinuxServices::Options chosen;
        chosen.instanceName = "nuvolar-startmenu-bench";
        chosen.addDefaultPrograms = false;
        return chosen;
    }

    fakes::ScratchDirectory scratch{"nuvolar-bench-startmenu-"};
    platform::ProgramFiles files{scratch / "windows", scratch / "windows" / "nuvolar"};
    fakes::FakeHelpViewer help;
    platform::LinuxServices services{files, help, options()};
    platform::Platform platform{services.platform()};
    config::ConfigState state{files.helpFile(), services.passwordHashing()};
    fakes::ScriptedPrompts prompts;
    Window bar{platform, prompts, state};
    fakes::RecordingGate gate;
    fakes::FakeStartupFeedback feedback;
    app::BarLauncher launcher{bar, platform.launcher, platform.desktop, prompts, feedback};
    app::EntryCommands entries{state, gate, launcher};
    app::StartMenu menu{platform, state, bar, entries};
};

bool exposed(const QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

// A click on the Start button until the Start menu is shown, and the
// baseline's QMenu popped up at the same place; each closed again with Esc.
double clickToStartMenu(StartMenuSetup<QuietBar>& setup, ShownWatch& watch)
{
    return timeUntilShown(
        setup.menu.menu(), watch, [&setup] { clickButton(*setup.bar.startButton); },
        [&setup] { pressEscape(setup.menu.menu()); });
}

double clickToBaseline(QMenu& baseline, ShownWatch& watch, const QuietBar& bar)
{
    return timeUntilShown(
        baseline, watch, [&] { popUpBaseline(baseline, bar); }, [&baseline] { pressEscape(baseline); });
}

// The Start menu and the QMenu of the same lines, opened again and again
// in one process.
class StartMenuBench {
public:
    StartMenuBench()
    {
        buildBaselineMenu(baseline_);
        spinUntil([this] { return exposed(setup_.bar.strip); });
    }

    double clickToStartMenu() { return ::clickToStartMenu(setup_, startMenuWatch_); }
    double clickToQMenu() { return clickToBaseline(baseline_, baselineWatch_, setup_.bar); }

    // One opening of the Start menu and of its first group, both painted,
    // then both closed. False when a menu never showed.
    bool openMenuAndGroup()
    {
        startMenuWatch_.reset();
        setup_.menu.open(setup_.bar.startButtonLeft());
        if (!spinUntil([this] { return startMenuWatch_.shown(); })) return false;
        QKeyEvent accessories(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&setup_.menu.menu(), &accessories);
        components::ColumnMenu* group = setup_.menu.groupMenu(kRecorderGroup);
        if (!spinUntil([group] { return group->isVisible() && group->windowHandle()->isExposed(); })) return false;
        pressEscape(*group);
        pressEscape(setup_.menu.menu());
        return spinUntil([this, group] { return !group->isVisible() && !setup_.menu.menu().isVisible(); });
    }

    // The same with the QMenu of the same lines and its first group.
    bool openQMenuAndGroup()
    {
        baselineWatch_.reset();
        popUpBaseline(baseline_, setup_.bar);
        if (!spinUntil([this] { return baselineWatch_.shown(); })) return false;
        QMenu* group = baseline_.actions().front()->menu();
        baseline_.setActiveAction(baseline_.actions().front());
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&baseline_, &right);
        if (!spinUntil([group] { return group->isVisible() && group->windowHandle()->isExposed(); })) return false;
        pressEscape(*group);
        pressEscape(baseline_);
        return spinUntil([this, group] { return !group->isVisible() && !baseline_.isVisible(); });
    }

private:
    StartMenuSetup<QuietBar> setup_;
    QMenu baseline_;
    ShownWatch startMenuWatch_{setup_.menu.menu()};
    ShownWatch baselineWatch_{baseline_};
};

// Entries of the Start menu started again and again over the bar itself,
// and posix_spawn() of the same program.
class LaunchBench {
public:
    // The bar's folder was made a moment ago; a bar that has run a while
    // reads WIN.INI again only when it changed, and that takes the folder
    // being older than the file times' granularity (CachedProfile).
    LaunchBench()
    {
        spinUntil([this] { return exposed(setup_.bar); });
        const long long settled =
            monotonicNanoseconds() + (platform::CachedProfile::kSettleSeconds + 1) * 1'000'000'000LL;
        spinUntil([&] { return monotonicNanoseconds() >= settled; });
    }

    double entryToProgram()
    {
        startMenuWatch_.reset();
        setup_.menu.open(setup_.bar.startButtonLeft());
        if (!spinUntil([this] { return startMenuWatch_.shown(); })) return -1;
        setup_.menu.menu().setActiveAction(setup_.menu.desktopItem(1));
        fs::remove(setup_.stamp());
        const long long start = monotonicNanoseconds();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&setup_.menu.menu(), &enter);
        return waitForStamp(start);
    }

    // A click on an entry of the first group's submenu: two menus close.
    double groupEntryToProgram()
    {
        startMenuWatch_.reset();
        setup_.menu.open(setup_.bar.startButtonLeft());
        if (!spinUntil([this] { return startMenuWatch_.shown(); })) return -1;
        QKeyEvent accessories(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&setup_.menu.menu(), &accessories);
        components::ColumnMenu* group = setup_.menu.groupMenu(kRecorderGroup);
        if (!spinUntil([group] { return group->isVisible() && group->windowHandle()->isExposed(); })) return -1;
        const QPoint inside = group->actionGeometry(setup_.menu.entryItem(kRecorderGroup, 0)).center();
        const QPoint global = group->mapToGlobal(inside);
        QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(group, &press);
        fs::remove(setup_.stamp());
        const long long start = monotonicNanoseconds();
        QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(group, &release);
        return waitForStamp(start);
    }

    double posixSpawn()
    {
        fs::remove(setup_.stamp());
        char* argv[] = {const_cast<char*>(setup_.recorder().c_str()), nullptr};
        pid_t pid = -1;
        const long long start = monotonicNanoseconds();
        if (posix_spawn(&pid, setup_.recorder().c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
        const double took = waitForStamp(start);
        waitpid(pid, nullptr, 0);
        return took;
    }

    std::uint32_t launches() const { return setup_.launcher.launchCount(); }

private:
    double waitForStamp(long long start) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(setup_.stamp())) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        long long began = 0;
        std::ifstream(setup_.stamp()) >> began;
        return milliseconds(began - start);
    }

    StartMenuSetup<RealBar> setup_;
    ShownWatch startMenuWatch_{setup_.menu.menu()};
};

// The clicks to the Start menu and to the baseline's QMenu of `menus`,
// interleaved; false when a menu never showed.
template <typename Menus>
bool sampleClicksToMenus(benchmark::State& state, Menus& menus)
{
    std::vector<double> ours, qmenu;
    if (!sampleInterleaved(
            state, kSamples, [&] { return menus.clickToStartMenu(); }, [&] { return menus.clickToQMenu(); }, ours,
            qmenu, "a menu never showed")) {
        return false;
    }
    report(state, "startmenu_median_ms", ours, "qmenu_median_ms", qmenu);
    return true;
}

void StartClickToMenuShown(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) return;
    StartMenuBench bench;
    sampleClicksToMenus(state, bench);
}

// Launches of the bar's entries, interleaved with posix_spawn() of the same
// program.
void sampleLaunches(benchmark::State& state, double (LaunchBench::*launch)(), const char* measured)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) return;
    LaunchBench bench;
    std::vector<double> ours, direct;
    if (!sampleInterleaved(
            state, kLaunchSamples, [&] { return (bench.*launch)(); }, [&] { return bench.posixSpawn(); }, ours,
            direct, "a launch failed or its program never started")) {
        return;
    }
    report(state, measured, ours, "posix_spawn_median_ms", direct);
    state.counters["launches"] = bench.launches();
}

void EntryClickToProgramRunning(benchmark::State& state)
{
    sampleLaunches(state, &LaunchBench::entryToProgram, "entry_to_running_median_ms");
}

void GroupEntryClickToProgramRunning(benchmark::State& state)
{
    sampleLaunches(state, &LaunchBench::groupEntryToProgram, "click_to_running_median_ms");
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
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) return;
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

// The first click after start-up, in this process: the stand-in bar is
// shown and left for a moment (its first frame, whatever the bar does right
// after it), then its Start button is clicked and the time until the menu's
// window is exposed and painted is written to the result file. The menu was
// never opened before; whatever the menu does ahead of its first opening
// after the bar's first frame, as in the bar, is done.
enum class FirstMenu { StartMenu, StartMenuUnbuilt, QMenu };

constexpr const char* kFirstClickKind = "NUVOLAR_BENCH_FIRST_CLICK";
constexpr const char* kFirstClickResult = "NUVOLAR_BENCH_FIRST_CLICK_RESULT";
constexpr int kFirstClickSamples = 11;
constexpr int kSettleAfterFirstFrameMs = 200;

const char* kindName(FirstMenu kind)
{
    switch (kind) {
    case FirstMenu::StartMenu: return "startmenu";
    case FirstMenu::StartMenuUnbuilt: return "startmenu-unbuilt";
    case FirstMenu::QMenu: return "qmenu";
    }
    return "";
}

// Notes a paint of the popup; unlike ShownWatch it makes no native window.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget& widget) { widget.installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) seen = true;
        return false;
    }
};

// -1 when the menu never showed, or when `ready` says the menu is not in
// the state this sample is for.
double timeFirstClick(QuietBar& bar, QWidget& popup, const std::function<bool()>& ready)
{
    const PaintSeen painted(popup);
    if (!spinUntil([&bar] { return exposed(bar.strip); })) return -1;
    const long long settled = monotonicNanoseconds() + kSettleAfterFirstFrameMs * 1'000'000LL;
    spinUntil([&] { return monotonicNanoseconds() >= settled; });
    if (!ready()) return -1;
    const long long start = monotonicNanoseconds();
    clickButton(*bar.startButton);
    const auto shown = [&] { return popup.windowHandle() && popup.windowHandle()->isExposed() && painted.seen; };
    if (!spinUntil(shown)) return -1;
    return milliseconds(monotonicNanoseconds() - start);
}

int firstClickInThisProcess(int argc, char** argv, const std::string& kind)
{
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    QApplication::setStyle(new components::ClassicStyle);
    double took = -1;
    if (kind == kindName(FirstMenu::QMenu)) {
        QuietBar bar;
        QMenu baseline;
        buildBaselineMenu(baseline);
        QObject::connect(bar.startButton, &QToolButton::clicked, [&] { popUpBaseline(baseline, bar); });
        took = timeFirstClick(bar, baseline, [] { return true; });
    } else {
        const bool buildAfterFirstFrame = kind != kindName(FirstMenu::StartMenuUnbuilt);
        StartMenuSetup<QuietBar> setup(buildAfterFirstFrame);
        took = timeFirstClick(setup.bar, setup.menu.menu(),
                              [&] { return setup.menu.itemsBuilt() == buildAfterFirstFrame; });
    }
    const char* resultFile = std::getenv(kFirstClickResult);
    if (resultFile == nullptr) return 2;
    std::ofstream(resultFile) << took << '\n';
    return took < 0 ? 1 : 0;
}

// One first click in a new process of this program; -1 when it failed.
double firstClickInNewProcess(FirstMenu kind, const fs::path& resultFile)
{
    fs::remove(resultFile);
    ::setenv(kFirstClickKind, kindName(kind), 1);
    ::setenv(kFirstClickResult, resultFile.c_str(), 1);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    ::unsetenv(kFirstClickKind);
    ::unsetenv(kFirstClickResult);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double took = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) std::ifstream(resultFile) >> took;
    return took;
}

// The first click after start-up, each sample in a new process: our Start
// menu and the QMenu of the same lines in turn (`first_click_median_ms`,
// `qmenu_first_click_median_ms`, `ratio`), and the Start menu clicked before
// anything built its items (`unbuilt_first_click_median_ms`,
// `unbuilt_ratio`).
void FirstStartClickToMenuShown(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("needs an X display: run bench/startmenu_bench.sh");
        return;
    }
    const fakes::ScratchDirectory scratch("nuvolar-bench-firstclick-");
    std::vector<double> ours, qmenu, unbuilt;
    for (auto _ : state) {
        for (int i = 0; i < kFirstClickSamples; ++i) {
            const double a = firstClickInNewProcess(FirstMenu::StartMenu, scratch / "result");
            const double b = firstClickInNewProcess(FirstMenu::QMenu, scratch / "result");
            const double c = firstClickInNewProcess(FirstMenu::StartMenuUnbuilt, scratch / "result");
            if (a < 0 || b < 0 || c < 0) {
                state.SkipWithError("a first click never showed its menu");
                return;
            }
            ours.push_back(a);
            qmenu.push_back(b);
            unbuilt.push_back(c);
        }
    }
    report(state, "first_click_median_ms", ours, "qmenu_first_click_median_ms", qmenu);
    state.counters["unbuilt_first_click_median_ms"] = median(unbuilt);
    state.counters["unbuilt_ratio"] = median(unbuilt) / median(qmenu);
}

// The Start menu with its programs' icons: a new bar's menu with a few
// Desktop entries of programs added, every entry's icon from the Adwaita
// theme (through the icons the bar uses, looked up once), the groups'
// folders; against a QMenu of the same lines with the same icons.
class IconMenuBench {
public:
    IconMenuBench()
    {
        sources_.theme.name = "Adwaita";
        const std::pair<const char*, const char*> programs[] = {
            {"gnome-calculator", "accessories-calculator"}, {"gedit", "accessories-text-editor"},
            {"gnome-terminal", "utilities-terminal"},     {"nautilus", "system-file-manager"},
            {"nvrecorder", "applications-system"}};
        for (const auto& [program, icon] : programs) {
            platform::InstalledApplication application;
            application.id = std::string(program) + ".desktop";
            application.program = program;
            application.icon = icon;
            sources_.applications.installed.push_back(application);
        }
        sources_.programs.programs = {{"CALC.EXE", "gnome-calculator"}, {"NOTEPAD.EXE", "gedit"},
                                      {"WRITE.EXE", "gedit"}, {"COMMAND.COM", "gnome-terminal"},
                                      {"WINFILE.EXE", "nautilus"}, {setup_.recorder().string(), "nvrecorder"}};
        for (const auto& [slot, description, command] : {std::tuple{2, "Calculator", "CALC.EXE"},
                                                         std::tuple{3, "Terminal", "COMMAND.COM"},
                                                         std::tuple{4, "Files", "WINFILE.EXE"}}) {
            setup_.state.menu.setEntry(0, slot, {description, true, command, "", false, false});
        }
        icons_.load();
        menuIcons_ = std::make_unique<app::StartMenuIcons>(setup_.menu, setup_.state, icons_);
        mirror(baseline_, setup_.menu.menu());
        spinUntil([this] { return exposed(setup_.bar.strip); });
    }

    double clickToStartMenu() { return ::clickToStartMenu(setup_, startMenuWatch_); }
    double clickToQMenu() { return clickToBaseline(baseline_, baselineWatch_, setup_.bar); }

    int iconsShown() const
    {
        int count = 0;
        for (const QAction* item : setup_.menu.menu().shownItems()) count += item->icon().isNull() ? 0 : 1;
        return count;
    }

private:
    // The lines of `menu` as a QMenu: the same captions, states and icons.
    static void mirror(QMenu& into, components::ColumnMenu& menu)
    {
        for (QAction* item : menu.shownItems()) {
            if (item->isSeparator() || item->text() == QLatin1String("-")) {
                into.addSeparator();
            } else if (components::ColumnMenu* submenu = menu.submenu(item)) {
                mirror(*into.addMenu(item->icon(), item->text()), *submenu);
            } else {
                into.addAction(item->icon(), item->text())->setEnabled(item->isEnabled());
            }
        }
    }

    StartMenuSetup<QuietBar> setup_;
    fakes::FakeIconSources sources_;
    components::ProgramIcons icons_{{sources_.applications, sources_.theme, sources_.programs}};
    std::unique_ptr<app::StartMenuIcons> menuIcons_;
    QMenu baseline_;
    ShownWatch startMenuWatch_{setup_.menu.menu()};
    ShownWatch baselineWatch_{baseline_};
};

void StartClickToMenuWithIconsShown(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/startmenu_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); })) return;
    IconMenuBench bench;
    if (sampleClicksToMenus(state, bench)) state.counters["icons_shown"] = bench.iconsShown();
}

BENCHMARK(StartClickToMenuShown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartClickToMenuWithIconsShown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstStartClickToMenuShown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryClickToProgramRunning)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupEntryClickToProgramRunning)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartMenuOpenedManyTimes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A process started for one first click measures it and ends; otherwise
// the benchmarks run.
int main(int argc, char** argv)
{
    if (const char* kind = std::getenv(kFirstClickKind)) return firstClickInThisProcess(argc, argv, kind);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
