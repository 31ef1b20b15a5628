#include "platform/linux/DesktopProgramGroups.h"

#include "platform/linux/DesktopApplications.h"
#include "platform/linux/applications/ApplicationIndex.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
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

// The groups of the index's last list, made once for every opening of the
// import until the list changes.
class LastGroups {
public:
    std::vector<ProgramGroup> of(const std::shared_ptr<const InstalledApplicationList>& applications)
    {
        const std::lock_guard lock(mutex_);
        if (applications != madeFrom_) {
            groups_ = programGroupsOf(*applications);
            madeFrom_ = applications;
        }
        return groups_;
    }

private:
    std::mutex mutex_;
    std::shared_ptr<const InstalledApplicationList> madeFrom_;
    std::vector<ProgramGroup> groups_;
};

// The reading waits for the index's complete list; what is known is its
// list now, completeness asked first: a list taken after the index said it
// was complete is the complete one.
std::pair<DesktopProgramGroups::Reader, DesktopProgramGroups::Known> sourcesOf(ApplicationIndex& index)
{
    const auto last = std::make_shared<LastGroups>();
    return {[&index, last] { return last->of(index.completeSnapshot()); },
            [&index, last] {
                const bool complete = index.isComplete();
                return std::optional<ProgramGroupsKnown>(ProgramGroupsKnown{last->of(index.snapshot()), complete});
            }};
}

}  // namespace

DesktopProgramGroups::DesktopProgramGroups(ApplicationIndex& index) : DesktopProgramGroups(sourcesOf(index)) {}

DesktopProgramGroups::DesktopProgramGroups(std::pair<Reader, Known> sources)
    : DesktopProgramGroups(std::move(sources.first), std::move(sources.second))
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

std::optional<ProgramGroupsKnown> DesktopProgramGroups::knownGroups() { return known_ ? known_() : std::nullopt; }

void DesktopProgramGroups::forgetFinishedReadings()
{
    std::erase_if(readings_, [](const std::future<void>& reading) {
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}  // namespace nuvolar::platform
