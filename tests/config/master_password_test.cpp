#include "config/MasterPassword.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gtest/gtest.h>

using namespace nuvolar::config;
using nuvolar::platform::SodiumPasswordHashing;

namespace {

class MasterPasswordTest : public ::testing::Test {
protected:
    SodiumPasswordHashing hashing;
};

TEST_F(MasterPasswordTest, HoldsASaltedCheckValueThatMatchesExactly)
{
    MasterPassword password(hashing);
    EXPECT_FALSE(password.isSet());
    EXPECT_FALSE(password.matches(""));
    ASSERT_TRUE(password.set("Open Sesame"));
    EXPECT_TRUE(password.isSet());
    EXPECT_TRUE(MasterPassword::isCheckValue(password.stored()));
    EXPECT_EQ(password.stored().find("Open Sesame"), std::string::npos);
    EXPECT_TRUE(password.matches("Open Sesame"));
    EXPECT_FALSE(password.matches("open sesame"));
    EXPECT_FALSE(password.matches("Open Sesame "));
    EXPECT_FALSE(password.matches(""));

    MasterPassword again(hashing);
    ASSERT_TRUE(again.set("Open Sesame"));
    EXPECT_NE(again.stored(), password.stored());  // a fresh salt each time

    ASSERT_TRUE(password.set(""));
    EXPECT_FALSE(password.isSet());
}

TEST_F(MasterPasswordTest, OldPlainTextIsMatchedDirectlyAndUpgraded)
{
    MasterPassword password(hashing);
    password.setStored("letmein");
    EXPECT_TRUE(password.isLegacyPlainText());
    EXPECT_TRUE(password.matches("letmein"));
    EXPECT_FALSE(password.matches("LETMEIN"));
    EXPECT_FALSE(password.matches("letmei"));
    EXPECT_FALSE(password.matches("letmein!"));
    EXPECT_FALSE(password.matches(""));

    ASSERT_TRUE(password.upgradeLegacyPlainText());
    EXPECT_FALSE(password.isLegacyPlainText());
    EXPECT_TRUE(MasterPassword::isCheckValue(password.stored()));
    EXPECT_TRUE(password.matches("letmein"));
}

TEST_F(MasterPasswordTest, CheckValuesAskingForExcessiveWorkNeverMatch)
{
    // A file could name any cost; the dialog must not hang on a crafted one.
    MasterPassword password(hashing);
    password.setStored("$argon2id$v=19$m=4194304,t=2,p=1$c29tZXNhbHQ$Y2hlY2t2YWx1ZWNoZWNrdmFsdWU");
    EXPECT_FALSE(password.matches("anything"));
    password.setStored("$argon2id$v=19$m=65536,t=4000000,p=1$c29tZXNhbHQ$Y2hlY2t2YWx1ZWNoZWNrdmFsdWU");
    EXPECT_FALSE(password.matches("anything"));
    password.setStored("$argon2id$garbage");
    EXPECT_FALSE(password.matches("anything"));
    EXPECT_FALSE(password.isLegacyPlainText());  // still a check value, never plain text
}

// The cost a stored check value may ask for is capped at the interactive
// setting (64 MiB): one made with a single KiB more never matches, not even
// with its own password, while one at the cap does.
TEST_F(MasterPasswordTest, TheMemoryCapIsSixtyFourMebibytes)
{
    const std::optional<std::string> overCap =
        hashing.checkValueFor("Door", MasterPassword::kOpsLimit, (64ull * 1024 + 1) * 1024);
    ASSERT_TRUE(overCap);
    MasterPassword password(hashing);
    password.setStored(*overCap);
    EXPECT_FALSE(password.matches("Door"));

    const std::optional<std::string> atCap =
        hashing.checkValueFor("Door", MasterPassword::kOpsLimit, 64ull * 1024 * 1024);
    ASSERT_TRUE(atCap);
    password.setStored(*atCap);
    EXPECT_TRUE(password.matches("Door"));
}

// Without the hashing library nothing can be set and no check value
// matches, not even its own password; the value in place stays as it was,
// so a save fails rather than store a password in clear. A legacy
// plain-text password needs no library and still matches.
TEST_F(MasterPasswordTest, WithoutTheHashingLibraryNothingIsSetAndNoCheckValueMatches)
{
    MasterPassword made(hashing);
    ASSERT_TRUE(made.set("Door"));
    SodiumPasswordHashing missing("libnuvolar-absent-sodium.so.0");

    MasterPassword password(missing);
    password.setStored(made.stored());
    EXPECT_FALSE(password.matches("Door"));
    EXPECT_FALSE(password.set("Window"));
    EXPECT_EQ(password.stored(), made.stored());

    password.setStored("letmein");
    EXPECT_TRUE(password.matches("letmein"));
    EXPECT_FALSE(password.matches("letmeout"));
    EXPECT_FALSE(password.upgradeLegacyPlainText());
    EXPECT_EQ(password.stored(), "letmein");

    MasterPassword none(missing);
    EXPECT_FALSE(none.set("Window"));
    EXPECT_FALSE(none.isSet());
    EXPECT_TRUE(none.set(""));  // removing needs no library
    EXPECT_NE(missing.error().find("libnuvolar-absent-sodium.so.0"), std::string::npos) << missing.error();
}

}  // namespace
