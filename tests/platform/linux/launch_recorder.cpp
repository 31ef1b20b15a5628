// A program for the launch tests to start. It writes down what it was given
// and where it runs, so a test can check what the launch service did:
//
//   NUVOLAR_RECORD_FILE=path   write the record to path (atomically: a
//                              temporary file renamed into place)
//   NUVOLAR_RECORD_APPEND=1    append one line "argv[1] argv[2] ..." instead
//   NUVOLAR_RECORD_STAMP=path  write only the CLOCK_MONOTONIC nanoseconds at
//                              which the process began (taken in a
//                              constructor that runs before main)
//   NUVOLAR_RECORD_WINDOW=1    then show an X window named "recorder" with
//                              _NET_WM_PID, and stay for up to ten seconds
//                              (only the nuvolar_window_recorder build)
//   NUVOLAR_RECORD_EXIT=n      exit with status n
//
// The plain build links nothing but the C library, so that its start-up,
// which the launch benchmark times, is the kernel's and the loader's alone.
#ifdef NUVOLAR_RECORDER_WITH_WINDOW
#include <xcb/xcb.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

long long startNanoseconds = 0;

__attribute__((constructor(101))) void stampStart()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    startNanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool writeAtomically(const std::string& path, const std::string& text)
{
    const std::string staging = path + ".part" + std::to_string(getpid());
    FILE* out = std::fopen(staging.c_str(), "w");
    if (out == nullptr) return false;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return std::rename(staging.c_str(), path.c_str()) == 0;
}

std::string linkOf(const char* path)
{
    char target[PATH_MAX] = {};
    const ssize_t n = readlink(path, target, sizeof(target) - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

std::string record(int argc, char** argv)
{
    std::string text = "argc=" + std::to_string(argc) + "\n";
    for (int i = 0; i < argc; ++i) text += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
    char cwd[PATH_MAX] = {};
    text += std::string("cwd=") + (getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : "?") + "\n";
    text += "pid=" + std::to_string(getpid()) + "\n";
    text += "sid=" + std::to_string(getsid(0)) + "\n";
    text += "stdin=" + linkOf("/proc/self/fd/0") + "\n";
    int open = 0;
    for (int fd = 3; fd < 1024; ++fd) open += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    text += "extra_fds=" + std::to_string(open) + "\n";
    for (char** e = environ; *e != nullptr; ++e) text += std::string("env:") + *e + "\n";
    return text;
}

void appendLine(const std::string& path, int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    line += "\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    (void)!write(fd, line.data(), line.size());
    close(fd);
}

#ifdef NUVOLAR_RECORDER_WITH_WINDOW
void showWindow()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 120, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    auto intern = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return atom;
    };
    const uint32_t pid = static_cast<uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, intern("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 8, "recorder");
    xcb_map_window(c, window);
    xcb_flush(c);
    sleep(10);
    xcb_disconnect(c);
}
#else
void showWindow() {}
#endif

}  // namespace

int main(int argc, char** argv)
{
    if (const char* stamp = std::getenv("NUVOLAR_RECORD_STAMP")) {
        writeAtomically(stamp, std::to_string(startNanoseconds) + "\n");
    }
    if (const char* file = std::getenv("NUVOLAR_RECORD_FILE")) {
        if (std::getenv("NUVOLAR_RECORD_APPEND") != nullptr) {
            appendLine(file, argc, argv);
        } else {
            writeAtomically(file, record(argc, argv));
        }
    }
    if (std::getenv("NUVOLAR_RECORD_WINDOW") != nullptr) showWindow();
    const char* status = std::getenv("NUVOLAR_RECORD_EXIT");
    return status != nullptr ? std::atoi(status) : 0;
}
