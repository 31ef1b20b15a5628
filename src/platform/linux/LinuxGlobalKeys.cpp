/*
 * Turns two X11 key actions into calls of one handler: a tap of Super alone and the press of
 * Super+R. Watching loads the keyboard mapping, finds the keycodes, then asks for raw input events
 * and grabs Super+R; the two succeed or fail separately. A socket notifier then runs the event
 * loop, which passes raw events to the tap detector, reports the grabbed key directly and follows
 * keyboard mapping changes. Keycodes, the Super modifier bit and the grab flag are shared state,
 * so a grab has to be released with the old keycodes before new ones are looked up.
 */
#include "platform/linux/LinuxGlobalKeys.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace nuvolar::platform {
namespace {

// X11 keysyms (X11/keysymdef.h).
constexpr xcb_keysym_t kSuperL = 0xffeb, kSuperR = 0xffec, kLowerR = 0x72, kUpperR = 0x52, kNumLock = 0xff7f;

// The code stays 32 bits wide as raw events deliver it; cut to 8 bits, 389 would pass for keycode
// 133.
bool isOneOf(const std::vector<xcb_keycode_t>& codes, std::uint32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// A negative time becomes 0, since converting -1 to unsigned would allow a press of 4294967295 ms.
LinuxGlobalKeys::LinuxGlobalKeys(int clickTimeMs, std::string displayName)
    : x_(std::move(displayName)), tap_(static_cast<std::uint32_t>(std::max(clickTimeMs, 0)))
{}

LinuxGlobalKeys::~LinuxGlobalKeys()
{
    notifier_.reset();
    if (x_.ready()) {
        releaseRunKey();
        // Ungrab requests only wait in xcb's buffer until they are flushed.
        xcb_flush(x_.get());
    }
}

void LinuxGlobalKeys::releaseRunKey()
{
    if (!runGrabbed_) return;
    for (xcb_keycode_t code : runKeys_) xcb_ungrab_key(x_.get(), code, x_.root(), XCB_MOD_MASK_ANY);
    runGrabbed_ = false;
}

void LinuxGlobalKeys::findKeys()
{
    superKeys_ = mapping_.keycodesFor({kSuperL, kSuperR});
    runKeys_ = mapping_.keycodesFor({kLowerR, kUpperR});
    // Super is usually on Mod4, which is assumed when the server's modifier map does not list the
    // key.
    superMask_ = modifierMaskOf(superKeys_, XCB_MOD_MASK_4);
}

void LinuxGlobalKeys::followNewMapping()
{
    // Read first, because releaseRunKey() clears the flag.
    const bool hadRunKey = runGrabbed_;
    releaseRunKey();
    mapping_.forget();
    if (!mapping_.load(x_.get())) return;
    findKeys();
    if (hadRunKey) grabRunKey();
    xcb_flush(x_.get());
}

void LinuxGlobalKeys::complain(std::string problem)
{
    std::fprintf(stderr, "Nuvolar: %s\n", problem.c_str());
    problems_.push_back(std::move(problem));
}

void LinuxGlobalKeys::watch(Handler handler)
{
    handler_ = std::move(handler);
    if (!x_.ready() || !mapping_.load(x_.get())) {
        complain("no X display: the Super key and Super+R do nothing");
        return;
    }
    findKeys();
    const bool watching = watchSuperAlone();
    const bool grabbed = grabRunKey();
    xcb_flush(x_.get());
    // One key is enough to go on; with neither there are no events to wait for.
    if (!watching && !grabbed) return;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    // Replies read above may have brought events along.
    readEvents();
}

bool LinuxGlobalKeys::watchSuperAlone()
{
    if (superKeys_.empty()) {
        complain("the keyboard has no Super key: the Start menu opens by mouse and Alt+S only");
        return false;
    }
    const xcb_query_extension_reply_t* input = input_.extension(x_.get());
    // Version 2.1 is the first whose raw events come during other clients' grabs.
    XReply<xcb_input_xi_query_version_reply_t> version(
        input != nullptr && input->present != 0 ? input_.queryVersion(x_.get(), 2, 2) : nullptr);
    if (!version || (version->major_version == 2 && version->minor_version < 1)) {
        complain("the X server has no XInput 2.1: the Super key alone does not open the Start menu");
        return false;
    }
    // The server assigns this number at run time; takeRawEvent() uses it to tell XInput events
    // from those of other extensions.
    inputOpcode_ = input->major_opcode;
    input_.selectEvents(x_.get(), x_.root(), XCB_INPUT_DEVICE_ALL_MASTER,
                        XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                            XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
    return true;
}

// Num Lock and Caps Lock change the modifier state of every key press, so
// the key is grabbed with each of their combinations.
bool LinuxGlobalKeys::grabRunKey()
{
    if (runKeys_.empty() || superKeys_.empty()) {
        complain("the keyboard has no Super or R key: Super+R does nothing");
        return false;
    }
    // Without a Num Lock modifier this is 0, and the four combinations below merely repeat two.
    // Grabbing the same combination again from the same connection is no error.
    const std::uint16_t numLock = modifierMaskOf(mapping_.keycodesFor({kNumLock}), 0);
    // With Num Lock on Mod2 (16) and Caps Lock at 2, the values are 0, 2, 16 and 18; with Super on
    // Mod4 (64) the grabs use 64, 66, 80 and 82.
    const std::array<std::uint16_t, 4> locks{0, XCB_MOD_MASK_LOCK, numLock,
                                             static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
    bool refused = false;
    for (xcb_keycode_t code : runKeys_) {
        for (std::uint16_t lock : locks) {
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(x_.get(), 1, x_.root(), static_cast<std::uint16_t>(superMask_ | lock), code,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // Waits for the server's verdict on this grab; an error here means the combination was
            // not granted, as when another client already has it.
            XReply<xcb_generic_error_t> error(xcb_request_check(x_.get(), cookie));
            refused = refused || error != nullptr;
        }
    }
    if (refused) {
        // One refusal gives up all combinations, including those granted, so that Super+R does not
        // work or fail depending on the lock keys. Ungrabbing touches only this connection's own
        // grabs.
        for (xcb_keycode_t code : runKeys_) xcb_ungrab_key(x_.get(), code, x_.root(), XCB_MOD_MASK_ANY);
        complain(
            "another program holds Super+R; it stays with that program (the Run dialog opens from the Start menu)");
        return false;
    }
    runGrabbed_ = true;
    return true;
}

// The modifier bit the keys are on in the server's modifier mapping.
std::uint16_t LinuxGlobalKeys::modifierMaskOf(const std::vector<xcb_keycode_t>& keycodes, std::uint16_t fallback)
{
    XReply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(x_.get(), xcb_get_modifier_mapping(x_.get()), nullptr));
    if (!reply) return fallback;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            // The map is eight rows of `perModifier` keycodes, padded with 0. With 4 per row,
            // index 25 is row 6, entry 1, and a match there returns 1 << 6 = 64, which is Mod4.
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != 0 && isOneOf(keycodes, code)) return static_cast<std::uint16_t>(1u << modifier);
        }
    }
    return fallback;
}

void LinuxGlobalKeys::readEvents()
{
    // Runs until the queue is empty, because handling an event may wait for a reply, and that can
    // move further events from the socket into xcb's queue, where the notifier would not notice
    // them.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
        XReply<xcb_generic_event_t> owned(event);
        // The top bit only marks events sent by another client, so 0x82 is still type 2, a key
        // press.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_GE_GENERIC) {
            takeRawEvent(event);
        } else if (type == XCB_KEY_PRESS && runGrabbed_ && handler_) {
            // The held flag needs no test here: a passive grab does not take effect while another
            // client holds the keyboard.
            handler_(GlobalKeyPress{GlobalKey::RunDialog, false});
        } else if (type == XCB_MAPPING_NOTIFY &&
                   reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request != XCB_MAPPING_POINTER) {
            // Buttons are not looked up by keycode, so a new pointer mapping is left out.
            followNewMapping();
        }
    }
}

void LinuxGlobalKeys::takeRawEvent(const void* event)
{
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != inputOpcode_) return;
    // Key and button raw events share this layout. For a button, `detail` is the button number, so
    // `super` means nothing and is not used in that case.
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(event);
    const bool super = isOneOf(superKeys_, raw->detail);
    SuperKeyTap::Event kind;
    switch (generic->event_type) {
    case XCB_INPUT_RAW_KEY_PRESS:
        kind = super ? SuperKeyTap::Event::SuperPressed : SuperKeyTap::Event::OtherKeyPressed;
        break;
    case XCB_INPUT_RAW_KEY_RELEASE:
        kind = super ? SuperKeyTap::Event::SuperReleased : SuperKeyTap::Event::OtherKeyReleased;
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS: kind = SuperKeyTap::Event::ButtonPressed; break;
    default: return;
    }
    // The detector comes first in the condition so that it sees each event even when no handler is
    // set.
    if (tap_.take(kind, raw->time, raw->detail) && handler_) {
        handler_(GlobalKeyPress{GlobalKey::StartMenu, keyboardHeld()});
    }
}

bool LinuxGlobalKeys::keyboardHeld()
{
    // The attempt itself is the test, as a grab held by another client makes it fail. No reply at
    // all counts as not held.
    XReply<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(
        x_.get(), xcb_grab_keyboard(x_.get(), 0, x_.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!reply) return false;
    if (reply->status != XCB_GRAB_STATUS_SUCCESS) return true;
    xcb_ungrab_keyboard(x_.get(), XCB_CURRENT_TIME);
    // Flushed at once, or the release would wait in the buffer and keep the keyboard from other
    // programs.
    xcb_flush(x_.get());
    return false;
}

}  // namespace nuvolar::platform
