// A save killed at any moment leaves the configuration whole, old or new,
// and the next start removes what the killed save left behind.
#include "ConfigFixture.h"

#include "config/ProgramSettings.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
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
            if (entry.path().filename().string().starts_with(".nuvolar.cfg.new-")) ++count;
        return count;
    }
};

TEST_F(KilledSave, LeavesTheOldOrTheNewFileWholeAndTheNextStartCleansUp)
{
    fillMenu();
    state.setReminderText("first");
    state.configChanged = true;
    ASSERT_FALSE(file.save(path("nuvolar.cfg")).failed());

    std::mt19937 random(17);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    std::size_t leftBehind = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever();
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const auto profile = readProfile("nuvolar.cfg");
        const std::string reminder = profile.get("opt", "rem");
        ASSERT_TRUE(reminder == "first" || reminder == "even" || reminder == "odd") << "kill " << kill;
        // Whole: its last section, written last, is there.
        ASSERT_TRUE(profile.hasSection("Pass")) << "kill " << kill;
        ASSERT_EQ(profile.get("MI", "m929"), "Entry 29") << "kill " << kill;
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
