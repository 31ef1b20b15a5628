#pragma once

#include <cstdint>
#include <string>

namespace nuvolar::platform {

enum class ResourceKind { System, Gdi, User };

// The running system, as the system information menu names it.
struct SystemName {
    std::string kernel;        // the kernel's name and release: "Linux 6.1.0-18-amd64"
    std::string distribution;  // how the distribution names itself; empty when unknown
};

// The system's state as the status area and the system information menu show it.
class SystemFigures {
public:
    virtual ~SystemFigures() = default;
    virtual std::uint64_t freeMemoryBytes() = 0;
    virtual int freeResourcesPercent(ResourceKind kind) = 0;  // 0..100
    virtual std::uint32_t millisecondsSinceStart() = 0;
    virtual int runningTasks() = 0;
    virtual SystemName systemName() = 0;
};

}  // namespace nuvolar::platform
