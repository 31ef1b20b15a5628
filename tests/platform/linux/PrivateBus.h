/*
 * Runs a dbus-daemon for as long as the object lives: the constructor writes its configuration,
 * starts it and reads the address it prints, and the destructor ends it. A failed start throws
 * nothing; it shows as an empty address().
 */
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <fstream>

namespace nuvolar::testing {

// A message bus of the test's own (dbus-daemon with a minimal policy).
class PrivateBus {
public:
    explicit PrivateBus(const std::filesystem::path& directory)
    {
        const std::filesystem::path config = directory / "bus.conf";
        // `directory` has to exist, as the stream makes no folders. It closes with this statement,
        // so the daemon finds the whole file.
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:path=" << (directory / "bus").string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
        // Without forking the daemon stays the direct child of daemon_, which the destructor can
        // then end. The address goes to descriptor 1, its standard output, where readLine() picks
        // it up.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + QString::fromStdString(config.string()),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.terminate();
        // Asked to end first, and killed if it is still there after two seconds.
        if (!daemon_.waitForFinished(2000)) daemon_.kill();
    }
    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace nuvolar::testing
