#pragma once

#include <cstdlib>
#include <filesystem>

namespace nuvolar::platform {

// The folder an environment variable names; empty when it is unset or empty.
inline std::filesystem::path pathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path{};
}

}  // namespace nuvolar::platform
