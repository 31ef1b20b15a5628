/*
 * Pairs each resource kind with its own field, the same way in the getter and the setter, so a
 * percentage reads back unchanged.
 */
#include "FakeSystemFigures.h"

namespace nuvolar::fakes {

int FakeSystemFigures::freeResourcesPercent(platform::ResourceKind kind)
{
    switch (kind) {
    case platform::ResourceKind::System: return system_;
    case platform::ResourceKind::Gdi: return gdi_;
    case platform::ResourceKind::User: return user_;
    }
    // Reached only by a value outside the three kinds, which the setter ignores.
    return 0;
}

void FakeSystemFigures::setFreeResourcesPercent(platform::ResourceKind kind, int percent)
{
    switch (kind) {
    case platform::ResourceKind::System: system_ = percent; break;
    case platform::ResourceKind::Gdi: gdi_ = percent; break;
    case platform::ResourceKind::User: user_ = percent; break;
    }
}

}  // namespace nuvolar::fakes
