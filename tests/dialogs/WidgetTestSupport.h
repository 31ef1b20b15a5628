#pragma once

#include "support/FindChild.h"
#include "support/QtTestApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Helpers of the dialog widget tests: the program's QApplication (the
// offscreen platform comes from the environment CTest sets), and key
// presses delivered the way the window system delivers them, so that
// ignored keys travel up to the dialog as they do on the screen.
namespace nuvolar::dialogs::testing {

using widget_testing::child;

inline QPushButton* button(const QObject& form, const char* name) { return child<QPushButton>(form, name); }

inline QApplication& testApplication() { return nuvolar::widget_testing::qtTestApplication(); }

// The first member of a fixture whose other members are widgets.
struct WithApplication {
    WithApplication() { testApplication(); }
};

inline void pressKey(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        pressKey(target, key, QString(c));
    }
}

}  // namespace nuvolar::dialogs::testing
