#pragma once

#include "platform/ProgramGroupReply.h"
#include "platform/ProgramGroups.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// Program groups that answer from a script: set the groups (or raw replies
// per item), and how many requests of an item fail before it answers.
// Every request is recorded.
class FakeProgramGroups : public platform::ProgramGroups {
public:
    // "Groups" and each group's reply, in the real service's format.
    void setGroups(const std::vector<platform::ProgramGroupListing>& groups);
    // The reply to one item, as given (nothing: the request fails).
    void setReply(const std::string& item, std::optional<std::string> reply);
    // The next `count` requests of `item` fail.
    void failNext(const std::string& item, int count);
    // Called at every request, before it is answered.
    std::function<void(const std::string& item)> onRequest;

    void open() override;
    std::optional<std::string> request(const std::string& item) override;
    void close() override;

    bool isOpen() const { return open_; }
    int openings() const { return openings_; }
    int closings() const { return closings_; }
    const std::vector<std::string>& requests() const { return requests_; }
    // Requests of one item so far.
    int requestsOf(const std::string& item) const;

private:
    std::map<std::string, std::optional<std::string>> replies_;
    std::map<std::string, int> failures_;
    std::vector<std::string> requests_;
    bool open_ = false;
    int openings_ = 0;
    int closings_ = 0;
};

// `count` items "<prefix>0", "<prefix>1", ... with command lines
// "/opt/<prefix>/run0", ...
std::vector<platform::ProgramItem> numberedItems(const std::string& prefix, int count);

}  // namespace nuvolar::fakes
