#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace nuvolar::components {

// The keys typed into an open menu that are meant for a window the typing
// opens (the Run dialog's search, for text typed in the Start menu). The
// menu keeps the keyboard (its grab) while that window comes up, so that
// no key goes to whichever program had the keyboard before; the keys are
// held here, and handed to that window's focused control once it has the
// keyboard, then the menus close. A window takes typed text when it has
// the dynamic property kTakesTypedText set; any other (a password
// question on the way) gets none of them.
class TypedKeys : public QObject {
public:
    static constexpr const char* kTakesTypedText = "nuvolarTakesTypedText";

    // `ownWindow`: whether a window is one of the menus; `closeMenus`
    // closes them once the keys are handed on.
    TypedKeys(std::function<bool(const QWidget&)> ownWindow, std::function<void()> closeMenus, QObject* parent);
    ~TypedKeys() override;

    // Holding starts with the key that opened the window, and ends with
    // end() (the window's command is over) at the latest.
    void begin(const QKeyEvent& first);
    void end();
    bool holding() const { return holding_; }
    // A key press or release that came to the menus while holding.
    void hold(const QKeyEvent& key);

private:
    void handOn();

    std::function<bool(const QWidget&)> ownWindow_;
    std::function<void()> closeMenus_;
    bool holding_ = false;
    bool handedOn_ = false;
    std::vector<std::unique_ptr<QKeyEvent>> held_;
    QPointer<QWidget> target_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace nuvolar::components
