#pragma once

namespace nuvolar::platform {

// The three ways of ending the desktop session; the values are the classic
// request codes.
enum class SessionEnd { Leave = 0, Restart = 66, Reboot = 67 };

// Ends, restarts or reboots the session. Returns false when the request was
// refused or failed; the caller then simply goes on running.
class Session {
public:
    virtual ~Session() = default;
    virtual bool endSession(SessionEnd how) = 0;
};

}  // namespace nuvolar::platform
