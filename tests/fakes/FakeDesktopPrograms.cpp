#include "FakeDesktopPrograms.h"

namespace nuvolar::fakes {

std::optional<platform::ProgramItem> FakeDesktopPrograms::defaultFor(Role role)
{
    const auto found = applications_.find(role);
    if (found == applications_.end()) return std::nullopt;
    return found->second;
}

bool FakeDesktopPrograms::isInstalled(const std::string& commandLine)
{
    return missing_.count(commandLine.substr(0, commandLine.find(' '))) == 0;
}

}  // namespace nuvolar::fakes
