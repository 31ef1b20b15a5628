#pragma once

#include <optional>
#include <string>

namespace nuvolar::platform {

// The desktop's program groups, asked for the way the classic program
// manager answered its clients: one conversation, text requests by item
// name, and a reply or nothing.
//
// Items: "Groups" answers with one group name per line; a group's name, as
// listed there, answers with a header line and then one item line per
// program (ProgramItem.h has the line's layout). Lines end in CR LF.
class ProgramGroups {
public:
    // How long one request may wait for its answer.
    static constexpr int kRequestTimeoutMs = 1000;
    static constexpr const char* kGroupsItem = "Groups";

    virtual ~ProgramGroups() = default;

    // Starts the conversation; whether it could be started shows in the
    // requests.
    virtual void open() = 0;
    // The whole reply, or nothing when there is no conversation, the item is
    // unknown or the answer did not come within kRequestTimeoutMs.
    virtual std::optional<std::string> request(const std::string& item) = 0;
    // Ends the conversation.
    virtual void close() = 0;
};

}  // namespace nuvolar::platform
