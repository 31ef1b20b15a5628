#pragma once

#include "app/bar/BarFocusStop.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace nuvolar::platform {
class Desktop;
}

namespace nuvolar::app {

class FocusMarker;

// The bar's keyboard route. The bar is a dock, which window managers do
// not hand the keyboard to by themselves: it takes it when asked (Tab in
// the open Start menu, `nuvolar --focus`) and then walks its focus stops,
// which each part of the bar offers in its order (see BarFocusStop):
//   Right, Tab / Left, Shift+Tab   the next / previous stop, round the ends
//   Home, End                      the first / last stop
//   Enter, Return, Space           activate the stop, as a click would
//   the Menu key, Shift+F10        open the stop's menu
//   Esc                            give the keyboard back to the window
//                                  that had it before
// A stop shows a focus frame while it has the keyboard. Once the bar's
// window is no longer the active one the route ends, so a later click on
// the bar finds no stop focused.
class BarKeyboard : public QObject {
    Q_OBJECT
public:
    BarKeyboard(QWidget& bar, platform::Desktop& desktop);
    ~BarKeyboard() override;
    BarKeyboard(const BarKeyboard&) = delete;
    BarKeyboard& operator=(const BarKeyboard&) = delete;

    void setPart(BarFocusPart part, BarFocusStops stops);
    // How the bar's window takes the keyboard (platform/linux's dock focus);
    // without one, it asks as a task list asks (platform::Desktop).
    void setKeyboardRequest(std::function<bool(std::uint64_t window)> request) { request_ = std::move(request); }
    // The stops that can take the keyboard now (shown and enabled), in order.
    std::vector<BarFocusStop> stops() const;

    // The bar's window takes the keyboard, on the first stop of `part` (or
    // the first stop of all when that part has none).
    void enter(BarFocusPart part = BarFocusPart::Start);
    void leave();
    // The control the route rests on; null while the route is not walked.
    QWidget* current() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeKey(const QKeyEvent& key);
    void move(int step);
    void moveTo(const BarFocusStop& stop);
    void end();
    int currentIndex(const std::vector<BarFocusStop>& all) const;
    std::vector<BarFocusStop> stopsOf(BarFocusPart part) const;

    QWidget& bar_;
    platform::Desktop& desktop_;
    std::array<BarFocusStops, kBarFocusPartCount> parts_;
    QPointer<QWidget> current_;
    Qt::FocusPolicy currentPolicy_ = Qt::NoFocus;
    FocusMarker* marker_ = nullptr;
    std::uint64_t previousWindow_ = 0;
    std::function<bool(std::uint64_t window)> request_;
};

}  // namespace nuvolar::app
