/*
 * Notes each request before returning the verdict, so refusals are recorded too.
 */
#include "FakeSession.h"

namespace nuvolar::fakes {

bool FakeSession::endSession(platform::SessionEnd how)
{
    requests_.push_back(how);
    return accept_;
}

}  // namespace nuvolar::fakes
