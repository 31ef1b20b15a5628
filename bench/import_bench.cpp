// The import dialog on a real X display with 300 installed applications,
// or as many as NUVOLAR_IMPORT_BENCH_APPLICATIONS says (run
// bench/import_bench.sh for a private Xvfb, or set DISPLAY): the desktop
// entries and their icons (a private icon theme) are made in a private data
// directory before GLib first looks, and the dialog reads them through the
// real program-groups service, on its worker thread.
//
// - Opening: making the dialog (the reading started) and showing it until
//   its window is exposed and its item list painted, 20 samples
//   (`import_median_ms`), each dialog new. Baseline: a plain QDialog with
//   the same widgets in the same places, its lists filled with the same
//   lines, made and shown the same way (`plain_median_ms`), interleaved in
//   the same run.
// - Filled: from the same start until the reading is done, the groups are
//   listed, the first group's items shown with the first one's icon, and
//   the item list painted with them (`filled_median_ms`).
// - The first opening of the process, when GIO reads the entries for the
//   first time (`first_open_ms`, `first_filled_ms`), against the plain
//   dialog's first (`plain_first_open_ms`).
#include "DisplayBench.h"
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
constexpr int kApplications = 300;

int applicationCount()
{
    const char* count = std::getenv("NUVOLAR_IMPORT_BENCH_APPLICATIONS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : kApplications;
}
constexpr std::array<const char*, 11> kCategories{"Utility",  "Development", "Education", "Game",
                                                  "Graphics", "Network",     "Office",    "AudioVideo",
                                                  "System",   "Settings",    "Science"};

// The desktop entries, spread over the groups, each with an icon of its own.
class InstalledApplications {
public:
    InstalledApplications()
    {
        root_ = fs::temp_directory_path() / ("nuvolar-import-bench-" + std::to_string(::getpid()));
        const fs::path icons = root_ / "icons" / "hicolor" / "32x32" / "apps";
        fs::create_directories(root_ / "applications");
        fs::create_directories(icons);
        std::ofstream(root_ / "icons" / "hicolor" / "index.theme")
            << "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n";
        for (int i = 0, count = applicationCount(); i < count; ++i) {
            const std::string name = "nuvolar-bench-" + std::to_string(i);
            std::ofstream(root_ / "applications" / (name + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=Application " << i << ", bench\nExec=true --app " << i
                << " %U\nIcon=" << name << "\nCategories=" << kCategories[i % kCategories.size()] << ";\n";
            QImage icon(32, 32, QImage::Format_RGB32);
            icon.fill(QColor::fromHsv(i % 360, 200, 200));
            icon.save(QString::fromStdString((icons / (name + ".png")).string()));
        }
        ::setenv("XDG_DATA_DIRS", root_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "home").c_str(), 1);
    }
    ~InstalledApplications()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    fs::path root_;
};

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
};

class ImportBench {
public:
    Opening importOpening()
    {
        const long long start = monotonicNanoseconds();
        dialogs::ImportDialog dialog({groups_, prompts_, fake_.desktop, fake_.help, "nuvolar.hlp"});
        auto* items = dialog.findChild<QListWidget*>("itemList");
        ShownWatch watch(dialog, items->viewport());
        PaintCount paints(*items->viewport());
        int paintsWhenRead = -1;
        QObject::connect(&dialog, &dialogs::ImportDialog::readingFinished, [&] { paintsWhenRead = paints.paints(); });
        Opening opening;
        opening.shown = showUntilPainted(dialog, watch, start);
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

    // A reading of 20,000 entries takes seconds; it is given two minutes.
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

    platform::ApplicationIndex index_{platform::ApplicationIndex::Settings{}};
    platform::DesktopProgramGroups groups_{index_};
    fakes::ScriptedPrompts prompts_;
    fakes::FakePlatform fake_;
    QStringList groupLines_;
    QStringList itemLines_;
};

void ImportDialogOpening(benchmark::State& state)
{
    static InstalledApplications applications;
    if (!haveDisplay(state, "bench/import_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); }))
        return;
    ImportBench bench;
    const Opening first = bench.importOpening();
    const double plainFirst = bench.plainOpening();
    std::vector<double> ours, filled, plain;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const Opening a = bench.importOpening();
            const double b = bench.plainOpening();
            if (first.filled < 0 || plainFirst < 0 || a.shown < 0 || a.filled < 0 || b < 0) {
                state.SkipWithError("a dialog never showed, or showed no items");
                return;
            }
            ours.push_back(a.shown);
            filled.push_back(a.filled);
            plain.push_back(b);
        }
    }
    report(state, "import_median_ms", ours, "plain_median_ms", plain);
    state.counters["filled_median_ms"] = median(filled);
    state.counters["first_open_ms"] = first.shown;
    state.counters["first_filled_ms"] = first.filled;
    state.counters["plain_first_open_ms"] = plainFirst;
    state.counters["applications"] = applicationCount();
}

BENCHMARK(ImportDialogOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
