#include "platform/linux/ExitHook.h"

#include <cstdlib>
#include <utility>

namespace nuvolar::platform {

namespace {

// The armed hook's work, for the function exit() calls; null while none is
// armed. Only ExitHook writes it.
std::function<void()>* armedWork = nullptr;
bool registered = false;

void runArmedWork()
{
    std::function<void()>* work = armedWork;
    armedWork = nullptr;  // once, even if the work itself ends up in exit()
    if (work != nullptr && *work) (*work)();
}

}  // namespace

ExitHook::ExitHook(std::function<void()> work) : work_(std::move(work))
{
    if (armedWork != nullptr) return;
    if (!registered) registered = std::atexit(runArmedWork) == 0;
    if (!registered) return;
    armedWork = &work_;
    armed_ = true;
}

ExitHook::~ExitHook()
{
    if (armed_ && armedWork == &work_) armedWork = nullptr;
}

}  // namespace nuvolar::platform
