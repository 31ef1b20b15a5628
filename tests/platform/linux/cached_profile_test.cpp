// WIN.INI as the launcher keeps it: read again when it changed on disk, and
// only then, once it has settled; every change a user or a program makes is
// seen at the next look.
#include "fakes/ScratchDirectory.h"
#include "platform/linux/CachedProfile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace nuvolar::platform {
namespace {
namespace fs = std::filesystem;

class CachedProfileTest : public ::testing::Test {
public:
    fs::path winIni() const { return scratch / "win.ini"; }
    void write(const std::string& text, const fs::path& to) const { std::ofstream(to, std::ios::trunc) << text; }
    void write(const std::string& text) const { write(text, winIni()); }
    std::string alias() { return cache.current().get("programs", "CALC.EXE"); }

    fakes::ScratchDirectory scratch{"nuvolar-cached-profile-"};
    int reads = 0;  // each read asks where the file is first
    std::time_t secondsLater = 0;  // how much later than now the cache thinks it is
    CachedProfile cache{[this] {
                            ++reads;
                            return winIni().string();
                        },
                        [this] { return std::time(nullptr) + secondsLater; }};
};

TEST_F(CachedProfileTest, ASettledFileIsReadOnceAndAgainWhenItChanges)
{
    struct Step {
        const char* what;
        std::function<void(CachedProfileTest&)> change;
        const char* alias;
        int reads;  // in all, after the step
    };
    const Step steps[] = {
        {"first look", [](CachedProfileTest&) {}, "/usr/bin/gnome-calculator", 1},
        {"nothing changed", [](CachedProfileTest&) {}, "/usr/bin/gnome-calculator", 1},
        {"edited in place, longer",
         [](CachedProfileTest& t) { t.write("[programs]\nCALC.EXE=/usr/bin/galculator\n"); }, "/usr/bin/galculator", 2},
        {"nothing changed", [](CachedProfileTest&) {}, "/usr/bin/galculator", 2},
        {"replaced by a new file",
         [](CachedProfileTest& t) {
             t.write("[programs]\nCALC.EXE=/usr/bin/xcalc\n", t.scratch / "win.new");
             fs::rename(t.scratch / "win.new", t.winIni());
         },
         "/usr/bin/xcalc", 3},
        {"removed", [](CachedProfileTest& t) { fs::remove(t.winIni()); }, "", 4},
        {"still missing", [](CachedProfileTest&) {}, "", 4},
        {"made again", [](CachedProfileTest& t) { t.write("[programs]\nCALC.EXE=/opt/calc\n"); }, "/opt/calc", 5},
    };
    write("[programs]\nCALC.EXE=/usr/bin/gnome-calculator\n");
    secondsLater = CachedProfile::kSettleSeconds + 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*this);
        EXPECT_EQ(alias(), step.alias);
        EXPECT_EQ(reads, step.reads);
    }
}

// An edit in the same tick as the read, of the same size, leaves the file's
// stamp as it was; a file that has not settled is read at every look.
TEST_F(CachedProfileTest, AFileJustWrittenIsReadAtEveryLookUntilItSettles)
{
    write("[programs]\nCALC.EXE=/usr/bin/aaaa\n");
    EXPECT_EQ(alias(), "/usr/bin/aaaa");
    const auto stamp = fs::last_write_time(winIni());
    write("[programs]\nCALC.EXE=/usr/bin/bbbb\n");
    fs::last_write_time(winIni(), stamp);
    EXPECT_EQ(alias(), "/usr/bin/bbbb");
    EXPECT_EQ(reads, 2);

    secondsLater = CachedProfile::kSettleSeconds + 1;
    EXPECT_EQ(alias(), "/usr/bin/bbbb");
    EXPECT_EQ(alias(), "/usr/bin/bbbb");
    EXPECT_EQ(reads, 3) << "read once more, then kept";
}

}  // namespace
}  // namespace nuvolar::platform
