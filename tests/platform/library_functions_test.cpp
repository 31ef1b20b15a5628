#include "platform/linux/libraries/LibraryFunctions.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Declared for its type only: no library defines it.
extern "C" int nuvolar_absent_function(int);

namespace nuvolar::platform {
namespace {

#define SODIUM_VERSION_FUNCTIONS(F) F(sodium_version_string) F(sodium_library_version_major)
struct SodiumVersion {
    SODIUM_VERSION_FUNCTIONS(NUVOLAR_LIBRARY_FUNCTION)
    template <typename Bind>
    void bindAll(Bind& bind)
    {
        SODIUM_VERSION_FUNCTIONS(NUVOLAR_LIBRARY_BIND)
    }
};

#define SODIUM_AND_ABSENT_FUNCTIONS(F) F(sodium_version_string) F(nuvolar_absent_function)
struct SodiumAndAbsent {
    SODIUM_AND_ABSENT_FUNCTIONS(NUVOLAR_LIBRARY_FUNCTION)
    template <typename Bind>
    void bindAll(Bind& bind)
    {
        SODIUM_AND_ABSENT_FUNCTIONS(NUVOLAR_LIBRARY_BIND)
    }
};

constexpr const char* kLost = "the test cannot go on";

TEST(LibraryFunctions, ResolvesEveryFunctionOfAnInstalledLibraryIntoItsTable)
{
    LibraryFunctions<SodiumVersion> sodium("libsodium.so.23", kLost);
    const SodiumVersion* table = sodium.functions();
    ASSERT_NE(table, nullptr) << sodium.error();
    EXPECT_EQ(std::string(table->sodium_version_string()), SODIUM_VERSION_STRING);
    EXPECT_EQ(table->sodium_library_version_major(), SODIUM_LIBRARY_VERSION_MAJOR);
    EXPECT_EQ(sodium.functions(), table);
    EXPECT_EQ(sodium.error(), "");
}

// A missing library, or a library without one of the functions: no table
// at all (never one with a null entry), the error names what is missing,
// and the warning says what is lost, once however often and from however
// many threads it is asked.
TEST(LibraryFunctions, AMissingLibraryOrFunctionGivesNoTableAndOneWarningNamingIt)
{
    struct Case {
        const char* what;
        std::function<std::pair<bool, std::string>()> ask;  // table found, error
        std::string named;
    };
    LibraryFunctions<SodiumVersion> noLibrary("libnuvolar-absent.so.0", kLost);
    LibraryFunctions<SodiumAndAbsent> noFunction("libsodium.so.23", kLost);
    const std::vector<Case> cases{
        {"library", [&] { return std::pair(noLibrary.functions() != nullptr, noLibrary.error()); },
         "libnuvolar-absent.so.0"},
        {"function", [&] { return std::pair(noFunction.functions() != nullptr, noFunction.error()); },
         "libsodium.so.23: no function nuvolar_absent_function"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        std::vector<std::thread> askers;
        std::vector<char> found(8, 0);
        for (std::size_t i = 0; i < found.size(); ++i) askers.emplace_back([&, i] { found[i] = c.ask().first; });
        for (std::thread& asker : askers) asker.join();
        const std::string warning = ::testing::internal::GetCapturedStderr();
        const auto [again, error] = c.ask();

        EXPECT_EQ(std::count(found.begin(), found.end(), 1), 0) << c.what;
        EXPECT_FALSE(again) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(warning, "Nuvolar: " + error + "; " + kLost + "\n") << c.what;
    }
}

}  // namespace
}  // namespace nuvolar::platform
