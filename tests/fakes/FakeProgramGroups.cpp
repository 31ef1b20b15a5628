/*
 * Answers requests from a table of replies keyed by item, which the test fills with formatted
 * groups or raw text. A request is logged first, then must pass the open check and the item's
 * count of pending failures before the table is consulted.
 */
#include "FakeProgramGroups.h"

#include <algorithm>

namespace nuvolar::fakes {

void FakeProgramGroups::setGroups(const std::vector<platform::ProgramGroupListing>& groups)
{
    replies_[kGroupsItem] = platform::formatGroupsReply(groups);
    // Replies are added or replaced, never removed: a group from an earlier call still answers by
    // name though the new list omits it.
    for (const platform::ProgramGroupListing& group : groups) replies_[group.name] = platform::formatGroupReply(group);
}

void FakeProgramGroups::setReply(const std::string& item, std::optional<std::string> reply)
{
    replies_[item] = std::move(reply);
}

void FakeProgramGroups::failNext(const std::string& item, int count) { failures_[item] = count; }

void FakeProgramGroups::open()
{
    open_ = true;
    ++openings_;
}

std::optional<std::string> FakeProgramGroups::request(const std::string& item)
{
    requests_.push_back(item);
    // Runs before the checks below, so the callback can still close the service or change the
    // reply to this very request.
    if (onRequest) onRequest(item);
    if (!open_) return std::nullopt;
    // Reached only while open, so a request to a closed service uses up no failure. An item
    // without a count starts at 0.
    if (int& failures = failures_[item]; failures > 0) {
        --failures;
        return std::nullopt;
    }
    const auto reply = replies_.find(item);
    return reply != replies_.end() ? reply->second : std::nullopt;
}

void FakeProgramGroups::close()
{
    open_ = false;
    ++closings_;
}

int FakeProgramGroups::requestsOf(const std::string& item) const
{
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), item));
}

std::vector<platform::ProgramItem> numberedItems(const std::string& prefix, int count)
{
    std::vector<platform::ProgramItem> items;
    for (int i = 0; i < count; ++i) {
        platform::ProgramItem item;
        item.title = prefix + std::to_string(i);
        item.commandLine = "/opt/" + prefix + "/run" + std::to_string(i);
        item.workingDirectory = "/srv/" + prefix;
        item.number = i;
        items.push_back(item);
    }
    return items;
}

}  // namespace nuvolar::fakes
