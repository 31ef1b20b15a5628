#pragma once

// The real bar on a virtual X server of the test's own, and the X tools
// that look at it. Each test process (CTest runs every case as its own
// process) starts its own Xvfb, which picks a free display itself
// (-displayfd), and gives the bar a fresh settings and runtime directory.

#include "WindowSearch.h"
#include "support/Poll.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nuvolar::e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits until `done` holds or `limit` has passed; true when it held.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    std::chrono::milliseconds step = 50ms)
{
    return testing::pollUntil(done, limit, step);
}

// A child process started with its own environment additions.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& log, int extraFd = -1)
    {
        pid_ = ::fork();
        if (pid_ != 0) return;
        // Never the session manager of the session the tests run in: a test
        // that ends its session would end that one. A test names its own.
        ::unsetenv("SESSION_MANAGER");
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        if (extraFd >= 0) ::fcntl(extraFd, F_SETFD, 0);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code once the process has ended within `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit)
    {
        waitFor([this] { return reap(); }, limit);
        return exitCode_;
    }
    bool running() { return !reap(); }
    void stop()
    {
        if (pid_ > 0 && !reap()) {
            ::kill(pid_, SIGTERM);
            waitForExit(3000ms);
            if (!exitCode_) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }

private:
    bool reap()
    {
        if (exitCode_) return true;
        if (pid_ <= 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// The output of a command line (fixed texts of the test, never user input).
inline std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// How many processes run `program`: one of their arguments names it (the
// interpreter of a script has the script as its first argument).
inline int processesRunning(const std::filesystem::path& program)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        for (std::string argument; std::getline(in, argument, '\0');) {
            if (argument == program.string()) {
                ++count;
                break;
            }
        }
    }
    return count;
}

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

// A fresh scratch directory for one test (mkdtemp on `pattern`, which ends
// in XXXXXX) with "home" for NUVOLAR_HOME and a private "runtime" for
// XDG_RUNTIME_DIR; empty when it could not be made.
inline std::filesystem::path makeWorkDirectory(std::string pattern)
{
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    const std::filesystem::path work = pattern;
    std::filesystem::create_directories(work / "home");
    std::filesystem::create_directories(work / "runtime");
    std::filesystem::permissions(work / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return work;
}

// Xvfb on a display it chose, plus a connection of the test's own (which
// also keeps the server from resetting, and so from dropping the resources
// a test gives it, while the bar is not connected yet).
class VirtualDisplay {
public:
    // `screen`: Xvfb's WIDTHxHEIGHTxDEPTH.
    explicit VirtualDisplay(const std::filesystem::path& directory, const std::string& screen = "640x480x24")
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        server_ = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                                          "-screen", "0", screen, "-nolisten", "tcp"},
                                                 std::map<std::string, std::string>{}, directory / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        ::setenv("DISPLAY", name_.c_str(), 1);  // for xdotool, xprop and xwininfo
        windows_ = std::make_unique<WindowSearch>(name_);
        if (!windows_->connected()) name_.clear();
    }

    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    const WindowSearch& windows() const { return *windows_; }

    // The top-level window of that name, or nullopt.
    std::optional<std::string> windowNamed(const std::string& title) const
    {
        const std::vector<std::string> found = windows_->topLevelsNamed(title);
        if (found.empty()) return std::nullopt;
        return found.front();
    }
    int windowsNamed(const std::string& title) const
    {
        return static_cast<int>(windows_->topLevelsNamed(title).size());
    }

    static WindowGeometry geometry(const std::string& window)
    {
        WindowGeometry g;
        std::istringstream lines(commandOutput("xwininfo -id " + window + " 2>/dev/null"));
        for (std::string line; std::getline(lines, line);) {
            const auto value = [&line] { return std::atoi(line.substr(line.find(':') + 1).c_str()); };
            if (line.find("Absolute upper-left X:") != std::string::npos) g.x = value();
            if (line.find("Absolute upper-left Y:") != std::string::npos) g.y = value();
            if (line.find("  Width:") != std::string::npos) g.width = value();
            if (line.find("  Height:") != std::string::npos) g.height = value();
            if (line.find("Map State: IsViewable") != std::string::npos) g.viewable = true;
        }
        return g;
    }

    static std::string property(const std::string& window, const std::string& name)
    {
        return commandOutput("xprop -id " + window + " " + name + " 2>/dev/null");
    }

    static std::string rootWindow()
    {
        std::istringstream lines(commandOutput("xwininfo -root 2>/dev/null"));
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("Window id: ");
            if (at == std::string::npos) continue;
            std::istringstream words(line.substr(at + 11));
            std::string id;
            words >> id;
            return id;
        }
        return {};
    }

    static void run(const std::string& command) { (void)commandOutput(command + " 2>/dev/null"); }

    // A picture of the whole screen in $NUVOLAR_E2E_SHOTS as `name`.png,
    // when that is set.
    void screenshot(const std::string& name) const
    {
        if (const char* directory = std::getenv("NUVOLAR_E2E_SHOTS")) {
            run("DISPLAY=" + name_ + " import -window root " +
                (std::filesystem::path(directory) / (name + ".png")).string());
        }
    }

    // What a window manager's close button sends: ICCCM's WM_DELETE_WINDOW.
    void askToClose(const std::string& window) const
    {
        const auto id = static_cast<xcb_window_t>(std::stoul(window, nullptr, 0));
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = windows_->atom("WM_PROTOCOLS");
        message.data.data32[0] = windows_->atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_connection_t* connection = windows_->connection();
        xcb_send_event(connection, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    // The test's own connection, which also keeps the server from resetting.
    std::unique_ptr<WindowSearch> windows_;
};

}  // namespace nuvolar::e2e
