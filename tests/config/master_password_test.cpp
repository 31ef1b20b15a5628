#include "config/MasterPassword.h"

#include <gtest/gtest.h>

#include <sodium.h>

using namespace nuvolar::config;

namespace {

TEST(MasterPassword, HoldsASaltedCheckValueThatMatchesExactly)
{
    MasterPassword password;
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

    MasterPassword again;
    ASSERT_TRUE(again.set("Open Sesame"));
    EXPECT_NE(again.stored(), password.stored());  // a fresh salt each time

    ASSERT_TRUE(password.set(""));
    EXPECT_FALSE(password.isSet());
}

TEST(MasterPassword, OldPlainTextIsMatchedDirectlyAndUpgraded)
{
    MasterPassword password;
    password.setStored("letmein");
    EXPECT_TRUE(password.isLegacyPlainText());
    EXPECT_TRUE(password.matches("letmein"));
    EXPECT_FALSE(password.matches("LETMEIN"));
    EXPECT_FALSE(password.matches("letmei"));

    ASSERT_TRUE(password.upgradeLegacyPlainText());
    EXPECT_FALSE(password.isLegacyPlainText());
    EXPECT_TRUE(MasterPassword::isCheckValue(password.stored()));
    EXPECT_TRUE(password.matches("letmein"));
}

TEST(MasterPassword, CheckValuesAskingForExcessiveWorkNeverMatch)
{
    // A file could name any cost; the dialog must not hang on a crafted one.
    MasterPassword password;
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
TEST(MasterPassword, TheMemoryCapIsSixtyFourMebibytes)
{
    ASSERT_GE(sodium_init(), 0);
    char overCap[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(overCap, "Door", 4, MasterPassword::kOpsLimit, (64ull * 1024 + 1) * 1024,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    MasterPassword password;
    password.setStored(overCap);
    EXPECT_FALSE(password.matches("Door"));

    char atCap[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(atCap, "Door", 4, MasterPassword::kOpsLimit, 64ull * 1024 * 1024,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    password.setStored(atCap);
    EXPECT_TRUE(password.matches("Door"));
}

}  // namespace
