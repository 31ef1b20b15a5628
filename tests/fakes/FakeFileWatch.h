#pragma once

#include "platform/FileWatch.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// The file watch as a test drives it: it records what it was asked to
// watch and take as own, and a test plays another program's change.
class FakeFileWatch : public platform::FileWatch {
public:
    void watch(const std::filesystem::path& file) override { watched.push_back(file); }
    void takeAsOwn() override { ++takenAsOwn; }
    void onChange(std::function<void()> changed) override { changed_ = std::move(changed); }

    // Another program changed the file.
    void change()
    {
        if (changed_) changed_();
    }

    std::vector<std::filesystem::path> watched;
    int takenAsOwn = 0;

private:
    std::function<void()> changed_;
};

}  // namespace nuvolar::fakes
