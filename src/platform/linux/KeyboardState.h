#pragma once

#include "platform/Desktop.h"
#include "platform/linux/KeyboardMapping.h"

namespace nuvolar::platform {

class XConnection;

// Whether a key is held down at this moment, read from the server's key
// map (QueryKeymap), as the classic asynchronous key state was. The keys
// are found by their keysyms in the keyboard mapping, which is read once.
class KeyboardState {
public:
    explicit KeyboardState(XConnection& x) : x_(x) {}
    bool isDown(Key key);

private:
    XConnection& x_;
    KeyboardMapping mapping_;
};

}  // namespace nuvolar::platform
