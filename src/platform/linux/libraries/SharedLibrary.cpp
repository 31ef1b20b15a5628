#include "platform/linux/libraries/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace nuvolar::platform {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {}

// GLib's libraries mark themselves as never unloaded (their types stay
// registered); dlclose() then only drops our reference.
SharedLibrary::~SharedLibrary()
{
    if (handle_ != nullptr) ::dlclose(handle_);
}

// RTLD_NOW: a library lacking a symbol it needs fails here, where the error
// is reported, not at some later call. RTLD_LOCAL: its symbols stay out of
// the lookups of everything loaded after it.
bool SharedLibrary::open()
{
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* reason = ::dlerror();
            error_ = reason != nullptr ? reason : soname_ + ": cannot be opened";
        }
    });
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr; }

}  // namespace nuvolar::platform
