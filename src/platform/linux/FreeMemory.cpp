#include "platform/FreeMemory.h"

#include <malloc.h>

namespace nuvolar::platform {

// With no padding asked for, glibc releases the free top of every arena
// and advises the kernel of the free pages inside them.
void returnFreeMemory() { ::malloc_trim(0); }

}  // namespace nuvolar::platform
