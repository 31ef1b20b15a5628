#include "platform/linux/DesktopProgramGroups.h"

#include "platform/FileNames.h"
#include "platform/linux/DesktopApplications.h"

#include <utility>

namespace nuvolar::platform {

DesktopProgramGroups::DesktopProgramGroups(GioLibrary& gio)
    : DesktopProgramGroups([&gio] { return readInstalledProgramGroups(gio); })
{}

DesktopProgramGroups::DesktopProgramGroups(Reader reader, std::chrono::milliseconds timeout)
    : reader_(std::move(reader)), timeout_(timeout)
{}

// A reading still under way is waited for (the future of std::async does),
// so the worker never outlives the service.
DesktopProgramGroups::~DesktopProgramGroups() = default;

void DesktopProgramGroups::open()
{
    close();
    reading_ = std::async(std::launch::async, reader_);
}

void DesktopProgramGroups::close()
{
    if (reading_.valid()) reading_.wait();
    reading_ = {};
    groups_.reset();
}

bool DesktopProgramGroups::groupsRead()
{
    if (groups_) return true;
    if (!reading_.valid() || reading_.wait_for(timeout_) != std::future_status::ready) return false;
    try {
        groups_ = reading_.get();
    } catch (const std::exception&) {
        // A failed reading is a conversation that cannot answer.
        return false;
    }
    return true;
}

std::optional<std::string> DesktopProgramGroups::request(const std::string& item)
{
    if (!groupsRead()) return std::nullopt;
    if (equalsIgnoringAsciiCase(item, kGroupsItem)) return formatGroupsReply(*groups_);
    // The classic server found item names without regard to case.
    for (const ProgramGroupListing& group : *groups_) {
        if (equalsIgnoringAsciiCase(group.name, item)) return formatGroupReply(group);
    }
    return std::nullopt;
}

}  // namespace nuvolar::platform
