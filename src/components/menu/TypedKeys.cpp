#include "components/menu/TypedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace nuvolar::components {

namespace {

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key)
{
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                                       static_cast<ushort>(key.count()));
}

}  // namespace

TypedKeys::TypedKeys(std::function<bool(const QWidget&)> ownWindow, std::function<void()> closeMenus, QObject* parent)
    : QObject(parent), ownWindow_(std::move(ownWindow)), closeMenus_(std::move(closeMenus))
{}

TypedKeys::~TypedKeys() { disconnect(focusWatch_); }

// The window comes up inside the command (a modal dialog runs its own event
// loop); the keys are handed on the moment a control of it has the focus.
void TypedKeys::begin(const QKeyEvent& first)
{
    held_.clear();
    held_.push_back(copyOf(first));
    holding_ = true;
    handedOn_ = false;
    target_ = nullptr;
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { handOn(); });
}

void TypedKeys::end()
{
    disconnect(focusWatch_);
    holding_ = false;
    held_.clear();
    target_ = nullptr;
}

// Keys still on their way once the keys were handed on (sent to the menu
// before it let the keyboard go) follow the others.
void TypedKeys::hold(const QKeyEvent& key)
{
    if (target_) {
        std::unique_ptr<QKeyEvent> copy = copyOf(key);
        QCoreApplication::sendEvent(target_, copy.get());
    } else if (!handedOn_) {
        held_.push_back(copyOf(key));
    }
}

void TypedKeys::handOn()
{
    QWidget* focus = QApplication::focusWidget();
    if (!holding_ || handedOn_ || focus == nullptr || ownWindow_(*focus->window())) return;
    handedOn_ = true;
    if (focus->window()->property(kTakesTypedText).toBool()) target_ = focus;
    for (const std::unique_ptr<QKeyEvent>& key : std::exchange(held_, {})) {
        if (target_) QCoreApplication::sendEvent(target_, key.get());
    }
    if (closeMenus_) closeMenus_();
}

}  // namespace nuvolar::components
