#pragma once

#include <cstdint>

namespace nuvolar::platform {

enum class ResourceKind { System, Gdi, User };

struct VersionPair {
    int windowsMajor = 0;
    int windowsMinor = 0;
    int dosMajor = 0;
    int dosMinor = 0;
};

// The system's state as the status area and the system information menu show it.
class SystemFigures {
public:
    virtual ~SystemFigures() = default;
    virtual std::uint64_t freeMemoryBytes() = 0;
    virtual int freeResourcesPercent(ResourceKind kind) = 0;  // 0..100
    virtual std::uint32_t millisecondsSinceStart() = 0;
    virtual int runningTasks() = 0;
    virtual VersionPair version() = 0;
};

}  // namespace nuvolar::platform
