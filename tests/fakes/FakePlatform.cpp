#include "FakePlatform.h"

namespace nuvolar::fakes {

FakePlatform::FakePlatform()
    : home("nuvolar-fake-home-"),
      files(home.path(), home.path() / "nuvolar", {}, {}, home.path() / "state"),
      platform{files, launcher, session, desktop, figures, clock, instance, help, programGroups, applications,
               desktopPrograms}
{}

}  // namespace nuvolar::fakes
