#pragma once

#include "platform/HelpViewer.h"

#include <string>
#include <vector>

namespace nuvolar::fakes {

// Records what the program asked the help viewer to show.
class FakeHelpViewer : public platform::HelpViewer {
public:
    struct Request {
        std::string helpFile;
        int context = 0;  // 0 for the contents
        bool contents = false;
    };

    void showContext(const std::string& helpFile, int context) override;
    void showContents(const std::string& helpFile) override;

    const std::vector<Request>& requests() const { return requests_; }
    // The contexts asked for, in order (contents requests not included).
    std::vector<int> contexts() const;
    void clearRecord() { requests_.clear(); }

private:
    std::vector<Request> requests_;
};

}  // namespace nuvolar::fakes
