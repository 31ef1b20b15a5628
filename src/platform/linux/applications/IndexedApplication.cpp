/*
 * Splits the applications a reading found into two parallel lists in one pass, moving both halves
 * of each entry so that equal positions belong together.
 */
#include "platform/linux/applications/IndexedApplication.h"

#include <utility>

namespace nuvolar::platform {

IndexedApplications indexedApplications(std::vector<IndexedApplication> found)
{
    IndexedApplications indexed;
    indexed.applications.reserve(found.size());
    indexed.programs.reserve(found.size());
    for (IndexedApplication& each : found) {
        indexed.applications.push_back(std::move(each.application));
        indexed.programs.push_back(std::move(each.programs));
    }
    return indexed;
}

}  // namespace nuvolar::platform
