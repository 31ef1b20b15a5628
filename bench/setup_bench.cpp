// The setup dialog on a real X display (run bench/setup_bench.sh for a
// private Xvfb, or set DISPLAY):
//
// - First opening: making the dialog and showing it until its window is
//   exposed and its entry list painted, once per process, as the bar's first
//   "Se&tup..." does (`first_open_ms`). Baseline: the same for a plain
//   QDialog with the same widgets in the same places and no behaviour
//   (`plain_first_open_ms`), made after it, or before it with PLAIN_FIRST=1.
// - Opening: showing the kept dialog until painted, 20 samples interleaved
//   with showing the plain dialog (`setup_median_ms`, `plain_median_ms`).
// - Group change: a click on another group of 30 entries until the entry
//   list is painted (the new group shown as a view of the model),
//   against refilling the plain dialog's list with 30 lines and its fields
//   with the first.
#include "DisplayBench.h"
#include "components/controls/ExtentListView.h"
#include "components/look/ClassicStyle.h"
#include "config/ConfigState.h"
#include "dialogs/setup/SetupDialog.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nuvolar;
using namespace nuvolar::bench;

constexpr int kSamples = 20;
constexpr int kEntries = 30;

// The setup dialog's widgets, without anything behind them.
struct PlainDialog {
    PlainDialog()
    {
        dialog.setFixedSize(530, 387);
        auto* pages = new QTabWidget(&dialog);
        pages->setGeometry(4, 4, 432, 379);
        auto* page = new QWidget;
        pages->addTab(page, "&Setup");
        auto* options = new QWidget;
        pages->addTab(options, "O&ptions");
        auto* optionsGroup = new QGroupBox(options);
        optionsGroup->setGeometry(6, 6, 412, 336);
        for (int box = 0; box < 16; ++box) {
            (new QCheckBox(QString("Option %1").arg(box), optionsGroup))
                ->setGeometry(box < 8 ? 18 : 218, 16 + 22 * (box % 8), 180, 20);
        }
        (new QPushButton("AutoLoad configuration", optionsGroup))->setGeometry(20, 218, 170, 25);
        (new QPushButton("Pass&word", optionsGroup))->setGeometry(218, 218, 100, 25);
        auto* wallpaper = new QWidget;
        pages->addTab(wallpaper, "&Wallpaper");
        (new QLabel("[None]", wallpaper))->setGeometry(8, 125, 408, 41);
        (new QCheckBox("&Use default wallpaper", wallpaper))->setGeometry(18, 302, 138, 20);
        (new QPushButton("&Clear wallpaper...", wallpaper))->setGeometry(160, 297, 124, 28);
        (new QPushButton("&Browse wallpapers...", wallpaper))->setGeometry(290, 297, 124, 28);
        new QLabel("&Groups:", page);
        groups = new QListWidget(page);
        groups->setGeometry(64, 20, 257, 119);
        for (const char* line : {"Desktop", "&StartUp", "&Accessories", "&Main", "&Games"}) groups->addItem(line);
        entries = new QListWidget(page);
        entries->setGeometry(64, 166, 257, 106);
        const char* captions[] = {"Up", "Down", "Add Group", "Import GRP...", "Remove Group", "Edit Group",
                                  "Up", "Down", "A&dd Item", "&Remove Item",  "&B",           "B"};
        int row = 0;
        for (const char* caption : captions) {
            (new QPushButton(caption, page))
                ->setGeometry(row < 7 ? 328 : 6, 20 + 40 * (row % 7), row < 7 ? 88 : 52, 25);
            ++row;
        }
        new QCheckBox("Use Password", page);
        new QCheckBox("Run minimized", page);
        for (int field = 0; field < 3; ++field) {
            fields[field] = new QLineEdit(page);
            fields[field]->setGeometry(6 + 80 * field, 297, 150, 21);
        }
        fill(0);
        // The four buttons that carry a glyph in the setup dialog.
        QStyle* style = dialog.style();
        (new QPushButton(style->standardIcon(QStyle::SP_DialogCloseButton), "Close", &dialog))
            ->setGeometry(444, 26, 80, 28);
        (new QPushButton(style->standardIcon(QStyle::SP_DialogHelpButton), "&Help", &dialog))
            ->setGeometry(444, 60, 80, 28);
        (new QPushButton(style->standardIcon(QStyle::SP_DialogOkButton), "&OK", page))->setGeometry(268, 328, 72, 29);
        (new QPushButton(style->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", page))
            ->setGeometry(344, 328, 74, 29);
    }

    // The new group's lines, and its first entry in the fields.
    void fill(int round)
    {
        entries->clear();
        QStringList lines;
        for (int line = 0; line < kEntries; ++line) lines.append(QString("Entry %1 of round %2").arg(line).arg(round));
        entries->addItems(lines);
        for (QLineEdit* field : fields) field->setText(lines.front());
    }

    QDialog dialog;
    QListWidget* groups;
    QListWidget* entries;
    std::array<QLineEdit*, 3> fields{};
};

class SetupBench {
public:
    SetupBench()
    {
        // The group list shows only the groups in use: the same five lines as
        // the plain dialog's, groups 2 and 3 on rows 2 and 3.
        int named = config::MenuModel::kFirstMenuGroup;
        for (const char* caption : {"&Accessories", "&Main", "&Games"}) {
            state_.menu.setGroupCaption(named, caption);
            state_.menu.setGroupInUse(named, true);
            ++named;
        }
        for (int group : {2, 3}) {
            for (int slot = 0; slot < kEntries; ++slot) {
                const std::string text = "Entry " + std::to_string(slot) + " of group " + std::to_string(group);
                state_.menu.setEntry(group, slot, {text, true, "/usr/bin/true " + text, "/tmp", false, false});
            }
        }
        // The bar is on the screen before anybody opens the setup dialog.
        bar_.window.setGeometry(0, 0, 640, 27);
        bar_.window.show();
        spinUntil([this] { return bar_.window.windowHandle()->isExposed(); });
    }

    double firstSetupOpening()
    {
        const long long start = monotonicNanoseconds();
        setup_ = std::make_unique<dialogs::SetupDialog>(
            dialogs::SetupServices{state_, bar_, prompts_, fake_.help, fake_.desktop, fake_.files, fake_.programGroups},
            dialogs::SetupBarCommands{}, "Nuvolar 1.10");
        setupWatch_ = std::make_unique<ShownWatch>(*setup_, entryList().viewport());
        return showUntilPainted(*setup_, *setupWatch_, start);
    }

    double firstPlainOpening()
    {
        const long long start = monotonicNanoseconds();
        plain_ = std::make_unique<PlainDialog>();
        plainWatch_ = std::make_unique<ShownWatch>(plain_->dialog, plain_->entries->viewport());
        return showUntilPainted(plain_->dialog, *plainWatch_, start);
    }

    double setupOpening() { return reopen(*setup_, *setupWatch_); }
    double plainOpening() { return reopen(plain_->dialog, *plainWatch_); }

    // Between groups 2 and 3, 30 entries each.
    double setupGroupChange()
    {
        group_ = group_ == 2 ? 3 : 2;
        auto& groups = *setup_->findChild<components::ExtentListView*>("groupList");
        return untilPainted(*setupWatch_, [&] { groups.setCurrentRow(group_); });
    }

    double plainGroupChange()
    {
        ++round_;
        return untilPainted(*plainWatch_, [&] {
            plain_->groups->setCurrentRow(round_ % 2 + 2);
            plain_->fill(round_);
        });
    }

private:
    QListView& entryList() const { return *setup_->findChild<QListView*>("entryList"); }

    static double showUntilPainted(QWidget& window, ShownWatch& watch, long long start)
    {
        watch.reset();
        window.show();
        if (!spinUntil([&] { return watch.shown(); })) return -1;
        return milliseconds(monotonicNanoseconds() - start);
    }

    static double reopen(QWidget& window, ShownWatch& watch)
    {
        window.hide();
        spinUntil([&] { return !window.windowHandle()->isExposed(); });
        return showUntilPainted(window, watch, monotonicNanoseconds());
    }

    static double untilPainted(ShownWatch& watch, const std::function<void()>& change)
    {
        watch.reset();
        const long long start = monotonicNanoseconds();
        change();
        if (!spinUntil([&] { return watch.painted(); })) return -1;
        return milliseconds(monotonicNanoseconds() - start);
    }

    platform::SodiumPasswordHashing passwordHashing_;
    config::ConfigState state_{"/usr/share/nuvolar/nuvolar.hlp", passwordHashing_};
    fakes::FakeBarWindow bar_;
    fakes::ScriptedPrompts prompts_;
    fakes::FakePlatform fake_;
    std::unique_ptr<dialogs::SetupDialog> setup_;
    std::unique_ptr<ShownWatch> setupWatch_;
    std::unique_ptr<PlainDialog> plain_;
    std::unique_ptr<ShownWatch> plainWatch_;
    int group_ = 3;
    int round_ = 0;
};

bool prepare(benchmark::State& state)
{
    return haveDisplay(state, "bench/setup_bench.sh", [] { QApplication::setStyle(new components::ClassicStyle); });
}

void SetupDialogOpening(benchmark::State& state)
{
    if (!prepare(state)) return;
    SetupBench bench;
    // Whichever comes first pays for the first use of the style, the fonts
    // and the widget classes; PLAIN_FIRST=1 lets the plain dialog pay.
    const bool plainFirstRun = std::getenv("PLAIN_FIRST") != nullptr;
    double plainFirst = plainFirstRun ? bench.firstPlainOpening() : 0;
    const double first = bench.firstSetupOpening();
    if (!plainFirstRun) plainFirst = bench.firstPlainOpening();
    std::vector<double> ours, plain;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const double a = bench.setupOpening();
            const double b = bench.plainOpening();
            if (first < 0 || plainFirst < 0 || a < 0 || b < 0) {
                state.SkipWithError("a dialog never showed");
                return;
            }
            ours.push_back(a);
            plain.push_back(b);
        }
    }
    report(state, "setup_median_ms", ours, "plain_median_ms", plain);
    state.counters["first_open_ms"] = first;
    state.counters["plain_first_open_ms"] = plainFirst;
}

void SetupGroupChange(benchmark::State& state)
{
    if (!prepare(state)) return;
    SetupBench bench;
    if (bench.firstSetupOpening() < 0 || bench.firstPlainOpening() < 0) {
        state.SkipWithError("a dialog never showed");
        return;
    }
    std::vector<double> ours, plain;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const double a = bench.setupGroupChange();
            const double b = bench.plainGroupChange();
            if (a < 0 || b < 0) {
                state.SkipWithError("a list never repainted");
                return;
            }
            ours.push_back(a);
            plain.push_back(b);
        }
    }
    report(state, "setup_median_ms", ours, "plain_median_ms", plain);
}

BENCHMARK(SetupDialogOpening)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SetupGroupChange)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
