// Prints the double-click interval, in milliseconds, that Qt applies on the
// display in $DISPLAY: a second press within it is a double click to the
// bar. Qt takes it from the display's XSETTINGS (Net/DoubleClickTime) when a
// settings manager runs there, else from its own default. Tests of a
// second, separate press wait just past it.
#include <QGuiApplication>
#include <QStyleHints>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::printf("%d\n", QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return 0;
}
