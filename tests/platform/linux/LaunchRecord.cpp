/*
 * Polls for a file while the Qt event loop runs, then turns its key=value lines into a
 * LaunchRecord; apart from that it scans /proc for children that have ended. waitForRecord() goes
 * through waitForFile(), which goes through pumpEvents(), so timers and notifiers of the calling
 * thread keep working during a wait. What ends the wait is that the file exists, whatever it holds
 * by then.
 */
#include "LaunchRecord.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace nuvolar::testing {
namespace fs = std::filesystem;

void pumpEvents(std::chrono::milliseconds duration)
{
    // The loop handles each event as it comes (a child's end, an X event)
    // and sleeps in between, until the timer ends it.
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    // A general send can pass over deferred deletes, so they are asked for by type. This comes
    // second, so that objects the handlers above gave to deleteLater() are deleted too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<std::string> waitForFile(const fs::path& file, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(file)) {
        // Looked at after the file, so a file already there is read even with a timeout of zero.
        // The wait can overrun the deadline by about one step of the poll.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        pumpEvents(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<LaunchRecord> waitForRecord(const fs::path& file, std::chrono::milliseconds timeout)
{
    const auto text = waitForFile(file, timeout);
    if (!text) return std::nullopt;
    LaunchRecord record;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // The first '=' splits the line, so a value may hold more of them: "argv[1]=a=b" gives the
        // key "argv[1]" and the value "a=b". The arguments are taken in the file's order; the
        // number in the brackets is not read.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key.rfind("argv[", 0) == 0)
            record.argv.push_back(value);
        else if (key == "cwd")
            record.cwd = value;
        else if (key == "pid")
            record.pid = std::stol(value);
        else if (key == "sid")
            record.sid = std::stol(value);
        else if (key == "stdin")
            record.stdinTarget = value;
        else if (key == "extra_fds")
            record.extraDescriptors = std::stoi(value);
        else if (key.rfind("env:", 0) == 0) {
            // 4 is the length of "env:". In "env:PATH=/bin" the '=' is at 8, so the name is the 4
            // characters from 4, "PATH", and the value starts at 9.
            const auto envEq = line.find('=', 4);
            record.environment[line.substr(4, envEq - 4)] = line.substr(envEq + 1);
        }
    }
    return record;
}

std::vector<long> zombieChildren()
{
    std::vector<long> zombies;
    const std::string me = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // An entry of /proc that is no process has no such file, and a process may end between the
        // listing and this read; both are passed over.
        if (!std::getline(in, stat)) continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read after ')'.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // Skips the ')' and the blank after it: "12 (a b) Z 7" leaves "Z 7", state then parent.
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        std::string ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == me) zombies.push_back(std::stol(entry.path().filename().string()));
    }
    return zombies;
}

fs::path recorderProgram() { return NUVOLAR_RECORDER_PATH; }

}  // namespace nuvolar::testing
