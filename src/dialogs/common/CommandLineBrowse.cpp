#include "dialogs/common/CommandLineBrowse.h"

#include <array>
#include <utility>

namespace nuvolar::dialogs {

namespace {

struct FileFilter {
    const char* description;
    const char* patterns;
};

constexpr std::array<FileFilter, 4> kFilters{{
    {"Programs (*.exe, *.com, *.pif, *.bat)", "*.exe *.com *.pif *.bat"},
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
