// ConfigFile::load (and a save of what it read) on arbitrary plain INI text.
// Build and run with `make fuzz`.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/Scrambler.h"
#include "fakes/FakeDesktop.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace {

using namespace nuvolar;

// A host that answers so that the load goes as deep as it can.
class YesHost : public config::ConfigHost {
public:
    explicit YesHost(config::ConfigState& state) : state_(state) {}
    void showProgress(bool, int percent) override
    {
        if (percent < 0 || percent > 100) std::abort();
    }
    void setBusyCursor(bool) override {}
    config::HostAnswer showMessage(const config::HostMessage&) override { return config::HostAnswer::Yes; }
    bool runLogonPasswordGate() override
    {
        // Plain-text passwords are compared at once; check values would
        // spend the Argon2 cost on every input, so they are not tried here.
        if (state_.masterPassword().isLegacyPlainText()) (void)state_.masterPassword().matches("guess");
        return true;
    }
    void applyReminder(const std::string&, std::uint32_t) override {}
    void applyAlarmMark(bool) override {}
    void applyFont(const config::FontSpec&) override {}
    void applyDesktopMarks(bool, bool) override {}
    void layOutBar(int) override {}
    void setBarEnabled(bool) override {}
    void launchStartupEntry(const std::string& commandLine, const std::string&, bool) override
    {
        if (commandLine.empty()) std::abort();
    }
    std::optional<std::string> chooseConfigFile(const config::ConfigFileDialog&) override { return std::nullopt; }

private:
    config::ConfigState& state_;
};

// A scratch Windows directory for one input, removed with it.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvolar-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

bool writeInput(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ScratchDirectory scratch;
    const std::filesystem::path& dir = scratch.path;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    config::scrambleBuffer(bytes, config::ScrambleDirection::Scramble);
    const std::filesystem::path input = dir / "input.cfg";
    if (!writeInput(input, bytes)) return 0;

    const platform::ProgramFiles files(dir, dir / "nuvolar");
    fakes::FakeDesktop desktop;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state(files.helpFile(), passwordHashing);
    YesHost host(state);
    config::ConfigFile file(state, host, desktop, files, "Nuvolar 1.10");
    const config::LoadResult loaded = file.load(input.string());
    if (loaded.loaded()) {
        // An old file's plain-text password would be hashed on save, at the
        // Argon2 cost per input; the writer is exercised without it.
        if (state.masterPassword().isLegacyPlainText()) state.setMasterPassword("");
        state.configChanged = true;
        (void)file.save((dir / "output.cfg").string());
    }
    return 0;
}
