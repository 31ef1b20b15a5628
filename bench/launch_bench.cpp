// Click-to-spawn latency of the launch service: the time from the call to
// the new process running its first instruction, as the started program
// itself sees it (the recorder stamps CLOCK_MONOTONIC in a constructor that
// runs before main). The baseline, in the same run and interleaved with it,
// is posix_spawn() of the same program called directly. Each benchmark makes
// 50 pairs of launches and reports the medians and their ratio.
#include "fakes/FakeHelpViewer.h"
#include "fakes/ScratchDirectory.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/ChildReaper.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/MinimizeWatcher.h"
#include "platform/linux/XConnection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace nuvolar;

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

class LaunchBench {
public:
    LaunchBench()
        : scratch_("nuvolar-bench-launch-"), files_(scratch_ / "windows", scratch_ / "windows" / "nuvolar"), x_(":1987")
    {
        fs::create_directories(scratch_ / "bin");
        fs::create_directories(files_.windowsDirectory());
        fs::copy_file(NUVOLAR_RECORDER_PATH, recorder());
        fs::permissions(recorder(), fs::perms(0755));
        std::ofstream(files_.winIni()) << "[programs]\nCALC.EXE=" << recorder().string() << " --calculator\n";
        const char* path = std::getenv("PATH");
        ::setenv("PATH", ((scratch_ / "bin").string() + ":" + (path != nullptr ? path : "")).c_str(), 1);
        ::setenv("NUVOLAR_RECORD_STAMP", stamp().c_str(), 1);
        ::unsetenv("NUVOLAR_RECORD_FILE");
    }

    fs::path recorder() const { return scratch_ / "bin" / "nvrecorder"; }

    struct Sample {
        double toFirstInstruction = -1;  // microseconds from the call to the program's stamp
        double callReturned = -1;        // microseconds until the call returned
    };

    Sample direct()
    {
        fs::remove(stamp());
        char* argv[] = {const_cast<char*>(recorder().c_str()), nullptr};
        pid_t pid = -1;
        Sample sample;
        const long long start = monotonicNanoseconds();
        if (posix_spawn(&pid, recorder().c_str(), nullptr, nullptr, argv, environ) != 0) return sample;
        sample.callReturned = static_cast<double>(monotonicNanoseconds() - start) / 1000.0;
        sample.toFirstInstruction = waitForStamp(start);
        waitpid(pid, nullptr, 0);
        return sample;
    }

    Sample service(const std::string& program)
    {
        fs::remove(stamp());
        Sample sample;
        const long long start = monotonicNanoseconds();
        if (!launcher_.shellExecute({program, {}, {}, platform::ShowMode::Normal, {}}).started()) return sample;
        sample.callReturned = static_cast<double>(monotonicNanoseconds() - start) / 1000.0;
        sample.toFirstInstruction = waitForStamp(start);
        return sample;
    }

private:
    fs::path stamp() const { return scratch_ / "stamp"; }

    double waitForStamp(long long start) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(stamp())) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        long long began = 0;
        std::ifstream(stamp()) >> began;
        return static_cast<double>(began - start) / 1000.0;
    }

    fakes::ScratchDirectory scratch_;
    platform::ProgramFiles files_;
    fakes::FakeHelpViewer help_;
    platform::XConnection x_;
    platform::ChildReaper reaper_;
    platform::DetachedSpawner spawner_{reaper_};
    platform::EwmhWindows windows_{x_};
    platform::MinimizeWatcher minimizer_{windows_};
    platform::GioLibrary gio_;
    platform::LinuxLauncher launcher_{files_, help_, spawner_, minimizer_, gio_};
};

void clickToSpawn(benchmark::State& state, const std::string& programKind)
{
    LaunchBench bench;
    const std::string program = programKind == "path" ? bench.recorder().string() : programKind;
    std::vector<double> direct, service, directCall, serviceCall;
    for (auto _ : state) {
        const LaunchBench::Sample d = bench.direct();
        const LaunchBench::Sample s = bench.service(program);
        if (d.toFirstInstruction < 0 || s.toFirstInstruction < 0) {
            state.SkipWithError("a launch failed or its program never started");
            return;
        }
        direct.push_back(d.toFirstInstruction);
        service.push_back(s.toFirstInstruction);
        directCall.push_back(d.callReturned);
        serviceCall.push_back(s.callReturned);
    }
    const double baseline = median(direct);
    const double measured = median(service);
    state.counters["posix_spawn_median_us"] = baseline;
    state.counters["service_median_us"] = measured;
    state.counters["ratio"] = baseline > 0 ? measured / baseline : 0;
    // How long the caller (the bar's GUI thread) waits, the lookup included.
    state.counters["posix_spawn_call_us"] = median(directCall);
    state.counters["service_call_us"] = median(serviceCall);
}

// By full path; by a WIN.INI [programs] alias; by an upper-case DOS name
// found in $PATH ignoring case and extension.
BENCHMARK_CAPTURE(clickToSpawn, by_path, std::string("path"))->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(clickToSpawn, by_alias, std::string("CALC.EXE"))->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(clickToSpawn, by_dos_name_in_path, std::string("NVRECORDER.EXE"))
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
