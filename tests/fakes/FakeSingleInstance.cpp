/*
 * Counts or records the outgoing calls before answering them, and keeps the two callbacks so that
 * a test can run them synchronously.
 */
#include "FakeSingleInstance.h"

#include <utility>

namespace nuvolar::fakes {

bool FakeSingleInstance::previousInstanceExists()
{
    ++existsQueries_;
    return previous_;
}

bool FakeSingleInstance::activatePrevious()
{
    ++activateCalls_;
    // Needs both flags: with the defaults, previous_ false and activateAnswer_ true, the answer is
    // false.
    return previous_ && activateAnswer_;
}

bool FakeSingleInstance::becomeFirstInstance(std::function<void()> onActivate)
{
    // A refusal drops the new callback and leaves an earlier one in place.
    if (!becomeFirstAnswer_) return false;
    onActivate_ = std::move(onActivate);
    return true;
}

bool FakeSingleInstance::requestActivation()
{
    if (!onActivate_) return false;
    onActivate_();
    return true;
}

bool FakeSingleInstance::sendCommand(platform::RemoteCommand command)
{
    sent_.push_back(command);
    return previous_ && activateAnswer_;
}

void FakeSingleInstance::onCommand(std::function<void(platform::RemoteCommand)> handler)
{
    onCommand_ = std::move(handler);
}

bool FakeSingleInstance::requestCommand(platform::RemoteCommand command)
{
    if (!onCommand_) return false;
    onCommand_(command);
    return true;
}

}  // namespace nuvolar::fakes
