#pragma once

#include "platform/SingleInstance.h"

#include <functional>
#include <vector>

namespace nuvolar::fakes {

// The single-copy guard as a test scripts it: whether another copy seems to
// run, and what it answers. The callback that becomeFirstInstance() receives
// is kept, so a test can play a later copy's request with requestActivation().
class FakeSingleInstance : public platform::SingleInstance {
public:
    bool previousInstanceExists() override;
    bool activatePrevious() override;
    bool becomeFirstInstance(std::function<void()> onActivate) override;
    platform::FilesLock lockFiles() override { return filesLock_; }
    bool sendCommand(platform::RemoteCommand command) override;
    void onCommand(std::function<void(platform::RemoteCommand)> handler) override;

    void setPreviousInstance(bool exists) { previous_ = exists; }
    void setActivateAnswer(bool answer) { activateAnswer_ = answer; }
    void setBecomeFirstAnswer(bool answer) { becomeFirstAnswer_ = answer; }
    void setFilesLock(platform::FilesLock lock) { filesLock_ = lock; }

    // A later copy asks this one to come forward. False when this copy never
    // became the first instance.
    bool requestActivation();
    // A later process sends a command. False when nobody takes commands.
    bool requestCommand(platform::RemoteCommand command);
    const std::vector<platform::RemoteCommand>& commandsSent() const { return sent_; }

    int existsQueries() const { return existsQueries_; }
    int activateCalls() const { return activateCalls_; }
    bool isFirstInstance() const { return static_cast<bool>(onActivate_); }

private:
    bool previous_ = false;
    bool activateAnswer_ = true;
    bool becomeFirstAnswer_ = true;
    platform::FilesLock filesLock_ = platform::FilesLock::Held;
    int existsQueries_ = 0;
    int activateCalls_ = 0;
    std::function<void()> onActivate_;
    std::function<void(platform::RemoteCommand)> onCommand_;
    std::vector<platform::RemoteCommand> sent_;
};

}  // namespace nuvolar::fakes
