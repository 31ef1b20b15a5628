// Starts a program on an X display and watches it come up, for
// bar_startup_bench.sh:
//
//   first_ms    from exec to the first X DAMAGE event of any of its windows
//               (the first thing the user sees: a splash or the window)
//   mapped_ms   from exec to the MapNotify of its window of the given size
//               (WIDTH 0: of any size, for a program whose size is its own)
//   painted_ms  from exec to the last X DAMAGE event of its windows before
//               QUIET ms without one (after that window was mapped)
//   pss_kb      its proportional set size, 5 seconds after exec
//   uss_kb      its unique set size (pages no other process shares) then
//   cpu_ms      the CPU time its threads used from then on for HOLD seconds
//
// usage: paint_watch DISPLAY WIDTH HEIGHT QUIET_MS HOLD_SECONDS -- PROGRAM ARGS...
// (HOLD_SECONDS 0: timing only.) Prints one line of key=value pairs.
// PAINT_WATCH_TRACE=1 also writes every window created, mapped and
// damaged, with its time from exec, to standard error: where the time up to
// the last paint goes.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHoldStartSeconds = 5;

double msSince(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - start).count();
}

struct Options {
    const char* display = nullptr;
    int width = 0;
    int height = 0;
    int quietMs = 500;
    int holdSeconds = 0;
    std::vector<char*> program;
};

bool parse(int argc, char* argv[], Options& options)
{
    if (argc < 8 || std::strcmp(argv[6], "--") != 0) return false;
    options.display = argv[1];
    options.width = std::atoi(argv[2]);
    options.height = std::atoi(argv[3]);
    options.quietMs = std::atoi(argv[4]);
    options.holdSeconds = std::atoi(argv[5]);
    for (int i = 7; i < argc; ++i) options.program.push_back(argv[i]);
    options.program.push_back(nullptr);
    return true;
}

// Watches every top-level window the program creates.
class Watcher {
public:
    Watcher(xcb_connection_t* connection, const Options& options)
        : c_(connection), options_(options), trace_(std::getenv("PAINT_WATCH_TRACE") != nullptr)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        damageEvent_ = damage != nullptr && damage->present ? damage->first_event + XCB_DAMAGE_NOTIFY : -1;
        xcb_discard_reply(c_, xcb_damage_query_version(c_, 1, 1).sequence);
        xcb_flush(c_);
    }

    bool damageAvailable() const { return damageEvent_ >= 0; }

    // Runs until the mapped window has been quiet for the quiet time.
    bool watch(Clock::time_point exec, Clock::time_point deadline)
    {
        exec_ = exec;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                handle(event, Clock::now());
                std::free(event);
            }
            if (mapped_ && msSince(lastDamage_, Clock::now()) >= options_.quietMs) {
                firstMs = msSince(exec, firstDamage_);
                mappedMs = msSince(exec, mappedAt_);
                paintedMs = msSince(exec, lastDamage_);
                return true;
            }
            ::poll(&fd, 1, 10);
            if (xcb_connection_has_error(c_) != 0) return false;
        }
        return false;
    }

    double firstMs = 0;
    double mappedMs = 0;
    double paintedMs = 0;

private:
    void handle(xcb_generic_event_t* event, Clock::time_point now)
    {
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root_) track(created->window);
            note(now, "created", created->window, created->width, created->height);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            note(now, "mapped", map->window, 0, 0);
            if (!mapped_ && hasTargetSize(map->window)) {
                mapped_ = true;
                mappedAt_ = now;
                lastDamage_ = now;
            }
        } else if (type == damageEvent_) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            note(now, "damaged", damage->drawable, damage->area.width, damage->area.height);
            if (!damaged_) firstDamage_ = now;
            damaged_ = true;
            if (mapped_) lastDamage_ = now;
        }
    }

    void note(Clock::time_point now, const char* what, xcb_window_t window, int width, int height) const
    {
        if (trace_) std::fprintf(stderr, "%8.2f ms  %-8s 0x%08x %dx%d\n", msSince(exec_, now), what, window, width, height);
    }

    // A damage object per window, reporting every rectangle drawn into it;
    // created before the window is first mapped, so no paint is missed.
    void track(xcb_window_t window)
    {
        if (!tracked_.insert(window).second) return;
        const xcb_damage_damage_t damage = xcb_generate_id(c_);
        xcb_damage_create(c_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(c_);
    }

    bool hasTargetSize(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        const bool anySize = options_.width == 0;
        const bool match = g != nullptr && (anySize || (g->width == options_.width && g->height == options_.height));
        std::free(g);
        return match;
    }

    xcb_connection_t* c_;
    const Options& options_;
    Clock::time_point exec_{};
    bool trace_ = false;
    xcb_window_t root_ = 0;
    int damageEvent_ = -1;
    std::set<xcb_window_t> tracked_;
    bool mapped_ = false;
    bool damaged_ = false;
    Clock::time_point firstDamage_{};
    Clock::time_point mappedAt_{};
    Clock::time_point lastDamage_{};
};

// The proportional set size (shared pages divided among the processes
// that map them) and the unique set size (pages of this process alone).
struct Memory {
    long pssKb = -1;
    long ussKb = -1;
};

Memory memoryOf(pid_t pid)
{
    Memory memory;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long privateKb = 0;
    for (std::string line; std::getline(rollup, line);) {
        const auto field = [&line](const char* name) { return line.rfind(name, 0) == 0; };
        const long kb = std::atol(line.c_str() + line.find(':') + 1);
        if (field("Pss:")) memory.pssKb = kb;
        if (field("Private_Clean:") || field("Private_Dirty:")) privateKb += kb;
    }
    if (memory.pssKb >= 0) memory.ussKb = privateKb;
    return memory;
}

// CPU time of all the program's threads, in milliseconds: the first field
// of each thread's schedstat, kept in nanoseconds (the stat file's user and
// system times count only whole 10 ms ticks).
double cpuMs(pid_t pid)
{
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (schedstat >> nanoseconds) total += static_cast<double>(nanoseconds) / 1e6;
    }
    return total;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: paint_watch DISPLAY WIDTH HEIGHT QUIET_MS HOLD_SECONDS -- PROGRAM ARGS...\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(options.display, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "paint_watch: cannot open display %s\n", options.display);
        return 1;
    }
    Watcher watcher(connection, options);
    if (!watcher.damageAvailable()) {
        std::fprintf(stderr, "paint_watch: the X server has no DAMAGE extension\n");
        return 1;
    }

    const auto exec = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("DISPLAY", options.display, 1);
        ::execvp(options.program[0], options.program.data());
        ::_exit(127);
    }
    const bool painted = watcher.watch(exec, exec + std::chrono::seconds(30));

    Memory memory;
    double cpu = -1;
    if (painted && options.holdSeconds > 0) {
        std::this_thread::sleep_until(exec + std::chrono::seconds(kHoldStartSeconds));
        memory = memoryOf(pid);
        const double before = cpuMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(options.holdSeconds));
        cpu = cpuMs(pid) - before;
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    if (!painted) {
        std::fprintf(stderr, "paint_watch: no %dx%d window was mapped and painted\n", options.width, options.height);
        return 1;
    }
    std::printf("first_ms=%.1f mapped_ms=%.1f painted_ms=%.1f pss_kb=%ld uss_kb=%ld cpu_ms=%.1f\n", watcher.firstMs,
                watcher.mappedMs, watcher.paintedMs, memory.pssKb, memory.ussKb, cpu);
    return 0;
}
