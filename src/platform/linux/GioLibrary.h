#pragma once

#include <memory>
#include <string>

namespace nuvolar::platform {

template <typename Table>
class LibraryFunctions;
struct GioFunctions;

// GLib's GIO, opened at the first look-up of the desktop's applications or
// of a document's default application rather than linked: the bar maps it
// only once it needs it. Without it those look-ups find nothing, and a
// warning naming the library is printed once.
//
// Its functions (GioFunctions.h) are used from the worker thread that reads
// the program groups as well; the table is resolved once, from any thread.
class GioLibrary {
public:
    static constexpr const char* kSoname = "libgio-2.0.so.0";

    explicit GioLibrary(std::string soname = kSoname);
    ~GioLibrary();
    GioLibrary(const GioLibrary&) = delete;
    GioLibrary& operator=(const GioLibrary&) = delete;

    // nullptr when GIO or one of its functions is missing.
    const GioFunctions* functions();
    const std::string& error() const;

private:
    std::unique_ptr<LibraryFunctions<GioFunctions>> gio_;
};

}  // namespace nuvolar::platform
