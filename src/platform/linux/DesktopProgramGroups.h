#pragma once

#include "platform/ProgramGroupReply.h"
#include "platform/ProgramGroups.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace nuvolar::platform {

class GioLibrary;

// The program groups of the desktop's installed applications
// (DesktopApplications.h), answered in the classic reply format.
//
// Opening starts reading the desktop entries on a worker thread, so the
// dialog that opens the conversation shows at once; a request waits for
// that reading at most the request time-out, and gets nothing if it is not
// done by then (a later request waits again). Each opening reads the
// entries anew, so applications installed meanwhile show up.
class DesktopProgramGroups : public ProgramGroups {
public:
    using Reader = std::function<std::vector<ProgramGroupListing>()>;

    explicit DesktopProgramGroups(GioLibrary& gio);
    explicit DesktopProgramGroups(Reader reader,
                                  std::chrono::milliseconds timeout = std::chrono::milliseconds(kRequestTimeoutMs));
    ~DesktopProgramGroups() override;
    DesktopProgramGroups(const DesktopProgramGroups&) = delete;
    DesktopProgramGroups& operator=(const DesktopProgramGroups&) = delete;

    void open() override;
    std::optional<std::string> request(const std::string& item) override;
    void close() override;

private:
    bool groupsRead();

    Reader reader_;
    std::chrono::milliseconds timeout_;
    std::future<std::vector<ProgramGroupListing>> reading_;
    std::optional<std::vector<ProgramGroupListing>> groups_;
};

}  // namespace nuvolar::platform
