#include "FakePlatform.h"

namespace nuvolar::fakes {

FakePlatform::FakePlatform()
    : home("nuvolar-fake-home-"), files(home.path(), home.path() / "nuvolar"), platform{files,        launcher,
                                                                                        session,      desktop,
                                                                                        figures,      clock,
                                                                                        instance,     help,
                                                                                        programGroups, desktopPrograms}
{}

}  // namespace nuvolar::fakes
