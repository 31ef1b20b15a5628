#pragma once

#include <functional>
#include <vector>

namespace nuvolar::dialogs {

class RunCandidateSource;

// Watches candidate sources for as long as it lives: `changed` runs
// whenever one of them has something new to offer.
class CandidateWatch {
public:
    CandidateWatch(const std::vector<RunCandidateSource*>& sources, const std::function<void()>& changed);
    ~CandidateWatch();
    CandidateWatch(const CandidateWatch&) = delete;
    CandidateWatch& operator=(const CandidateWatch&) = delete;

private:
    std::vector<RunCandidateSource*> sources_;
};

}  // namespace nuvolar::dialogs
