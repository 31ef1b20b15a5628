#pragma once

namespace nuvolar::platform {

// Hands the heap's free pages back to the system. Start-up frees much of
// what it allocated (the splash, the configuration's text, the window
// system's first replies) in the middle of the heap, where the allocator
// would otherwise keep it resident for the whole run.
void returnFreeMemory();

}  // namespace nuvolar::platform
