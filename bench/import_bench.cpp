// The import dialog on a real X display with 2,000 installed applications,
// or as many as NUVOLAR_IMPORT_BENCH_APPLICATIONS says (run
// bench/import_bench.sh for a private Xvfb, at 2,000 and 20,000, or set
// DISPLAY): the desktop entries and their icons (a private icon theme) are
// made in a private data folder, and the dialog takes its groups from the
// real program-groups service over the index of the applications.
//
// - Opening, the index complete: making the dialog and showing it until its
//   window is exposed and its item list painted, 20 samples
//   (`import_median_ms`), each dialog new. Baseline: a plain QDialog with
//   the same widgets in the same places, its lists filled with the same
//   lines, made and shown the same way (`plain_median_ms`), interleaved in
//   the same run; `ratio`. `empty_openings` counts the openings whose item
//   list was empty when it was first painted.
// - Filled: from the same start until the groups are all listed and the
//   item list painted with the first group's items (`filled_median_ms`).
// - The first opening of the process, made together with an index that has
//   no cache (`first_open_ms`, `first_items_shown`: the items it showed
//   then, `first_filled_ms`), and a first opening with a new index that
//   reads its cache (`cached_first_open_ms`, `cached_first_items_shown`),
//   against the plain dialog's first (`plain_first_open_ms`).
#include "DisplayBench.h"
#include "GeneratedEntries.h"
#include "components/look/ClassicStyle.h"
#include "dialogs/import/ImportDialog.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/DesktopProgramGroups.h"
#include "platform/linux/applications/ApplicationIndex.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;
namespace fs = std::filesystem;

constexpr int kSamples = 20;
constexpr int kApplications = 2000;

int applicationCount() { return bench::entryCount("NUVOLAR_IMPORT_BENCH_APPLICATIONS", kApplications); }

// The import dialog's widgets, without anything behind them.
struct PlainDialog {
    PlainDialog(const QStringList& groupLines, const QStringList& itemLines)
    {
        dialog.setFixedSize(577, 354);
        for (auto [text, x] : {std::pair{"Groups:", 24}, {"Items:", 208}, {"Imported Groups:", 420}}) {
            (new QLabel(text, &dialog))->move(x, 22);
        }
        auto* groups = new QListWidget(&dialog);
        groups->setGeometry(24, 38, 177, 147);
        groups->addItems(groupLines);
        groups->setCurrentRow(0);
        items = new QListWidget(&dialog);
        items->setGeometry(208, 38, 183, 147);
        items->addItems(itemLines);
        items->setCurrentRow(0);
        (new QListWidget(&dialog))->setGeometry(420, 38, 141, 147);
        auto* icon = new QLabel(&dialog);
        icon->setGeometry(22, 217, 32, 32);
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        icon->setPixmap(QPixmap::fromImage(picture));
        for (int y : {224, 264, 312}) (new QLineEdit(itemLines.value(0), &dialog))->setGeometry(64, y, 327, 20);
        for (auto [text, y] : {std::pair{"Command Line:", 250}, {"Working Directory:", 295}}) {
            (new QLabel(text, &dialog))->move(64, y);
        }
        const std::array<std::pair<const char*, QRect>, 5> buttons{{{"&Add This Group >>", {416, 208, 145, 25}},
                                                                    {"<< &Remove This Group", {416, 238, 145, 25}},
                                                                    {"&OK", {416, 278, 70, 25}},
                                                                    {"Cancel", {491, 278, 70, 25}},
                                                                    {"&Help", {416, 320, 145, 25}}}};
        for (const auto& [text, place] : buttons) (new QPushButton(text, &dialog))->setGeometry(place);
    }

    QDialog dialog;
    QListWidget* items;
};

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

struct Opening {
    double shown = -1;
    double filled = -1;
    int itemsShown = 0;  // when first painted
};

class ImportBench {
public:
    explicit ImportBench(const bench::GeneratedEntries& entries) : entries_(entries) {}

    // A new index, which reads the cache when there is one.
    void renewIndex()
    {
        groups_.reset();
        index_ = std::make_unique<platform::ApplicationIndex>(entries_.settings());
        groups_ = std::make_unique<platform::DesktopProgramGroups>(*index_);
    }
    void completeIndex() { index_->completeSnapshot(); }

    Opening importOpening()
    {
        const long long start = monotonicNanoseconds();
        dialogs::ImportDialog dialog({*groups_, prompts_, fake_.desktop, fake_.help, "nuvolar.hlp"});
        auto* items = dialog.findChild<QListWidget*>("itemList");
        ShownWatch watch(dialog, items->viewport());
        PaintCount paints(*items->viewport());
        int paintsWhenRead = -1;
        QObject::connect(&dialog, &dialogs::ImportDialog::readingFinished, [&] { paintsWhenRead = paints.paints(); });
        Opening opening;
        opening.shown = showUntilPainted(dialog, watch, start);
        opening.itemsShown = items->count();
        waitForReading(dialog);
        if (!dialog.isReading() && spinUntil([&] { return paints.paints() > paintsWhenRead; }) && items->count() > 0) {
            opening.filled = milliseconds(monotonicNanoseconds() - start);
        }
        if (groupLines_.isEmpty()) remember(dialog, *items);
        dialog.done(QDialog::Rejected);
        return opening;
    }

    double plainOpening()
    {
        const long long start = monotonicNanoseconds();
        PlainDialog plain(groupLines_, itemLines_);
        ShownWatch watch(plain.dialog, plain.items->viewport());
        return showUntilPainted(plain.dialog, watch, start);
    }

private:
    void remember(const QDialog& dialog, const QListWidget& items)
    {
        const auto* groups = dialog.findChild<QListWidget*>("groupList");
        for (int row = 0; row < groups->count(); ++row) groupLines_ << groups->item(row)->text();
        for (int row = 0; row < items.count(); ++row) itemLines_ << items.item(row)->text();
    }

    // A reading is given two minutes, which it never needs.
    static void waitForReading(dialogs::ImportDialog& dialog)
    {
        QEventLoop loop;
        QObject::connect(&dialog, &dialogs::ImportDialog::readingFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
        if (dialog.isReading()) loop.exec();
    }

    static double showUntilPainted(QWidget& window, ShownWatch& watch, long long start)
    {
        watch.reset();
        window.show();
        if (!spinUntil([&] { return watch.shown(); })) return -1;
        return milliseconds(monotonicNanoseconds() - start);
    }

    const bench::GeneratedEntries& entries_;
    std::unique_ptr<platform::ApplicationIndex> index_;
    std::unique_ptr<platform::DesktopProgramGroups> groups_;
    fakes::ScriptedPrompts prompts_;
    fakes::FakePlatform fake_;
    QStringList groupLines_;
    QStringList itemLines_;
};

void ImportDialogOpening(benchmark::State& state)
{
    static const bench::GeneratedEntries entries(applicationCount(), applicationCount());
    if (!haveDisplay(state, "bench/import_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); }))
        return;
    entries.removeCache();
    ImportBench bench(entries);
    bench.renewIndex();
    const Opening first = bench.importOpening();
    const double plainFirst = bench.plainOpening();
    bench.completeIndex();
    bench.renewIndex();
    const Opening cachedFirst = bench.importOpening();
    bench.completeIndex();
    std::vector<double> ours, filled, plain;
    int empty = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const Opening a = bench.importOpening();
            const double b = bench.plainOpening();
            if (first.filled < 0 || plainFirst < 0 || a.shown < 0 || a.filled < 0 || b < 0) {
                state.SkipWithError("a dialog never showed, or showed no items");
                return;
            }
            if (a.itemsShown == 0) ++empty;
            ours.push_back(a.shown);
            filled.push_back(a.filled);
            plain.push_back(b);
        }
    }
    report(state, "import_median_ms", ours, "plain_median_ms", plain);
    state.counters["empty_openings"] = empty;
    state.counters["filled_median_ms"] = median(filled);
    state.counters["first_open_ms"] = first.shown;
    state.counters["first_items_shown"] = first.itemsShown;
    state.counters["first_filled_ms"] = first.filled;
    state.counters["cached_first_open_ms"] = cachedFirst.shown;
    state.counters["cached_first_items_shown"] = cachedFirst.itemsShown;
    state.counters["plain_first_open_ms"] = plainFirst;
    state.counters["applications"] = applicationCount();
}

BENCHMARK(ImportDialogOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
