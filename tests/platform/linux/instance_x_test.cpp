/*
 * Starts the probe twice on an Xvfb display and checks that the second run brings the first one's
 * window to the front and ends with 0. Both processes get the same socket directory, name and
 * marker file, which is how the second finds the first. The marker's text tells the test how far
 * the first copy has got, and the X stacking order tells whether its window really moved.
 */
#include "LaunchRecord.h"
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "fakes/ScratchDirectory.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;

// A file that does not exist yet reads as empty text, so callers can simply poll it.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InstanceOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(x_.running());
    }

    void TearDown() override
    {
        // This runs after a skipped SetUp too; on a process that was never started these calls do
        // nothing.
        first_.terminate();
        if (!first_.waitForFinished(3000)) first_.kill();
    }

    void startProbe(QProcess& probe)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x_.display()));
        // Forces the X11 backend, so the window lands on Xvfb even where Qt would choose Wayland.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(QStringLiteral(NUVOLAR_INSTANCE_PROBE_PATH),
                    {QString::fromStdString((scratch_ / "run").string()), QStringLiteral("probe"),
                     QString::fromStdString(marker().string())});
    }

    fs::path marker() const { return scratch_ / "marker.txt"; }

    // The probe's top-level window: the root's child named "nuvolar-probe".
    xcb_window_t probeWindow() const
    {
        for (xcb_window_t w : stackingOrder(x_.connection(), x_.root())) {
            if (stringProperty(x_.connection(), w, XCB_ATOM_WM_NAME) == "nuvolar-probe") return w;
        }
        return XCB_WINDOW_NONE;
    }

    int stackIndex(xcb_window_t window) const
    {
        const auto order = stackingOrder(x_.connection(), x_.root());
        // A window missing from the list gets the list's length: in {7, 9, 12}, 9 gives 1 and 20
        // gives 3.
        return static_cast<int>(std::find(order.begin(), order.end(), window) - order.begin());
    }

    XvfbServer x_;
    fakes::ScratchDirectory scratch_{"nuvolar-probe-"};
    QProcess first_;
};

TEST_F(InstanceOnX, ASecondCopyRaisesTheFirstAndEndsWithZero)
{
    startProbe(first_);
    // "ready" is written only once the probe listens; a second copy started earlier could find
    // nobody to ask.
    ASSERT_TRUE(
        eventually([&] { return readAll(marker()).find("ready") != std::string::npos; }, std::chrono::seconds(10)));
    xcb_window_t probe = XCB_WINDOW_NONE;
    ASSERT_TRUE(eventually([&] { return (probe = probeWindow()) != XCB_WINDOW_NONE; }, std::chrono::seconds(5)));

    const xcb_window_t cover = createWindow(x_, "cover");
    // Pins the starting order, so that the opposite comparison further down proves a raise.
    ASSERT_LT(stackIndex(probe), stackIndex(cover));

    QProcess second;
    startProbe(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(
        eventually([&] { return readAll(marker()).find("activated") != std::string::npos; }, std::chrono::seconds(5)));
    EXPECT_TRUE(eventually([&] { return stackIndex(probe) > stackIndex(cover); }, std::chrono::seconds(5)))
        << "the first copy's window was not raised";
    EXPECT_EQ(first_.state(), QProcess::Running);
}

}  // namespace
}  // namespace nuvolar::testing
