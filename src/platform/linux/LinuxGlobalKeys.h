#pragma once

#include "platform/GlobalKeys.h"
#include "platform/SuperKeyTap.h"
#include "platform/linux/KeyboardMapping.h"
#include "platform/linux/XConnection.h"
#include "platform/linux/XInputRequests.h"

#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace nuvolar::platform {

// The global keys on X11, on a connection of their own.
//
// Super alone is watched, never grabbed: the service reads the XInput 2 raw
// key and button events of the root window, which the server sends to
// every client that asks, whoever has the focus or a grab, and which take
// nothing away from anybody. A grab of bare Super (even a synchronous one
// that replays the key) would sit between the window manager and every
// Super+X binding it has, and would freeze the keyboard whenever the bar is
// slow to answer. Raw events reach the bar even while another program holds
// the whole keyboard (a screen locker, say), so a tap is passed on with a
// note whether the keyboard was held: the service tries to take the
// keyboard for an instant and lets go at once.
//
// Super+R is a passive grab on the root window (with and without Caps Lock
// and Num Lock), so the program that has the focus does not see it as well.
// When another program has grabbed that key first, it stays with that
// program. A new keyboard mapping (setxkbmap, xmodmap) moves the keys: the
// service finds them again and grabs Super+R where it now is.
class LinuxGlobalKeys : public GlobalKeys {
public:
    // `clickTimeMs`: the longest press that still counts as a tap.
    explicit LinuxGlobalKeys(int clickTimeMs, std::string displayName = {});
    ~LinuxGlobalKeys() override;
    LinuxGlobalKeys(const LinuxGlobalKeys&) = delete;
    LinuxGlobalKeys& operator=(const LinuxGlobalKeys&) = delete;

    void watch(Handler handler) override;

    // What watch() could not take, as it told standard error; empty when it
    // took both keys.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    bool watchSuperAlone();
    void findKeys();
    bool grabRunKey();
    void releaseRunKey();
    void followNewMapping();
    void complain(std::string problem);
    void readEvents();
    void takeRawEvent(const void* event);
    bool keyboardHeld();
    std::uint16_t modifierMaskOf(const std::vector<xcb_keycode_t>& keycodes, std::uint16_t fallback);

    XConnection x_;
    XInputRequests input_;
    KeyboardMapping mapping_;
    SuperKeyTap tap_;
    Handler handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<xcb_keycode_t> superKeys_;
    std::vector<xcb_keycode_t> runKeys_;
    std::uint16_t superMask_ = 0;
    std::uint8_t inputOpcode_ = 0;
    bool runGrabbed_ = false;
    std::vector<std::string> problems_;
};

}  // namespace nuvolar::platform
