// The Run dialog's first opening with 20,000 installed applications
// (NUVOLAR_RUN_BENCH_APPLICATIONS says how many), on an X display (run
// bench/run_open_bench.sh for a private Xvfb of 1024 x 768). Each sample is
// a new process of this program in which the index starts at the moment
// the Run command opens the dialog: the worst case, a user who opens it as
// the index begins to read.
//
// - `cached_*`: the index's cache file is there (a later start);
//   `cold_*`: it is not, and the entries themselves are read;
//   `ready_*`: the index had read its cache before the command, as it has
//   when the bar came up a moment before.
//   `*_shown_ms`: from the command until the dialog is exposed and painted;
//   `*_filled_ms`: until all the applications are offered to its search;
//   `*_match_ms`: until, the name of the last application typed after
//   that, it is the first row of the match list.
// - `rofi_*`: `rofi -show drun` over the same entries, a new process each
//   time, from exec until its window is mapped (`rofi_mapped_ms`) and until
//   its last paint before 500 ms without one (`rofi_painted_ms`), watched by
//   paint_watch; left out when rofi is not installed.
//
// Medians of 9 samples of each, interleaved; `cold_ratio`, `cached_ratio`
// and `ready_ratio` are the filled times against rofi's painted time.
#include "DisplayBench.h"
#include "GeneratedEntries.h"
#include "components/EntryLauncher.h"
#include "components/look/ClassicStyle.h"
#include "config/ConfigState.h"
#include "dialogs/run/DesktopEntryCandidates.h"
#include "dialogs/run/MatchList.h"
#include "dialogs/run/RunCommands.h"
#include "dialogs/run/RunDialog.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/RecordingGate.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/applications/ApplicationIndex.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;
namespace fs = std::filesystem;

constexpr int kSamples = 9;
constexpr int kApplications = 20000;
constexpr int kBarTop = 741;
constexpr const char* kSampleKind = "NUVOLAR_RUN_BENCH_SAMPLE";
constexpr const char* kSampleResult = "NUVOLAR_RUN_BENCH_RESULT";
constexpr const char* kEntriesRoot = "NUVOLAR_RUN_BENCH_ROOT";

int applicationCount() { return bench::entryCount("NUVOLAR_RUN_BENCH_APPLICATIONS", kApplications); }

class QuietLauncher : public components::EntryLauncher {
public:
    void launch(const std::string&, const std::string&, bool, bool) override {}
};

// The installed applications' candidates, counted as they are offered.
class CountedCandidates : public dialogs::RunCandidateSource {
public:
    explicit CountedCandidates(dialogs::RunCandidateSource& source) : source_(source) {}
    std::vector<dialogs::RunCandidate> candidates() override
    {
        std::vector<dialogs::RunCandidate> offered = source_.candidates();
        count_ = offered.size();
        return offered;
    }
    void start(const dialogs::RunCandidate& candidate) override { source_.start(candidate); }
    void watchChanges(std::function<void()> changed) override { source_.watchChanges(std::move(changed)); }
    std::size_t count() const { return count_; }

private:
    dialogs::RunCandidateSource& source_;
    std::size_t count_ = 0;
};

struct Opening {
    double shown = -1;
    double filled = -1;
    double match = -1;
};

void typeInto(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.isLetter() ? c.toUpper().unicode() : c.unicode(), {}, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, c.isLetter() ? c.toUpper().unicode() : c.unicode(), {}, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The dialog as the user meets it: shown, all offered, the last one found.
Opening watchOpening(QDialog& form, const CountedCandidates& counted, long long start)
{
    Opening opening;
    auto& dialog = dynamic_cast<dialogs::RunDialog&>(form);
    ShownWatch watch(dialog);
    const auto since = [start] { return milliseconds(monotonicNanoseconds() - start); };
    if (spinUntil([&] { return watch.shown(); })) opening.shown = since();
    if (spinUntil([&] { return counted.count() == static_cast<std::size_t>(applicationCount()); })) {
        opening.filled = since();
    }
    const QString last = QString::fromStdString(GeneratedEntries::name(applicationCount() - 1));
    auto* field = dialog.findChild<QComboBox*>();
    typeInto(field, last.left(last.indexOf(',')));
    auto* matches = dialog.findChild<dialogs::MatchList*>();
    if (spinUntil([&] {
            return matches->isVisible() && matches->count() > 0 && matches->item(0)->text().startsWith(last);
        })) {
        opening.match = since();
    }
    return opening;
}

int sampleInThisProcess(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    QApplication::setStyle(new components::ClassicStyle);
    const fs::path root = std::getenv(kEntriesRoot);
    const platform::ProgramFiles files(root / "windows", root / "windows" / "nuvolar", {}, root / "cache");
    platform::ApplicationIndex::Settings settings;
    settings.folders = {(root / "home" / "applications").string(), (root / "applications").string()};
    if (const char* path = std::getenv("PATH")) settings.searchPath = path;
    settings.files = &files;

    fakes::FakePlatform fake;
    fakes::ScriptedPrompts prompts;
    fakes::RecordingGate gate;
    QuietLauncher launcher;
    platform::SodiumPasswordHashing hashing;
    config::ConfigState state{"nuvolar.hlp", hashing};
    dialogs::RunCommands commands(fake.platform, prompts, gate, launcher, state);
    platform::ApplicationIndex index(settings);
    dialogs::DesktopEntryCandidates installed(index, launcher);
    CountedCandidates counted(installed);
    commands.addCandidateSource(counted);
    Opening opening;
    long long start = 0;
    prompts.formScripts.push_back([&](QDialog& form) {
        opening = watchOpening(form, counted, start);
        return static_cast<int>(QDialog::Rejected);
    });
    // "ready": the index had read its cache before, as it has when the bar
    // came up a moment ago.
    if (std::string(std::getenv(kSampleKind)) == "ready") index.completeSnapshot();
    start = monotonicNanoseconds();
    index.start();
    commands.openRunDialog(kBarTop);
    std::ofstream(std::getenv(kSampleResult)) << opening.shown << ' ' << opening.filled << ' ' << opening.match << '\n';
    return opening.match < 0 ? 1 : 0;
}

// Runs `argv` with stdout to `output`; true when it ended with 0.
bool runProgram(std::vector<std::string> arguments, const fs::path& output)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Opening openingInNewProcess(const char* kind, const GeneratedEntries& entries)
{
    const fs::path result = entries.root() / "result";
    ::setenv(kSampleKind, kind, 1);
    ::setenv(kSampleResult, result.c_str(), 1);
    ::setenv(kEntriesRoot, entries.root().c_str(), 1);
    const bool ran = runProgram({"/proc/self/exe"}, entries.root() / "sample.out");
    ::unsetenv(kSampleKind);
    Opening opening;
    if (ran) std::ifstream(result) >> opening.shown >> opening.filled >> opening.match;
    return opening;
}

bool rofiInstalled() { return runProgram({"sh", "-c", "command -v rofi"}, "/dev/null"); }

// paint_watch's figures for one start of rofi over the entries, with a home
// of its own so that no configuration or cache of the user's counts.
std::map<std::string, double> rofiStart(const GeneratedEntries& entries)
{
    const fs::path home = entries.root() / "rofi-home";
    fs::create_directories(home);
    const std::string saved = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    const fs::path output = entries.root() / "rofi.out";
    const bool ran = runProgram(
        {NUVOLAR_PAINT_WATCH_PATH, std::getenv("DISPLAY"), "0", "0", "500", "0", "--", "rofi", "-show", "drun"},
        output);
    ::setenv("HOME", saved.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    std::map<std::string, double> figures;
    std::ifstream in(output);
    for (std::string pair; ran && in >> pair;) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) figures[pair.substr(0, equals)] = std::atof(pair.c_str() + equals + 1);
    }
    return figures;
}

// One figure of every sample: its name among the counters, and its values.
using Series = std::map<std::string, std::vector<double>>;

void addOpening(Series& series, const std::string& kind, const Opening& opening)
{
    series[kind + "_shown_ms"].push_back(opening.shown);
    series[kind + "_filled_ms"].push_back(opening.filled);
    series[kind + "_match_ms"].push_back(opening.match);
}

void RunDialogFirstOpening(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("needs an X display: run bench/run_open_bench.sh");
        return;
    }
    const GeneratedEntries entries(applicationCount());
    const bool withRofi = rofiInstalled();
    Series series;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            entries.removeCache();
            for (const char* kind : {"cold", "cached", "ready"}) {
                const Opening opening = openingInNewProcess(kind, entries);
                if (opening.match < 0) {
                    state.SkipWithError("a Run dialog never showed the application typed");
                    return;
                }
                addOpening(series, kind, opening);
            }
            const std::map<std::string, double> rofi = withRofi ? rofiStart(entries) : std::map<std::string, double>();
            for (const char* figure : {"mapped_ms", "painted_ms"}) {
                if (rofi.contains(figure)) series[std::string("rofi_") + figure].push_back(rofi.at(figure));
            }
        }
    }
    state.counters["applications"] = applicationCount();
    for (const auto& [name, values] : series) state.counters[name] = median(values);
    if (series.contains("rofi_painted_ms")) {
        for (const char* kind : {"cold", "cached", "ready"}) {
            state.counters[std::string(kind) + "_ratio"] =
                median(series[std::string(kind) + "_filled_ms"]) / median(series["rofi_painted_ms"]);
        }
    }
}

BENCHMARK(RunDialogFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A process started for one sample measures it and ends; otherwise the
// benchmark runs.
int main(int argc, char** argv)
{
    if (std::getenv(kSampleKind) != nullptr) return sampleInThisProcess(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
