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
    return previous_ && activateAnswer_;
}

bool FakeSingleInstance::becomeFirstInstance(std::function<void()> onActivate)
{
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

}  // namespace nuvolar::fakes
