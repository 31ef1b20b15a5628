// Loading and saving a full configuration (all 285 slots used), with the
// scrambling, against the floor of the same file work without the
// configuration logic: reading and unscrambling the file (load), and that
// plus scrambling it back over the file durably once (save). Compare LoadFullConfig with BaselineReadAndUnscramble and
// SaveFullConfig with BaselineSaveFloor.
#include "config/ConfigFile.h"
#include "config/ConfigReader.h"
#include "config/ConfigState.h"
#include "config/ConfigWriter.h"
#include "config/Scrambler.h"
#include "fakes/FakeDesktop.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

using namespace nuvolar;

class QuietHost : public config::ConfigHost {
public:
    void showProgress(bool, int) override {}
    void setBusyCursor(bool) override {}
    config::HostAnswer showMessage(const config::HostMessage&) override { return config::HostAnswer::Yes; }
    bool runLogonPasswordGate() override { return true; }
    void applyReminder(const std::string&, std::uint32_t) override {}
    void applyAlarmMark(bool) override {}
    void applyFont(const config::FontSpec&) override {}
    void applyDesktopMarks(bool, bool) override {}
    void layOutBar(int) override {}
    void setBarEnabled(bool) override {}
    void launchStartupEntry(const std::string&, const std::string&, bool) override {}
    std::optional<std::string> chooseConfigFile(const config::ConfigFileDialog&) override { return std::nullopt; }
};

// A scratch Windows directory with a full configuration in it.
struct Setup {
    Setup()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvolar-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        files.emplace(dir, dir / "nuvolar");
        state.emplace(files->helpFile(), passwordHashing);
        fill(*state);
        file.emplace(*state, host, desktop, *files, "Nuvolar 1.10");
        state->configChanged = true;
        if (file->save(config()).failed()) std::abort();
    }
    ~Setup() { std::filesystem::remove_all(dir); }

    std::string config() const { return (dir / "full.cfg").string(); }

    static void fill(config::ConfigState& s)
    {
        for (int g = 2; g <= 9; ++g) {
            s.menu.setGroupCaption(g, "&Group " + std::to_string(g));
            s.menu.setGroupInUse(g, true);
        }
        for (int g = 0; g < config::MenuModel::kGroupCount; ++g) {
            for (int e = 0; e < config::MenuModel::slotCount(g); ++e) {
                config::MenuEntry entry;
                entry.description = "Program &" + std::to_string(e);
                entry.exists = true;
                entry.commandLine = "/usr/bin/program" + std::to_string(g) + " --option value " + std::string(40, 'x');
                entry.workingDirectory = "/home/user/work/" + std::to_string(e);
                entry.usePassword = e % 2 == 0;
                entry.runMinimized = e % 3 == 0;
                s.menu.setEntry(g, e, entry);
            }
        }
        for (int i = 0; i < 20; ++i) s.addToRunHistory("command number " + std::to_string(i));
        s.setReminderText("Weekly meeting at ten");
        s.setAlarmSet(true);
        s.setAlarmTime({10, 0, 0});
        if (!s.setMasterPassword("benchmark")) std::abort();
    }

    std::filesystem::path dir;
    std::optional<platform::ProgramFiles> files;
    fakes::FakeDesktop desktop;
    QuietHost host;
    platform::SodiumPasswordHashing passwordHashing;
    std::optional<config::ConfigState> state;
    std::optional<config::ConfigFile> file;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_LoadFullConfig(benchmark::State& bench)
{
    Setup& s = setup();
    for (auto _ : bench) {
        const auto result = s.file->load(s.config());
        if (!result.loaded()) bench.SkipWithError("load failed");
    }
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(s.config()));
}
BENCHMARK(BM_LoadFullConfig)->Unit(benchmark::kMicrosecond);

void BM_SaveFullConfig(benchmark::State& bench)
{
    Setup& s = setup();
    for (auto _ : bench) {
        s.state->configChanged = true;
        if (s.file->save(s.config()).failed()) bench.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullConfig)->Unit(benchmark::kMicrosecond);

// Where a load's time goes without files: parse the plain text and read
// every key into the state.
void BM_ReadFullConfigInMemory(benchmark::State& bench)
{
    Setup& s = setup();
    std::string text;
    if (!platform::readWholeFile(s.config(), text)) std::abort();
    config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);
    config::ConfigState target(s.files->helpFile(), s.passwordHashing);
    config::RunHistory history;
    for (auto _ : bench) {
        const auto profile = platform::ProfileFile::parse(text);
        const config::ConfigReader reader(profile);
        reader.readGroupCaptions(target.menu);
        for (int g = 0; g < config::MenuModel::kGroupCount; ++g)
            for (int e = 0; e < config::MenuModel::slotCount(g); ++e) reader.readEntry(target.menu, g, e);
        for (const auto& row : config::optionTable()) benchmark::DoNotOptimize(reader.readOption(row.option));
        reader.readRunHistory(history);
    }
}
BENCHMARK(BM_ReadFullConfigInMemory)->Unit(benchmark::kMicrosecond);

// Where a save's time goes without files: every key written into a parsed
// profile of the existing file, and its text made.
void BM_WriteFullConfigInMemory(benchmark::State& bench)
{
    Setup& s = setup();
    std::string text;
    if (!platform::readWholeFile(s.config(), text)) std::abort();
    config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);
    for (auto _ : bench) {
        auto profile = platform::ProfileFile::parse(text);
        config::ConfigWriter writer(profile);
        writer.writeVersion();
        writer.writeGroupCaptions(s.state->menu);
        for (int g = 0; g < config::MenuModel::kGroupCount; ++g)
            for (int e = 0; e < config::MenuModel::slotCount(g); ++e) writer.writeEntry(s.state->menu, g, e);
        writer.writeReminderAlarmAndDesktop(*s.state);
        writer.writeFont(s.state->font());
        writer.writeRunHistory(s.state->runHistory());
        for (const auto& row : config::optionTable()) writer.writeOption(row.option, s.state->options[row.option]);
        writer.writePass(s.state->masterPassword());
        benchmark::DoNotOptimize(profile.text().size());
    }
}
BENCHMARK(BM_WriteFullConfigInMemory)->Unit(benchmark::kMicrosecond);

// Baseline of a load: read the same file and unscramble it in memory.
void BM_BaselineReadAndUnscramble(benchmark::State& bench)
{
    Setup& s = setup();
    for (auto _ : bench) {
        std::string text;
        if (!platform::readWholeFile(s.config(), text)) std::abort();
        config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BaselineReadAndUnscramble)->Unit(benchmark::kMicrosecond);

// Baseline of a save: what any safe save of this file must do at least:
// read and unscramble the old file, scramble the new text and replace the
// file durably once (new file, flush, rename).
void BM_BaselineSaveFloor(benchmark::State& bench)
{
    Setup& s = setup();
    std::string scrambled;
    if (!platform::readWholeFile(s.config(), scrambled)) std::abort();
    const auto target = s.dir / "baseline.bin";
    if (!platform::writeFileAtomically(target, scrambled)) std::abort();
    for (auto _ : bench) {
        std::string text;
        if (!platform::readWholeFile(target, text)) std::abort();
        config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);
        config::scrambleBuffer(text, config::ScrambleDirection::Scramble);
        if (!platform::writeFileAtomically(target, text)) std::abort();
    }
}
BENCHMARK(BM_BaselineSaveFloor)->Unit(benchmark::kMicrosecond);

// One master password check (Argon2id at the chosen cost).
void BM_PasswordCheck(benchmark::State& bench)
{
    config::MasterPassword password(setup().passwordHashing);
    if (!password.set("benchmark")) std::abort();
    for (auto _ : bench) benchmark::DoNotOptimize(password.matches("benchmark"));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
