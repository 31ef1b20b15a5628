#pragma once

#include "platform/ProgramGroups.h"

#include <functional>
#include <future>
#include <vector>

namespace nuvolar::platform {

class GioLibrary;

// The program groups of the desktop's installed applications
// (DesktopApplications.h). Each reading runs on a thread of its own, so
// the dialog that starts it shows at once; a reading that throws (GIO
// missing, say) is delivered as failed, with the exception's text.
class DesktopProgramGroups : public ProgramGroups {
public:
    // Reads the groups; throws when the applications cannot be read at all.
    using Reader = std::function<std::vector<ProgramGroup>()>;

    explicit DesktopProgramGroups(GioLibrary& gio);
    explicit DesktopProgramGroups(Reader reader);
    // Waits for the readings still under way, so that none outlives the
    // service (and the GIO library it reads through).
    ~DesktopProgramGroups() override;
    DesktopProgramGroups(const DesktopProgramGroups&) = delete;
    DesktopProgramGroups& operator=(const DesktopProgramGroups&) = delete;

    ProgramGroupsReading startReading(Receiver receiver) override;

private:
    void forgetFinishedReadings();

    Reader reader_;
    std::vector<std::future<void>> readings_;
};

}  // namespace nuvolar::platform
