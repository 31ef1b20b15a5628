/*
 * Gives every source the same callback on construction and an empty one on destruction, so the
 * sources must outlive the watch.
 */
#include "dialogs/run/CandidateWatch.h"

#include "dialogs/run/RunCandidateSource.h"

namespace nuvolar::dialogs {

CandidateWatch::CandidateWatch(const std::vector<RunCandidateSource*>& sources, const std::function<void()>& changed)
    : sources_(sources)
{
    for (RunCandidateSource* source : sources_) source->watchChanges(changed);
}

CandidateWatch::~CandidateWatch()
{
    for (RunCandidateSource* source : sources_) source->watchChanges({});
}

}  // namespace nuvolar::dialogs
