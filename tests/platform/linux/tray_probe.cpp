// A program with a QSystemTrayIcon, for the notification area's tests. Qt
// speaks the D-Bus protocol (StatusNotifierItem) when a watcher with a
// host is on the session bus, and the X protocol (XEmbed) when there is
// none, so this one program drives both.
//
//   nuvolar_tray_probe RECORD COLOUR [SECOND_COLOUR [icon-changes]]
//
// The icon is a square of COLOUR (#rrggbb). What reaches the program is
// appended to RECORD, a line each: "ready", "activated trigger|middle|
// context|double", "chose <item>" (its text without "&"). A middle click
// asks for attention (showMessage), with an icon of SECOND_COLOUR; with
// "icon-changes" it changes the icon instead, to SECOND_COLOUR and back.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

QString recordFile;

void record(const QString& line)
{
    QFile file(recordFile);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write((line + QLatin1Char('\n')).toUtf8());
}

QIcon square(const QColor& colour)
{
    QIcon icon;
    for (const int size : {16, 22, 32, 48}) {
        QPixmap picture(size, size);
        picture.fill(colour);
        icon.addPixmap(picture);
    }
    return icon;
}

QString reasonName(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return QStringLiteral("trigger");
    case QSystemTrayIcon::MiddleClick: return QStringLiteral("middle");
    case QSystemTrayIcon::Context: return QStringLiteral("context");
    case QSystemTrayIcon::DoubleClick: return QStringLiteral("double");
    default: return QStringLiteral("unknown");
    }
}

void addChoice(QMenu& menu, const QString& text)
{
    QAction* action = menu.addAction(text);
    QObject::connect(action, &QAction::triggered, [text] { record(QStringLiteral("chose ") + QString(text).remove('&')); });
}

void fillMenu(QMenu& menu)
{
    addChoice(menu, QStringLiteral("&Open probe"));
    menu.addSeparator();
    QAction* checked = menu.addAction(QStringLiteral("&Checked option"));
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction* greyed = menu.addAction(QStringLiteral("&Greyed"));
    greyed->setEnabled(false);
    QMenu* more = menu.addMenu(QStringLiteral("&More"));
    addChoice(*more, QStringLiteral("&Inner"));
    addChoice(menu, QStringLiteral("&Last"));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tray probe"));
    application.setQuitOnLastWindowClosed(false);
    if (argc < 3) return 2;
    recordFile = QString::fromLocal8Bit(argv[1]);
    const QColor colour(QString::fromLatin1(argv[2]));
    const QColor attention(QString::fromLatin1(argc > 3 ? argv[3] : argv[2]));
    const bool iconChanges = argc > 4 && qstrcmp(argv[4], "icon-changes") == 0;
    bool second = false;

    QMenu menu;
    fillMenu(menu);
    QSystemTrayIcon icon(square(colour));
    icon.setToolTip(QStringLiteral("Tray probe"));
    icon.setContextMenu(&menu);
    QObject::connect(&icon, &QSystemTrayIcon::activated, [&](QSystemTrayIcon::ActivationReason reason) {
        record(QStringLiteral("activated ") + reasonName(reason));
        if (reason == QSystemTrayIcon::MiddleClick && iconChanges) {
            second = !second;
            icon.setIcon(square(second ? attention : colour));
        } else if (reason == QSystemTrayIcon::MiddleClick) {
            icon.showMessage(QStringLiteral("Tray probe"), QStringLiteral("Look here"), square(attention), 60000);
        }
    });
    icon.show();
    QTimer::singleShot(0, [] { record(QStringLiteral("ready")); });
    return application.exec();
}
