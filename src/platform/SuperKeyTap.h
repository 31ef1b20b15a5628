#pragma once

#include <cstdint>
#include <set>

namespace nuvolar::platform {

// When a press and release of the Super key counts as a tap of the key
// alone, which opens or closes the Start menu: Super went down while no
// other key was held, came up again within the click time, and no other key
// and no mouse button was pressed in between. Anything else (Super+E,
// Super+drag, a long hold) belongs to whoever binds that combination.
//
// The events come in the server's order with the server's timestamps in
// milliseconds; the clock wraps round after 49 days, which the difference
// of two unsigned times survives.
class SuperKeyTap {
public:
    enum class Event { SuperPressed, SuperReleased, OtherKeyPressed, OtherKeyReleased, ButtonPressed };

    explicit SuperKeyTap(std::uint32_t clickTimeMs) : clickTimeMs_(clickTimeMs) {}

    // `key` tells the other keys apart (their key codes), so that a key
    // that repeats or was held before Super is counted once. True when this
    // event ends a tap.
    bool take(Event event, std::uint32_t time, std::uint32_t key = 0);

private:
    std::uint32_t clickTimeMs_;
    std::set<std::uint32_t> othersDown_;
    std::uint32_t pressedAt_ = 0;
    bool superDown_ = false;
    bool candidate_ = false;
};

}  // namespace nuvolar::platform
