#include "dialogs/common/CommandLineBrowse.h"

#include <array>
#include <utility>

namespace nuvolar::dialogs {

namespace {

struct FileFilter {
    const char* description;
    const char* patterns;
};

// Programs on Linux are the files with an execute bit, whatever their
// names: the first filter matches every name and the dialog keeps the
// executable files of them.
constexpr const char* kProgramsFilter = "Programs (all executable files)";

constexpr std::array<FileFilter, 4> kFilters{{
    {kProgramsFilter, "*"},
    {"Help Files (*.hlp)", "*.hlp"},
    {"Documents (*.wri, *.txt)", "*.wri *.txt"},
    {"All Files (*.*)", "*.*"},
}};

}  // namespace

components::FileDialogSpec commandLineBrowseRequest(std::string title, int helpContext, std::string initialDirectory)
{
    components::FileDialogSpec request;
    request.title = std::move(title);
    for (const FileFilter& filter : kFilters) {
        if (!request.filter.empty()) {
            request.filter += '|';
        }
        request.filter += std::string(filter.description) + '|' + filter.patterns;
    }
    request.executablesFilter = kProgramsFilter;
    request.helpContext = helpContext;
    request.initialDirectory = std::move(initialDirectory);
    return request;
}

std::string folderPartOf(std::string_view commandLine)
{
    const std::size_t slash = commandLine.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(commandLine.substr(0, slash + 1));
}

}  // namespace nuvolar::dialogs
