#pragma once

#include "platform/linux/libraries/SharedLibrary.h"

#include <bit>
#include <cstdio>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

// The functions a program takes from a library opened at run time, as a
// table of typed pointers. The table names each function once, in a list
// macro, and the two macros below turn the list into its members and into
// its binding:
//
//   #define NUVOLAR_SODIUM_FUNCTIONS(F) F(sodium_init) F(crypto_pwhash_str_verify)
//   struct SodiumFunctions {
//       NUVOLAR_SODIUM_FUNCTIONS(NUVOLAR_LIBRARY_FUNCTION)
//       template <typename Bind> void bindAll(Bind& bind) { NUVOLAR_SODIUM_FUNCTIONS(NUVOLAR_LIBRARY_BIND) }
//   };
//
// Each member has the type of the library's own declaration (its header is
// included for that), so a call through the table is checked by the
// compiler as a direct call would be. The member is named after the C
// function, so that code reads as the library's documentation does.
#define NUVOLAR_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define NUVOLAR_LIBRARY_BIND(name) bind(name, #name);

namespace nuvolar::platform {

template <typename Table>
class LibraryFunctions {
public:
    // `soname` is the library; `usedFor` ends the warning printed when it
    // is missing ("Nuvolar: <why>; the master password cannot be set or
    // checked").
    LibraryFunctions(std::string soname, std::string usedFor)
        : library_(std::move(soname)), usedFor_(std::move(usedFor))
    {}

    // The table, every function of it found; nullptr when the library or
    // one of its functions is missing. Resolved once, at the first call,
    // from any thread; a failure is printed on stderr that once, and
    // error() keeps it.
    const Table* functions()
    {
        std::call_once(resolved_, [this] { resolve(); });
        return complete_ ? &table_ : nullptr;
    }

    // Why functions() gave nullptr: the missing library or function, named.
    const std::string& error() const { return error_; }
    const std::string& soname() const { return library_.soname(); }

private:
    void resolve()
    {
        if (!library_.open()) {
            fail(library_.error());
            return;
        }
        complete_ = true;
        auto bind = [this](auto& slot, const char* name) {
            void* address = complete_ ? library_.symbol(name) : nullptr;
            if (complete_ && address == nullptr) {
                complete_ = false;
                fail(library_.soname() + ": no function " + name);
            }
            slot = address != nullptr ? std::bit_cast<std::remove_reference_t<decltype(slot)>>(address) : nullptr;
        };
        table_.bindAll(bind);
    }

    void fail(std::string reason)
    {
        error_ = std::move(reason);
        std::fprintf(stderr, "Nuvolar: %s; %s\n", error_.c_str(), usedFor_.c_str());
    }

    SharedLibrary library_;
    std::string usedFor_;
    std::once_flag resolved_;
    Table table_;
    bool complete_ = false;
    std::string error_;
};

}  // namespace nuvolar::platform
