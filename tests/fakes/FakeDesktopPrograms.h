#pragma once

#include "platform/DesktopPrograms.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace nuvolar::fakes {

// The desktop's applications for the roles, as a test sets them (none at
// first), and programs that are installed unless a test says otherwise.
class FakeDesktopPrograms : public platform::DesktopPrograms {
public:
    std::optional<platform::ProgramItem> defaultFor(Role role) override;
    // False for a command line whose first word was made missing.
    bool isInstalled(const std::string& commandLine) override;

    void set(Role role, platform::ProgramItem application) { applications_[role] = std::move(application); }
    void setMissing(std::string program) { missing_.insert(std::move(program)); }

private:
    std::map<Role, platform::ProgramItem> applications_;
    std::set<std::string> missing_;
};

}  // namespace nuvolar::fakes
