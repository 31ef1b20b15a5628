#include "config/ShellSetting.h"

#include "config/ConfigKeys.h"
#include "platform/FileNames.h"
#include "platform/ProfileFile.h"

namespace nuvolar::config {

using namespace keys;

bool ShellSetting::sync(bool write, bool makeShell) const
{
    // The shell line must name something the session can run, so the
    // program is named by its executable (the program's own files are
    // named after programPath(), which carries the same file name).
    const std::string program = files_.executable().empty() ? files_.programPath() : files_.executable().string();
    const std::string me = platform::fileNamePart(program);

    platform::ProfileFile systemIni = platform::ProfileFile::load(files_.systemIni());
    const std::string current = systemIni.get(kBoot, kShell);
    const bool result = platform::equalsIgnoringAsciiCase(platform::fileNamePart(current), me);

    if (write && makeShell) {
        if (!result) systemIni.set(kBoot, kSavedShell, current);
        systemIni.set(kBoot, kShell, program);
    } else if (write && result) {
        const std::string saved = systemIni.get(kBoot, kSavedShell);
        if (!saved.empty()) systemIni.set(kBoot, kShell, saved);
    }
    // A SYSTEM.INI that cannot be written is not reported: the next start
    // simply finds the old state.
    if (write) (void)systemIni.flush();
    return result;
}

}  // namespace nuvolar::config
