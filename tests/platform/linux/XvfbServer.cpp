#include "XvfbServer.h"

#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace nuvolar::testing {
namespace {

constexpr int kFirstDisplay = 150;
constexpr int kDisplayCount = 50;
constexpr auto kStartTimeout = std::chrono::seconds(10);

}  // namespace

bool XvfbServer::installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

XvfbServer::XvfbServer(int width, int height)
{
    if (!installed()) return;
    const int offset = static_cast<int>(::getpid() % kDisplayCount);
    for (int i = 0; i < kDisplayCount && !running(); ++i) {
        startOn(kFirstDisplay + (offset + i) % kDisplayCount, width, height);
    }
}

XvfbServer::~XvfbServer()
{
    if (connection_ != nullptr) xcb_disconnect(connection_);
    if (process_) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) process_->kill();
        process_->waitForFinished(1000);
    }
}

bool XvfbServer::startOn(int number, int width, int height)
{
    if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) return false;
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    const QString size = QStringLiteral("%1x%2x24").arg(width).arg(height);
    process->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"), size,
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!process->waitForStarted(5000)) return false;
    const std::string name = ":" + std::to_string(number);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (process->state() != QProcess::Running) return false;  // that display was taken
        xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(c) == 0) {
            connection_ = c;
            display_ = name;
            process_ = std::move(process);
            return true;
        }
        xcb_disconnect(c);
        QThread::msleep(20);
    }
    process->kill();
    process->waitForFinished(1000);
    return false;
}

xcb_screen_t* XvfbServer::screen() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data; }

xcb_atom_t XvfbServer::atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

}  // namespace nuvolar::testing
