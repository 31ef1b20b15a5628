#pragma once

#include <mutex>
#include <string>

namespace nuvolar::platform {

// A shared library opened by its SONAME ("libsodium.so.23") when it is
// first needed instead of being linked: a program that uses it seldom
// neither maps it at every start nor fails to start where it is missing.
//
// The library opens at the first open() and stays open as long as the
// object lives; open() may be called from any thread. A library that
// cannot be opened is not tried again: error() says why, in the dynamic
// loader's words, which name the library.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& soname() const { return soname_; }

    bool open();
    const std::string& error() const { return error_; }

    // The address of the symbol `name` in the open library (or in a library
    // it depends on); nullptr when there is none or the library is not open.
    void* symbol(const char* name) const;

private:
    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace nuvolar::platform
