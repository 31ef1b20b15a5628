/*
 * Opens the Run dialog, starts what the user chose there and keeps the history and the counts of
 * starts that go with it. At each opening the sources' candidates, the history's last, get their
 * usage and lose their repeats before the dialog searches them. A chosen match goes back to its
 * source to start, while typed text is launched directly; the history's own matches end on that
 * same path. The record of starts is read at its first use and serves both ranking and counting.
 */
#include "dialogs/run/RunCommands.h"

#include "components/EntryLauncher.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/run/CandidateWatch.h"
#include "dialogs/run/RepeatedPrograms.h"
#include "dialogs/run/RunDialog.h"
#include "platform/Platform.h"

#include <QAction>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <utility>

namespace nuvolar::dialogs {

namespace {

using components::kHelp;
using components::kOk;
using components::MessageKind;
using config::Option;

const components::Message kHistoryEmpty{MessageKind::Information, "\nThe Run dialog box's history list is empty.\n",
                                        kOk | kHelp, 11, ""};
constexpr const char* kConfirmClear = "\nClear the history list of Run dialog box?\n";
constexpr int kConfirmClearHelp = 12;

// The commands run before, each run again as if typed.
class HistoryCandidates : public RunCandidateSource {
public:
    // The history is held by reference and must outlive this object; each call of candidates()
    // reads it as it then stands.
    HistoryCandidates(const config::RunHistory& history, std::function<void(const std::string&)> run)
        : history_(history), run_(std::move(run))
    {}

    std::vector<RunCandidate> candidates() override
    {
        std::vector<RunCandidate> offered;
        offered.reserve(history_.size());
        for (std::size_t i = 0; i < history_.size(); ++i) {
            RunCandidate candidate;
            // The name stays empty, so the dialog shows the command itself in the row.
            candidate.texts.command = history_.entries()[i];
            candidate.usageKey = candidate.texts.command;
            candidate.item = i;
            offered.push_back(std::move(candidate));
        }
        return offered;
    }
    void start(const RunCandidate& candidate) override { run_(candidate.texts.command); }

private:
    const config::RunHistory& history_;
    std::function<void(const std::string&)> run_;
};

}  // namespace

// The history source calls back through the captured this, which stays valid because the source is
// owned here and the class can't be copied. The record of starts gets only its path now;
// loadUsage() reads it later.
RunCommands::RunCommands(const platform::Platform& platform, components::Prompts& prompts,
                         components::PasswordGate& gate, components::EntryLauncher& launcher,
                         config::ConfigState& state)
    : platform_(platform),
      prompts_(prompts),
      gate_(gate),
      launcher_(launcher),
      state_(state),
      rules_(state),
      history_(std::make_unique<HistoryCandidates>(
          state.runHistory(), [this](const std::string& commandLine) { runCommandLine(commandLine); })),
      usage_(platform.files.windowsDirectory() / config::LaunchUsage::kFileName)
{}

RunCommands::~RunCommands() = default;

void RunCommands::addCandidateSource(RunCandidateSource& source) { sources_.push_back(&source); }

void RunCommands::loadUsage()
{
    if (usageLoaded_) return;
    // Set before the result is known: a failed read is reported once and not tried again, and the
    // dialog still opens.
    usageLoaded_ = true;
    const platform::IoResult loaded = usage_.load();
    if (!loaded.ok()) std::fprintf(stderr, "Nuvolar: %s\n", loaded.message().c_str());
}

void RunCommands::recordStart(const std::string& commandLine)
{
    loadUsage();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(platform_.clock.now().time_since_epoch());
    // The record's path lies in this directory, so the directory has to be there before the save.
    platform_.files.ensureWindowsDirectory();
    const platform::IoResult saved = usage_.recordStart(commandLine, now.count());
    if (!saved.ok()) std::fprintf(stderr, "Nuvolar: %s\n", saved.message().c_str());
}

// Each candidate with the source it came from (`owners`, one per candidate)
// and its usage from the record of starts; a program that two sources offer
// once.
std::vector<RunCandidate> RunCommands::collectCandidates(std::vector<RunCandidateSource*>& owners)
{
    loadUsage();
    // One moment for all candidates, so that their weights can be compared.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(platform_.clock.now().time_since_epoch()).count();
    std::vector<RunCandidateSource*> all = sources_;
    // The history comes last because RunSearch settles equal ranks by position. Working on a copy
    // keeps it out of sources_, which would otherwise gain another history at each call.
    all.push_back(history_.get());
    std::vector<RunCandidate> candidates;
    for (RunCandidateSource* source : all) {
        for (RunCandidate& candidate : source->candidates()) {
            candidate.texts.usage = usage_.weight(candidate.usageKey, now);
            candidates.push_back(std::move(candidate));
            owners.push_back(source);
        }
    }
    // Done only after the weights are filled in, since folding two candidates keeps the larger
    // usage.
    dropRepeatedPrograms(candidates, owners, history_.get());
    return candidates;
}

void RunCommands::openRunDialog(int barTop)
{
    // The gate is asked only when the rules want it, and a refusal leaves before a dialog exists.
    if (rules_.runAsks() && !gate_.passes()) {
        return;
    }
    // A new dialog every time, so it always opens with an empty text and
    // OK disabled; it is freed when this handler ends, whatever happened.
    RunDialog dialog(prompts_, platform_.help, platform_.files.helpFile());
    dialog.placeAbove(barTop, platform_.desktop.screenOrigin().x);
    dialog.fillHistory(state_.runHistory().entries());
    std::vector<RunCandidateSource*> owners;
    std::vector<RunCandidate> candidates;
    const auto offerCandidates = [&] {
        // collectCandidates() appends, so owners left from the last offer would put the two lists
        // out of step.
        owners.clear();
        candidates = collectCandidates(owners);
        std::vector<SearchCandidate> texts;
        texts.reserve(candidates.size());
        for (const RunCandidate& candidate : candidates) texts.push_back(candidate.texts);
        dialog.offerMatches(std::move(texts));
    };
    offerCandidates();
    // A source still reading (the installed applications just after the
    // bar started) fills in while the dialog is open.
    // Once the dialog has closed, the candidates stay those it chose from.
    const CandidateWatch watch(sources_, [&] {
        if (dialog.isVisible()) offerCandidates();
    });
    // An empty function wrapped in the lambda would throw as soon as a match was shown.
    if (matchIcons_) {
        dialog.setMatchIcons([this](const SearchCandidate& candidate) { return matchIcons_(candidate.command); });
    }
    prompts_.runModal(dialog);
    if (!dialog.confirmed()) {
        return;
    }
    if (const std::optional<std::size_t> chosen = dialog.chosenMatch()) {
        // The match's number is an index into candidates and owners alike, because
        // offerCandidates() renews both together with the dialog's texts.
        const RunCandidate& candidate = candidates[*chosen];
        // Counted here and not in the history source's start(), so a history match is counted
        // once, like the others.
        recordStart(candidate.usageKey);
        owners[*chosen]->start(candidate);
        return;
    }
    const std::string commandLine = dialog.commandLine();
    // The typed text is its own key, the same one HistoryCandidates uses, so this start counts for
    // the command when the history offers it.
    recordStart(commandLine);
    runCommandLine(commandLine);
}

void RunCommands::runCommandLine(const std::string& commandLine)
{
    // Into the history before it runs: a command that fails to start is
    // kept, so the user can correct it from the list.
    state_.addToRunHistory(commandLine);
    launcher_.launch(commandLine, "", false, true);
}

void RunCommands::clearRunList()
{
    // An empty list is reported at once, with neither password nor question.
    if (state_.runHistory().empty()) {
        prompts_.message(kHistoryEmpty);
        return;
    }
    if (rules_.runAsks() && !gate_.passes()) {
        return;
    }
    if (!prompts_.confirm(kConfirmClear, kConfirmClearHelp)) {
        return;
    }
    state_.clearRunHistory();
}

void RunCommands::followEnableRun(QAction& runItem)
{
    // The handler below runs on changes, so the present state has to be set first.
    runItem.setEnabled(state_.options[Option::EnableRun]);
    // The menu item may be destroyed before this object; the QPointer then turns null and the
    // handler does nothing.
    QPointer<QAction> item(&runItem);
    enableRun_ = state_.options.subscribe([item](const config::OptionChange& change) {
        if (item && change.option == Option::EnableRun && change.kind == config::OptionChange::Kind::Checked) {
            item->setEnabled(change.value);
        }
    });
}

}  // namespace nuvolar::dialogs
