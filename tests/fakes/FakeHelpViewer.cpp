/*
 * Logs both kinds of help request in one list, so their relative order is kept.
 */
#include "FakeHelpViewer.h"

namespace nuvolar::fakes {

void FakeHelpViewer::showContext(const std::string& helpFile, int context)
{
    requests_.push_back({helpFile, context, false});
}

void FakeHelpViewer::showContents(const std::string& helpFile) { requests_.push_back({helpFile, 0, true}); }

std::vector<int> FakeHelpViewer::contexts() const
{
    std::vector<int> numbers;
    for (const auto& request : requests_) {
        // Skipped by the flag, not the number, so a real request for context 0 still counts.
        if (!request.contents) numbers.push_back(request.context);
    }
    return numbers;
}

}  // namespace nuvolar::fakes
