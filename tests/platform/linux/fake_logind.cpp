// Stands in for systemd-logind on a private bus, for the session tests: it
// answers the calls the session service makes and writes each one down.
//
//   nuvolar_fake_logind <bus address> <record file> [refuse|hang]
//
// With "refuse" every call is answered with an access-denied error, as
// logind does when polkit says no; with "hang" no call is ever answered.
// Prints "ready" on stdout once the name is owned.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string recordFile;
std::string mode;

void note(const std::string& line) { std::ofstream(recordFile, std::ios::app) << line << "\n"; }

}  // namespace

// Answers the call being handled as the mode says; the normal answer is
// the slot's own return.
void answer(QDBusContext& call)
{
    if (mode == "refuse") call.sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused"));
    if (mode == "hang") call.setDelayedReply(true);  // and never send it
}

class Manager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        note("GetSessionByPID " + std::to_string(pid));
        answer(*this);
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_31"));
    }
    void Reboot(bool interactive)
    {
        note(std::string("Reboot ") + (interactive ? "true" : "false"));
        answer(*this);
    }
};

class Session : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
public slots:
    void Terminate()
    {
        note("Terminate");
        answer(*this);
    }
};

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    QCoreApplication app(argc, argv);
    recordFile = argv[2];
    mode = argc > 3 ? argv[3] : "";
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("fake-logind"));
    Manager manager;
    Session session;
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportAllSlots) ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/login1/session/_31"), &session,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_logind.moc"
