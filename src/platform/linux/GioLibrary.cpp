/*
 * Owns the loader for GIO's function table and passes its table and error text on to callers.
 */
#include "platform/linux/GioLibrary.h"

#include "platform/linux/GioFunctions.h"

#include <utility>

namespace nuvolar::platform {

GioLibrary::GioLibrary(std::string soname)
    : gio_(std::make_unique<LibraryFunctions<GioFunctions>>(
          std::move(soname),
          "installed applications and the desktop's default applications of documents are not found"))
{}

// Defined here because destroying gio_ needs the complete LibraryFunctions type, which the header
// just declares.
GioLibrary::~GioLibrary() = default;

const GioFunctions* GioLibrary::functions() { return gio_->functions(); }

const std::string& GioLibrary::error() const { return gio_->error(); }

}  // namespace nuvolar::platform
