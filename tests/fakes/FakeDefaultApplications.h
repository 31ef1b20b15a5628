#pragma once

#include "platform/DefaultApplications.h"

#include <map>
#include <optional>
#include <utility>

namespace nuvolar::fakes {

// The desktop's applications for the roles, as a test sets them; none at
// first.
class FakeDefaultApplications : public platform::DefaultApplications {
public:
    std::optional<platform::ProgramItem> defaultFor(Role role) override;

    void set(Role role, platform::ProgramItem application) { applications_[role] = std::move(application); }

private:
    std::map<Role, platform::ProgramItem> applications_;
};

}  // namespace nuvolar::fakes
