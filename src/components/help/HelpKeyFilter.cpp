#include "components/help/HelpKeyFilter.h"

#include "components/help/HelpContext.h"
#include "platform/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <set>
#include <utility>

namespace nuvolar::components {

namespace {

// More nested popups than any menu of the program has; a popup that will
// not close must not keep the loop below going.
constexpr int kMaxPopups = 32;

// One step outwards from `object`: from a menu to the menu that holds the
// item opening it, from anything else to its parent object.
const QObject* outwards(const QObject* object)
{
    if (const auto* menu = qobject_cast<const QMenu*>(object)) {
        for (QObject* holder : menu->menuAction()->associatedObjects()) {
            if (qobject_cast<QMenu*>(holder) && holder != menu) {
                return holder;
            }
        }
    }
    return object->parent();
}

void closePopups()
{
    for (int i = 0; i < kMaxPopups; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) {
            return;
        }
        popup->close();
    }
}

}  // namespace

HelpKeyFilter::HelpKeyFilter(platform::HelpViewer& help, std::string helpFile, QObject* parent)
    : QObject(parent), help_(help), helpFile_(std::move(helpFile))
{}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() != Qt::Key_F1 || held != Qt::NoModifier) {
        return false;
    }
    // A popup of our own kind (not a QMenu) knows its highlighted item and
    // answers F1 itself.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup && !qobject_cast<QMenu*>(popup)) {
        return false;
    }
    if (!key->isAutoRepeat()) {
        showHelpFor(watched);
    }
    // Taken here: neither the control nor its parents see this F1.
    event->accept();
    return true;
}

int HelpKeyFilter::contextOf(const QObject* object)
{
    std::set<const QObject*> seen;
    while (object && seen.insert(object).second) {
        if (const int context = helpContext(object)) {
            return context;
        }
        if (const auto* menu = qobject_cast<const QMenu*>(object)) {
            if (const int context = helpContext(menu->menuAction())) {
                return context;
            }
        }
        object = outwards(object);
    }
    return 0;
}

int HelpKeyFilter::contextOfMenuItem(const QMenu& menu, const QAction* item)
{
    if (item) {
        if (const int context = helpContext(item)) {
            return context;
        }
    }
    return contextOf(&menu);
}

void HelpKeyFilter::showHelpFor(QObject* watched)
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        const int context = contextOfMenuItem(*menu, menu->activeAction());
        closePopups();
        showHelp(context);
        return;
    }
    // A key reaches the window first, then its focused control; either way
    // the control is where the user is.
    QObject* control = qobject_cast<QWidget*>(watched);
    if (!control) {
        control = QApplication::focusWidget();
    }
    showHelp(contextOf(control));
}

void HelpKeyFilter::showHelp(int context)
{
    if (context != 0) {
        help_.showContext(helpFile_, context);
    } else {
        help_.showContents(helpFile_);
    }
}

}  // namespace nuvolar::components
