#include "FakeDefaultApplications.h"

namespace nuvolar::fakes {

std::optional<platform::ProgramItem> FakeDefaultApplications::defaultFor(Role role)
{
    const auto found = applications_.find(role);
    if (found == applications_.end()) return std::nullopt;
    return found->second;
}

}  // namespace nuvolar::fakes
