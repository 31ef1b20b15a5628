/*
 * Follows key and button events and reports a tap when Super is released while candidate_ still
 * holds and the click time has not run out.
 */
#include "platform/SuperKeyTap.h"

namespace nuvolar::platform {

bool SuperKeyTap::take(Event event, std::uint32_t time, std::uint32_t key)
{
    switch (event) {
    case Event::SuperPressed:
        // A second Super key, or the first one repeating, starts nothing new.
        if (superDown_) {
            // Leaving pressedAt_ alone matters: a repeating key would otherwise restart the time
            // and make a long hold a tap.
            return false;
        }
        superDown_ = true;
        candidate_ = othersDown_.empty();
        pressedAt_ = time;
        return false;
    case Event::SuperReleased: {
        // Unsigned subtraction: pressed at 4294967290 and released at 94 is 100 ms.
        const bool tapped = superDown_ && candidate_ && time - pressedAt_ <= clickTimeMs_;
        superDown_ = false;
        candidate_ = false;
        return tapped;
    }
    case Event::OtherKeyPressed:
        othersDown_.insert(key);
        candidate_ = false;
        return false;
    case Event::OtherKeyReleased: othersDown_.erase(key); return false;
    case Event::ButtonPressed: candidate_ = false; return false;
    }
    return false;
}

}  // namespace nuvolar::platform
