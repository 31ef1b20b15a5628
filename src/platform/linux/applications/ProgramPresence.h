#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace nuvolar::platform {

// Whether the programs desktop entries name are installed, as TryExec asks
// (and as GIO asks of Exec's program): a name with a slash must be an
// executable file, any other one an executable file in a folder of the
// search path ($PATH; "/bin:/usr/bin" when it is unset). Each answer is
// kept, so a reading asks the file system once per program.
class ProgramPresence {
public:
    explicit ProgramPresence(const char* searchPath);

    bool isInstalled(const std::string& program);

private:
    bool look(const std::string& program) const;

    std::vector<std::string> folders_;
    std::unordered_map<std::string, bool> known_;
};

}  // namespace nuvolar::platform
