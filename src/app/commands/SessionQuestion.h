#pragma once

namespace nuvolar::app {

// The platform's question whether the desktop session may end, as the bar
// answers it (X11 session management; Qt's QSessionManager in production,
// a recording stand-in in tests). Saying nothing is the answer yes.
class SessionQuestion {
public:
    virtual ~SessionQuestion() = default;
    // Asks leave to put questions to the user; false when the session
    // manager does not allow any.
    virtual bool allowsInteraction() = 0;
    // Done with the user; other programs may ask theirs now.
    virtual void release() = 0;
    // The answer no: the session stays.
    virtual void cancel() = 0;
};

}  // namespace nuvolar::app
