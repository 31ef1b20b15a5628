/*
 * Runs an Xvfb child process for the length of a test and keeps one xcb connection to it. The
 * constructor starts the server, reads the display number from its output and connects. It stores
 * the connection, the name and the process only when all of that worked, so running() tells a test
 * whether the other accessors may be used. The destructor disconnects before it stops the server.
 */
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

constexpr int kStartTimeoutMs = 10000;

}  // namespace

bool XvfbServer::installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

XvfbServer::XvfbServer(int width, int height)
{
    if (!installed()) return;
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString size = QStringLiteral("%1x%2x24").arg(width).arg(height);
    // -displayfd 1: the display number comes on the server's standard output.
    process->start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    size, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!process->waitForStarted(5000)) return;
    QByteArray number;
    // The number may arrive in pieces, so reading goes on until the newline, and a wait that fails
    // ends it. An output of "157\n" is trimmed and gives the name ":157".
    while (!number.contains('\n') && process->waitForReadyRead(kStartTimeoutMs))
        number += process->readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) return;
    const std::string name = ":" + number.toStdString();
    xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
    // xcb_connect does not return null on failure; the error shows only here, and the failed
    // connection must still be disconnected to free it.
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    display_ = name;
    process_ = std::move(process);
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

xcb_screen_t* XvfbServer::screen() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data; }

xcb_atom_t XvfbServer::atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

}  // namespace nuvolar::testing
