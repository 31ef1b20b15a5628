// A save killed at any moment leaves the configuration whole, old or new,
// and the next start removes what the killed save left behind.
#include "ConfigFixture.h"

#include "config/CheckKey.h"
#include "config/ProgramSettings.h"
#include "support/Poll.h"

#include <csignal>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nuvolar::config;
using nuvolar::testing::ConfigFixture;

namespace fs = std::filesystem;

namespace {

class KilledSave : public ConfigFixture {
protected:
    // A configuration far larger than a real one, so a save takes a while.
    void fillMenu()
    {
        for (int g = 1; g <= MenuModel::kLastGroup; ++g) {
            for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) {
                state.menu.setEntry(g, e,
                                    MenuEntry{"Entry " + std::to_string(e), true, std::string(200, 'c'),
                                              std::string(200, 'w'), false, false});
            }
        }
    }

    // Saves over and over until it is killed.
    [[noreturn]] void saveForever()
    {
        for (unsigned round = 0;; ++round) {
            state.setReminderText(round % 2 == 0 ? "even" : "odd");
            state.configChanged = true;
            (void)file.save(path("nuvolar.cfg"));
        }
    }

    std::size_t leftovers() const
    {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(fake.home.path()))
            if (isStaging(entry.path())) ++count;
        return count;
    }

    std::set<fs::path> stagingFiles() const
    {
        std::set<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(fake.home.path(), error))
            if (isStaging(entry.path())) found.insert(entry.path());
        return found;
    }
    // How much the save under way has written of its staging file (one
    // that is not among `earlier`, left by earlier kills).
    std::optional<std::uintmax_t> staged(const std::set<fs::path>& earlier) const
    {
        for (const fs::path& staging : stagingFiles()) {
            if (earlier.contains(staging)) continue;
            std::error_code error;
            const std::uintmax_t size = fs::file_size(staging, error);
            if (!error) return size;
        }
        return std::nullopt;
    }
    ino_t inode() const
    {
        struct stat info {};
        return ::stat(path("nuvolar.cfg").c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Waits, looking without pause (a save is over in milliseconds), until
    // the saves that a child runs reach the point of kill number `kill`:
    // the staging file holds a tenth more of the whole file than at the
    // kill before, from none to all of it; every eleventh kill comes just
    // after a save has put its file in place.
    bool reachKillPoint(int kill, std::uintmax_t whole, const std::set<fs::path>& earlier, ino_t before) const
    {
        const int point = kill % 11;
        return nuvolar::testing::pollUntil(
            [&] {
                if (point == 10) return inode() != before;
                const std::optional<std::uintmax_t> size = staged(earlier);
                return size && *size >= whole * point / 10;
            },
            std::chrono::seconds(10), std::chrono::milliseconds(0));
    }

    static bool isStaging(const fs::path& file) { return file.filename().string().starts_with(".nuvolar.cfg.new-"); }
};

TEST_F(KilledSave, LeavesTheOldOrTheNewFileWholeAndTheNextStartCleansUp)
{
    fillMenu();
    state.setReminderText("first");
    state.configChanged = true;
    ASSERT_FALSE(file.save(path("nuvolar.cfg")).failed());

    const std::uintmax_t whole = fs::file_size(fake.home / "nuvolar.cfg");
    std::size_t leftBehind = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const std::set<fs::path> earlier = stagingFiles();
        const ino_t before = inode();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever();
        const bool reached = reachKillPoint(kill, whole, earlier, before);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(reached) << "kill " << kill << ": the save never got there";

        const auto profile = readProfile("nuvolar.cfg");
        const std::string reminder = profile.get("opt", "rem");
        ASSERT_TRUE(reminder == "first" || reminder == "even" || reminder == "odd") << "kill " << kill;
        // Whole: its last section, written last, is there.
        ASSERT_TRUE(profile.hasSection("Pass")) << "kill " << kill;
        ASSERT_EQ(profile.get("MI", "m929"), "Entry 29") << "kill " << kill;
        auto checked = readProfile("nuvolar.cfg");
        ASSERT_EQ(checkAndRemoveCheckKey(readConfig("nuvolar.cfg"), checked), CheckResult::Whole) << "kill " << kill;
        leftBehind = std::max(leftBehind, leftovers());
    }
    // No plain copy ever has a name in the temporary folder.
    EXPECT_TRUE(tempDirectoryEmpty());

    RecordProperty("staging_files_left_at_most", static_cast<int>(leftBehind));
    ProgramSettings settings(state, file, fake.desktop, fake.files);
    ASSERT_TRUE(settings.autoLoadAtStartup().has_value());
    EXPECT_EQ(leftovers(), 0u) << leftBehind << " staging files were left at most";
    EXPECT_TRUE(tempDirectoryEmpty());
}

}  // namespace
