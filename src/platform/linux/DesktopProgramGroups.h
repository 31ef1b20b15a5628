#pragma once

#include "platform/ProgramGroups.h"

#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace nuvolar::platform {

class ApplicationIndex;

// The program groups of the desktop's installed applications
// (DesktopApplications.h), as the index has them. What the index knows
// is there at once (knownGroups); a reading runs on a thread of its own
// and hands over the groups once the index has read them all, so the
// dialog that starts it shows at once; a reading that throws is delivered
// as failed, with the exception's text.
class DesktopProgramGroups : public ProgramGroups {
public:
    // Reads the groups; throws when the applications cannot be read at all.
    using Reader = std::function<std::vector<ProgramGroup>()>;
    // The groups known at once; nothing when there are none to be had.
    using Known = std::function<std::optional<ProgramGroupsKnown>()>;

    explicit DesktopProgramGroups(ApplicationIndex& index);
    explicit DesktopProgramGroups(Reader reader, Known known = {});
    // Waits for the readings still under way, so that none outlives the
    // service (and the index it reads from).
    ~DesktopProgramGroups() override;
    DesktopProgramGroups(const DesktopProgramGroups&) = delete;
    DesktopProgramGroups& operator=(const DesktopProgramGroups&) = delete;

    ProgramGroupsReading startReading(Receiver receiver) override;
    std::optional<ProgramGroupsKnown> knownGroups() override;

private:
    explicit DesktopProgramGroups(std::pair<Reader, Known> sources);
    void forgetFinishedReadings();

    Reader reader_;
    Known known_;
    std::vector<std::future<void>> readings_;
};

}  // namespace nuvolar::platform
