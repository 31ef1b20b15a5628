#pragma once

// GIO's functions as the code that finds the desktop's default applications
// calls them, through the table of a GioLibrary. Only the .cpp files that use them include
// this: GLib's headers do not mix with Qt's keywords.

#include "platform/linux/libraries/LibraryFunctions.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace nuvolar::platform {

// g_object_unref and g_type_check_instance_is_a are GObject's, found
// through GIO, which depends on it.
#define NUVOLAR_GIO_FUNCTIONS(F)                                                                                       \
    F(g_object_unref)                                                                                                  \
    F(g_type_check_instance_is_a)                                                                                      \
    F(g_file_new_for_path)                                                                                             \
    F(g_file_query_file_type)                                                                                          \
    F(g_content_type_guess)                                                                                            \
    F(g_app_info_get_default_for_type)                                                                                 \
    F(g_app_info_get_name)                                                                                             \
    F(g_app_info_get_commandline)                                                                                      \
    F(g_desktop_app_info_get_type)                                                                                     \
    F(g_desktop_app_info_get_string)                                                                                   \
    F(g_desktop_app_info_get_boolean)                                                                                  \
    F(g_desktop_app_info_get_filename)

struct GioFunctions {
    NUVOLAR_GIO_FUNCTIONS(NUVOLAR_LIBRARY_FUNCTION)

    template <typename Bind>
    void bindAll(Bind& bind){NUVOLAR_GIO_FUNCTIONS(NUVOLAR_LIBRARY_BIND)}

    // The application as a desktop entry, or nullptr when it is none: what
    // G_IS_DESKTOP_APP_INFO and G_DESKTOP_APP_INFO do, through the table.
    GDesktopAppInfo* desktopEntryOf(GAppInfo* app) const
    {
        auto* instance = reinterpret_cast<GTypeInstance*>(app);
        if (app == nullptr || !g_type_check_instance_is_a(instance, g_desktop_app_info_get_type())) return nullptr;
        return reinterpret_cast<GDesktopAppInfo*>(app);
    }
};

// A GObject reference, given up with the table's g_object_unref.
template <typename T>
class GioObject {
public:
    GioObject(const GioFunctions& gio, T* object) : object_(object, Unref{&gio}) {}
    T* get() const { return object_.get(); }
    explicit operator bool() const { return object_ != nullptr; }

private:
    struct Unref {
        const GioFunctions* gio;
        void operator()(T* object) const { gio->g_object_unref(object); }
    };
    std::unique_ptr<T, Unref> object_;
};

}  // namespace nuvolar::platform
