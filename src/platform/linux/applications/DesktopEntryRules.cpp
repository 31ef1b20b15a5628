/*
 * Turns the parsed keys of one desktop entry into the record the index keeps, or into nothing when
 * a menu would not show it. The tests on the keys alone come first, then the desktop lists, and
 * last the Exec line, which is split into arguments and put together again as a command line. Only
 * after the last test are the keys' texts moved into the record.
 */
#include "platform/linux/applications/DesktopEntryRules.h"

#include "platform/linux/DesktopApplications.h"
#include "platform/linux/applications/DesktopEntryParser.h"

#include <algorithm>
#include <utility>

namespace nuvolar::platform {
namespace {

bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool names(const std::vector<std::string>& list, const std::string& desktop)
{
    return std::find(list.begin(), list.end(), desktop) != list.end();
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so "foo" stays "foo", just as
// "/usr/bin/foo" becomes "foo".
std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

}  // namespace

bool isShownOn(const DesktopEntryKeys& keys, std::span<const std::string> desktops)
{
    // The order of `desktops` matters: for {"A", "B"}, an entry with NotShowIn=A and OnlyShowIn=B
    // is hidden, because A is asked first. A desktop named in both lists counts as shown.
    for (const std::string& desktop : desktops) {
        if (names(keys.onlyShowIn, desktop)) return true;
        if (names(keys.notShowIn, desktop)) return false;
    }
    return keys.onlyShowIn.empty();
}

std::optional<IndexedApplication> shownApplication(std::string id, DesktopEntryKeys keys,
                                                   std::span<const std::string> desktops)
{
    if (keys.type != "Application" || keys.name.empty() || keys.hidden || keys.noDisplay) return std::nullopt;
    if (!isShownOn(keys, desktops)) return std::nullopt;
    const std::optional<std::vector<std::string>> arguments = execArguments(keys.exec);
    if (!arguments || arguments->empty()) return std::nullopt;
    std::string commandLine = commandLineForArguments(*arguments, keys.terminal);
    if (commandLine.empty() || holdsLineBreak(commandLine) || holdsLineBreak(keys.path)) return std::nullopt;

    IndexedApplication indexed;
    InstalledApplication& application = indexed.application;
    application.id = std::move(id);
    application.name = std::move(keys.name);
    application.genericName = std::move(keys.genericName);
    application.keywords = joined(keys.keywords);
    application.commandLine = std::move(commandLine);
    application.workingDirectory = std::move(keys.path);
    application.startupNotify = keys.startupNotify;
    application.startupWmClass = std::move(keys.startupWmClass);
    application.icon = std::move(keys.icon);
    application.program = programOfArguments(*arguments);
    application.tryExec = fileNameOf(keys.tryExec);
    application.categories = std::move(keys.categories);
    // This moves keys.tryExec away, so it has to come after fileNameOf() has read it.
    indexed.programs = {arguments->front(), std::move(keys.tryExec)};
    return indexed;
}

}  // namespace nuvolar::platform
