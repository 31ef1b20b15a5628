#pragma once

#include "platform/ProgramGroups.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// Program groups from a script: every reading brings the groups set (or
// fails with the error set). A reading is delivered at once, on the thread
// that started it, unless readings are held: then it waits for finish(),
// which a test may call from any thread.
class FakeProgramGroups : public platform::ProgramGroups {
public:
    void setGroups(std::vector<platform::ProgramGroup> groups);
    // Readings fail, saying `error`.
    void setFailure(std::string error);
    // Held readings wait for finish().
    void holdReadings(bool hold) { hold_ = hold; }
    // Delivers every reading held so far, on the calling thread.
    void finish();
    // What knownGroups() says; none (the default): a service that keeps no
    // groups between readings.
    void setKnown(std::optional<platform::ProgramGroupsKnown> known) { known_ = std::move(known); }

    platform::ProgramGroupsReading startReading(Receiver receiver) override;
    std::optional<platform::ProgramGroupsKnown> knownGroups() override { return known_; }

    // Readings started so far.
    int readings() const { return static_cast<int>(deliveries_.size()); }
    // Readings whose starter has let go of them.
    int droppedReadings() const;

private:
    platform::ProgramGroupsRead outcome() const;

    std::vector<platform::ProgramGroup> groups_;
    bool failing_ = false;
    std::string error_;
    bool hold_ = false;
    std::optional<platform::ProgramGroupsKnown> known_;
    std::vector<std::shared_ptr<platform::ProgramGroupsDelivery>> deliveries_;
    std::vector<std::shared_ptr<platform::ProgramGroupsDelivery>> held_;
};

// `count` items "<prefix>0", "<prefix>1", ... with command lines
// "/opt/<prefix>/run0", ... and the working directory "/srv/<prefix>".
std::vector<platform::ProgramItem> numberedItems(const std::string& prefix, int count);

}  // namespace nuvolar::fakes
