#pragma once

#include "platform/CommandPrograms.h"
#include "platform/IconThemeSetting.h"
#include "platform/InstalledApplications.h"

#include <map>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// What the program icons are looked up from, as a test sets it: the
// installed applications, the theme's name, and the program of each
// command line (its first word, or the program the test gave that word).
struct FakeIconSources {
    struct Applications : platform::InstalledApplications {
        std::vector<platform::InstalledApplication> list() override
        {
            ++reads;
            return installed;
        }
        std::vector<platform::InstalledApplication> installed;
        int reads = 0;
    };
    struct Theme : platform::IconThemeSetting {
        std::string iconThemeName() override
        {
            ++reads;
            return name;
        }
        std::string name = "hicolor";
        int reads = 0;
    };
    struct Programs : platform::CommandPrograms {
        std::string programOf(std::string_view commandLine) override
        {
            const std::string word(commandLine.substr(0, commandLine.find(' ')));
            if (const auto named = programs.find(word); named != programs.end()) return named->second;
            return word;
        }
        std::map<std::string, std::string> programs;
    };

    Applications applications;
    Theme theme;
    Programs programs;
};

}  // namespace nuvolar::fakes
