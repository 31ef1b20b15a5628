/*
 * Turns program groups into the CR LF text that splitReplyLines() and parseItemLine() take apart
 * again. formatGroupReply() passes each item through formatItemLine() and skips the ones it turns
 * down.
 */
#include "platform/ProgramGroupReply.h"

namespace nuvolar::platform {
namespace {

constexpr const char* kLineEnd = "\r\n";

bool holdsAny(const std::string& text, const char* characters)
{
    return text.find_first_of(characters) != std::string::npos;
}

// "/" and "/a" are too short to be kept by the reader; "/./" and "/a/." name
// the same directories.
std::string longEnoughDirectory(const std::string& directory)
{
    // Empty has to stay empty: "/." added to it would name the root directory.
    if (directory.empty() || directory.size() >= 3) return directory;
    return directory + (directory.back() == '/' ? "./" : "/.");
}

}  // namespace

std::string formatGroupsReply(const std::vector<ProgramGroupListing>& groups)
{
    std::string reply;
    for (const ProgramGroupListing& group : groups) reply += group.name + kLineEnd;
    return reply;
}

std::string formatGroupReply(const ProgramGroupListing& group)
{
    std::string lines;
    std::size_t count = 0;
    for (const ProgramItem& item : group.items) {
        if (const auto line = formatItemLine(item)) {
            lines += *line + kLineEnd;
            ++count;
        }
    }
    // The header is put together last because its number counts the lines written, not the items
    // given: three items with one refused give 2.
    return "\"" + group.name + "\"," + std::to_string(count) + kLineEnd + lines;
}

std::optional<std::string> formatItemLine(const ProgramItem& item)
{
    // Commas may stand in the title and the command line, since the reader looks for commas only
    // after the second quoted text.
    if (holdsAny(item.title, "\"\r\n") || holdsAny(item.commandLine, "\"\r\n") ||
        holdsAny(item.workingDirectory, ",\r\n") || holdsAny(item.iconFile, ",\r\n")) {
        return std::nullopt;
    }
    // Fields 5 and 8 are the classic position and hot-key fields, unused.
    return "\"" + item.title + "\",\"" + item.commandLine + "\"," + longEnoughDirectory(item.workingDirectory) + "," +
           item.iconFile + ",0," + std::to_string(item.number) + "," + std::to_string(item.iconIndex) + ",0";
}

}  // namespace nuvolar::platform
