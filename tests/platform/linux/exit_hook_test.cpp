// The exit hook runs when the program is ended by exit() from inside, as Qt
// ends it on a lost display, and at no other end.
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "fakes/ScratchDirectory.h"
#include "platform/linux/ExitHook.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvolar::testing {
namespace {

namespace fs = std::filesystem;
using platform::ExitHook;

std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a child that runs `body` and then calls exit(code) leaves in the
// marker file, and its exit status.
std::pair<std::string, int> inChild(const fs::path& marker, const std::function<void()>& body, int code)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        std::exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {readAll(marker), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ExitHookTest, RunsOnceAtAnExitWhileArmedAndKeepsTheStatus)
{
    fakes::ScratchDirectory scratch("nuvolar-exit-hook-");
    const fs::path marker = scratch / "marker";
    const auto mark = [marker](const char* what) {
        return [marker, what] { std::ofstream(marker, std::ios::app) << what << '\n'; };
    };
    struct Case {
        const char* name;
        std::function<void()> body;
        const char* marked;
    };
    const Case cases[] = {
        {"armed", [&] { new ExitHook(mark("first")); }, "first\n"},
        {"disarmed", [&] { ExitHook hook(mark("never")); }, ""},
        {"a second hook while one is armed",
         [&] {
             new ExitHook(mark("first"));
             auto* second = new ExitHook(mark("second"));
             if (second->armed()) std::ofstream(marker, std::ios::app) << "second armed\n";
         },
         "first\n"},
        {"a hook after one is gone",
         [&] {
             {
                 ExitHook gone(mark("gone"));
             }
             new ExitHook(mark("next"));
         },
         "next\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(marker);
        const auto [marked, status] = inChild(marker, c.body, 1);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(status, 1);
    }
}

// A real program on a real X server that goes away: Qt ends it with
// exit(1), and the hook has run by then.
TEST(ExitHookTest, RunsWhenTheXServerGoesAway)
{
    if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
    fakes::ScratchDirectory scratch("nuvolar-exit-hook-");
    const fs::path marker = scratch / "marker";
    std::optional<XvfbServer> x;
    x.emplace();
    ASSERT_TRUE(x->running());
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x->display()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(QStringLiteral(NUVOLAR_EXIT_HOOK_PROBE_PATH), {QString::fromStdString(marker.string())});
    ASSERT_TRUE(eventually([&] { return readAll(marker) == "ready\n"; }, std::chrono::seconds(10)));

    x.reset();
    ASSERT_TRUE(probe.waitForFinished(10000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 1);
    EXPECT_EQ(readAll(marker), "ready\nsaved\n");
}

}  // namespace
}  // namespace nuvolar::testing
