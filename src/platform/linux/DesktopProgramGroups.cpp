#include "platform/linux/DesktopProgramGroups.h"

#include "platform/linux/DesktopApplications.h"
#include "platform/linux/applications/ApplicationIndex.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

namespace nuvolar::platform {
namespace {

ProgramGroupsRead readWith(const DesktopProgramGroups::Reader& reader)
{
    ProgramGroupsRead read;
    try {
        read.groups = reader();
    } catch (const std::exception& failure) {
        read.failed = true;
        read.error = failure.what();
    } catch (...) {
        read.failed = true;
    }
    return read;
}

}  // namespace

// Completeness first: a list taken after the index said it was complete
// is the complete one.
DesktopProgramGroups::DesktopProgramGroups(ApplicationIndex& index)
    : DesktopProgramGroups([&index] { return programGroupsOf(*index.completeSnapshot()); },
                           [&index] {
                               const bool complete = index.isComplete();
                               return std::optional<ProgramGroupsKnown>(
                                   ProgramGroupsKnown{programGroupsOf(*index.snapshot()), complete});
                           })
{}

DesktopProgramGroups::DesktopProgramGroups(Reader reader, Known known)
    : reader_(std::move(reader)), known_(std::move(known))
{}

// The futures of std::async wait for their threads when destroyed.
DesktopProgramGroups::~DesktopProgramGroups() = default;

ProgramGroupsReading DesktopProgramGroups::startReading(Receiver receiver)
{
    forgetFinishedReadings();
    auto delivery = std::make_shared<ProgramGroupsDelivery>(std::move(receiver));
    readings_.push_back(std::async(std::launch::async, [reader = reader_, delivery] {
        // A reading nobody wants any more is not started at all.
        if (!delivery->isDropped()) delivery->deliver(readWith(reader));
    }));
    return ProgramGroupsReading(std::move(delivery));
}

std::optional<ProgramGroupsKnown> DesktopProgramGroups::knownGroups()
{
    return known_ ? known_() : std::nullopt;
}

void DesktopProgramGroups::forgetFinishedReadings()
{
    std::erase_if(readings_, [](const std::future<void>& reading) {
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}  // namespace nuvolar::platform
