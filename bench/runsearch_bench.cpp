// The Run dialog's search with 2,000 candidates, per keystroke, against a
// plain case-insensitive substring filter over the same candidates measured
// in the same run, interleaved keystroke by keystroke:
//
// - KeystrokeToListPainted (on an X display: bench/runsearch_bench.sh):
//   from a key press sent to the dialog's field until the match list has
//   repainted, against a line edit whose textEdited refills a plain list
//   window by the substring filter (search_median_ms, plain_median_ms,
//   ratio).
// - RankingPerKeystroke (no display): the ranking engine's find() alone
//   against the substring filter alone (ranking_median_us,
//   substring_median_us, ratio).
//
// The queries are typed letter by letter; each starts in an empty field.
#include "DisplayBench.h"
#include "dialogs/run/MatchList.h"
#include "dialogs/run/RunDialog.h"
#include "dialogs/run/RunSearch.h"
#include "fakes/FakeHelpViewer.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;

constexpr std::size_t kCandidates = 2000;  // the dialog's bench; the ranking's runs at 2,000 and 20,000
constexpr std::size_t kShown = dialogs::MatchList::kShownRows;
const char* const kQueries[] = {"photo edi", "lw", "terminal", "qmv", "sound rec", "office", "zzq", "mail"};

// Names like those of a desktop's applications, menu entries and commands.
std::vector<dialogs::SearchCandidate> makeCandidates(std::size_t count = kCandidates)
{
    const char* const first[] = {"Quick", "Libre", "Gnome", "Open", "Simple", "Deep", "Light", "Media", "Kde", "Xfce"};
    const char* const second[] = {"Photo", "Office", "Sound", "Mail", "Video", "Text", "Disk", "Web", "Map", "Chess"};
    const char* const third[] = {"Editor",  "Writer",  "Viewer", "Recorder", "Terminal",
                                 "Manager", "Browser", "Player", "Monitor",  "Client"};
    std::vector<dialogs::SearchCandidate> candidates;
    for (std::size_t i = 0; candidates.size() < count; ++i) {
        const std::string a = first[i % 10], b = second[(i / 10) % 10], c = third[(i / 100) % 10];
        const std::string name = a + b + " " + c + (i >= 1000 ? " " + std::to_string(i) : "");
        std::string command = a + "-" + b + "-" + c;
        for (char& ch : command) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        candidates.push_back({name, b + " " + c, b + ";" + c + ";Tool;", command + " %U", static_cast<double>(i % 7)});
    }
    return candidates;
}

std::string lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The baseline: every candidate whose name or command holds the query,
// ignoring ASCII case (texts lowered once beforehand), the first `limit` of
// them kept. It looks at all candidates, as a list that says how many match
// must; it ranks nothing.
struct SubstringFilter {
    explicit SubstringFilter(const std::vector<dialogs::SearchCandidate>& candidates)
    {
        for (const auto& candidate : candidates)
            texts.push_back(lower(candidate.name) + '\n' + lower(candidate.command));
    }
    std::vector<std::size_t> find(const std::string& query, std::size_t limit) const
    {
        const std::string wanted = lower(query);
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find(wanted) != std::string::npos) found.push_back(i);
        }
        if (found.size() > limit) found.resize(limit);
        return found;
    }
    std::vector<std::string> texts;
};

void RankingPerKeystroke(benchmark::State& state)
{
    const auto candidates = makeCandidates(static_cast<std::size_t>(state.range(0)));
    const SubstringFilter plain(candidates);
    std::vector<double> ours, theirs, prepared;
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            const long long made = monotonicNanoseconds();
            dialogs::RunSearch search(candidates);
            prepared.push_back(milliseconds(monotonicNanoseconds() - made));
            for (const std::string query : kQueries) {
                for (std::size_t length = 1; length <= query.size(); ++length) {
                    const std::string typed = query.substr(0, length);
                    long long start = monotonicNanoseconds();
                    benchmark::DoNotOptimize(search.find(typed, kShown));
                    ours.push_back(static_cast<double>(monotonicNanoseconds() - start) / 1e3);
                    start = monotonicNanoseconds();
                    benchmark::DoNotOptimize(plain.find(typed, kShown));
                    theirs.push_back(static_cast<double>(monotonicNanoseconds() - start) / 1e3);
                }
            }
        }
    }
    report(state, "ranking_median_us", ours, "substring_median_us", theirs);
    // The first letter of a query looks at every candidate: the slowest keystroke.
    state.counters["ranking_max_us"] = *std::max_element(ours.begin(), ours.end());
    // Folding and packing every candidate's texts, once per dialog.
    state.counters["prepare_median_ms"] = median(prepared);
}

// Notes every repaint of a list's rows.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QListWidget& list) { list.viewport()->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// A key press and release sent to the focused field, as the window system
// delivers them, and the time until `watch` saw the list repainted.
double typeKey(QWidget& field, QChar letter, PaintWatch& watch)
{
    watch.painted = false;
    const long long start = monotonicNanoseconds();
    const int key = letter.toUpper().unicode();  // Qt's key codes are the capitals' and the blank's
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(&field, &release);
    spinUntil([&] { return watch.painted; });
    return milliseconds(monotonicNanoseconds() - start);
}

// The query's letters that leave a shown list to repaint.
bool listsSomething(const std::string& query) { return query != "zzq" && query != "qmv"; }

void KeystrokeToListPainted(benchmark::State& state)
{
    if (!haveDisplay(state, "bench/runsearch_bench.sh")) return;
    const auto candidates = makeCandidates();
    const SubstringFilter plain(candidates);

    fakes::ScriptedPrompts prompts;
    fakes::FakeHelpViewer help;
    dialogs::RunDialog dialog(prompts, help, "/opt/nuvolar/nuvolar.hlp");
    dialog.offerMatches(candidates);
    dialog.move(0, 200);
    dialog.show();
    auto* field = dialog.findChild<QComboBox*>("commandBox");
    auto* list = dialog.findChild<dialogs::MatchList*>("matchList");
    PaintWatch ourPaints(*list);

    QWidget baseline;
    auto* line = new QLineEdit(&baseline);
    baseline.setGeometry(400, 200, 220, 40);
    QListWidget plainList;
    plainList.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    plainList.setGeometry(400, 240, 220, 140);
    QObject::connect(line, &QLineEdit::textEdited, &plainList, [&](const QString& text) {
        plainList.clear();
        for (std::size_t index : plain.find(text.toStdString(), kShown)) {
            plainList.addItem(QString::fromStdString(candidates[index].name));
        }
        plainList.show();
    });
    baseline.show();
    PaintWatch plainPaints(plainList);
    spinUntil([&] { return dialog.windowHandle()->isExposed() && baseline.windowHandle()->isExposed(); });

    std::vector<double> ours, theirs;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            for (const std::string query : kQueries) {
                if (!listsSomething(query)) continue;
                field->lineEdit()->clear();
                line->clear();
                for (const char letter : query) {
                    ours.push_back(typeKey(*field, QChar(letter), ourPaints));
                    theirs.push_back(typeKey(*line, QChar(letter), plainPaints));
                }
            }
        }
    }
    report(state, "search_median_ms", ours, "plain_median_ms", theirs);
}

}  // namespace

BENCHMARK(RankingPerKeystroke)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeToListPainted)->Iterations(1)->Unit(benchmark::kMillisecond);
