/*
 * Drives a MenuModel through its public calls and checks a new bar's default entries, the limits
 * on texts and indexes, and the notices sent to listeners. A group and a slot address an entry;
 * EntryNumber packs both into one number. A text is cut before it is compared with the stored one,
 * so listeners hear only of real changes. The object returned by subscribe keeps a listener
 * registered until it is reset, which may happen during a notice or after the model is gone.
 */
#include "config/MenuModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace nuvolar::config;

namespace {

struct ExpectedEntry {
    int group;
    int slot;
    const char* description;
    const char* commandLine;
};

TEST(MenuModel, NewBarHoldsHelpAndTheThreeDefaultGroups)
{
    MenuModel model;
    model.resetToNewBar("/opt/nuvolar/nuvolar.hlp");

    const std::vector<ExpectedEntry> expected = {
        {0, 0, "&Help", "/opt/nuvolar/nuvolar.hlp"},
        {2, 0, "Calculator", "CALC.EXE"},
        {2, 1, "Notepad", "NOTEPAD.EXE"},
        {2, 2, "Write", "WRITE.EXE"},
        {2, 3, "Character Map", "CHARMAP.EXE"},
        {2, 4, "Paintbrush", "PBRUSH.EXE"},
        {3, 0, "Print Manager", "PRINTMAN.EXE"},
        {3, 1, "File Manager", "WINFILE.EXE"},
        {3, 2, "MS-DOS Prompt", "COMMAND.COM"},
        {4, 0, "Solitaire", "SOL.EXE"},
        {4, 1, "Minesweeper", "WINMINE.EXE"},
    };
    // slotCount is asked for each group because group 0 has 15 slots and entry throws past the
    // last one; a fixed bound of 30 would abort the count.
    int used = 0;
    for (int g = 0; g < MenuModel::kGroupCount; ++g)
        for (int e = 0; e < MenuModel::slotCount(g); ++e) used += model.entry(g, e).exists ? 1 : 0;
    EXPECT_EQ(used, static_cast<int>(expected.size()));
    for (const auto& row : expected) {
        const MenuEntry& entry = model.entry(row.group, row.slot);
        EXPECT_TRUE(entry.exists) << row.description;
        EXPECT_EQ(entry.description, row.description);
        EXPECT_EQ(entry.commandLine, row.commandLine);
        EXPECT_EQ(entry.workingDirectory, "");
        EXPECT_FALSE(entry.usePassword);
        EXPECT_FALSE(entry.runMinimized);
    }

    const char* captions[] = {"", "&StartUp", "&Accessories", "&Main", "&Games", "", "", "", "", ""};
    for (int g = 0; g < MenuModel::kGroupCount; ++g) EXPECT_EQ(model.groupCaption(g), captions[g]) << g;
    // Groups 2 to 4 received default entries, so they are in use. The next loop starts at 1
    // because emptyItemVisible throws for group 0.
    for (int g = 2; g <= 9; ++g) EXPECT_EQ(model.groupInUse(g), g <= 4) << g;
    // "(Empty)" shows in StartUp and the unused groups only.
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(model.emptyItemVisible(g), g == 1 || g >= 5) << g;
}

TEST(MenuModel, TextsAreCutToTheirLimitsWithoutSplittingACharacter)
{
    MenuModel model;
    model.setCommandLine(2, 0, std::string(255, 'c'));
    EXPECT_EQ(model.entry(2, 0).commandLine, std::string(254, 'c'));
    // The slash counts towards the limit: 301 characters go in and 254 stay. Descriptions may be
    // one longer, so 256 are cut to 255.
    model.setWorkingDirectory(2, 0, "/" + std::string(300, 'd'));
    EXPECT_EQ(model.entry(2, 0).workingDirectory.size(), 254u);
    model.setDescription(2, 0, std::string(256, 'x'));
    EXPECT_EQ(model.entry(2, 0).description, std::string(255, 'x'));

    // 254 characters of two bytes each fit whole; the 255th is dropped whole.
    std::string umlauts;
    // The limit counts characters, not bytes: 510 bytes go in and 508 stay, where a limit of 254
    // bytes would have kept only 127 umlauts.
    for (int i = 0; i < 255; ++i) umlauts += "\xC3\xA4";
    model.setCommandLine(3, 0, umlauts);
    EXPECT_EQ(model.entry(3, 0).commandLine, umlauts.substr(0, 508));
}

TEST(MenuModel, EntryNumberNamesGroupAndSlot)
{
    // The number is group times 30 plus slot: 2 * 30 + 1 = 61, and the last entry is 9 * 30 + 29 =
    // 299.
    EXPECT_EQ(EntryNumber(2, 1).value(), 61);
    EXPECT_EQ(EntryNumber::fromValue(61).group(), 2);
    EXPECT_EQ(EntryNumber::fromValue(61).slot(), 1);
    EXPECT_EQ(EntryNumber::fromValue(299), EntryNumber(9, 29));

    MenuModel model;
    model.resetToNewBar("help");
    EXPECT_EQ(model.entry(EntryNumber::fromValue(61)).commandLine, "NOTEPAD.EXE");
}

TEST(MenuModel, SlotsAndGroupsOutOfRangeAreRefused)
{
    MenuModel model;
    EXPECT_EQ(MenuModel::slotCount(0), 15);
    EXPECT_EQ(MenuModel::slotCount(1), 30);
    EXPECT_THROW(model.entry(0, 15), std::out_of_range);  // the Desktop never has more than 15
    EXPECT_THROW(model.setDescription(0, 15, "x"), std::out_of_range);
    EXPECT_THROW(model.entry(10, 0), std::out_of_range);
    EXPECT_THROW(model.entry(1, 30), std::out_of_range);
    EXPECT_THROW(model.setGroupCaption(1, "x"), std::out_of_range);  // StartUp's caption is fixed
    EXPECT_THROW(model.setGroupInUse(0, false), std::out_of_range);
    EXPECT_THROW(model.emptyItemVisible(0), std::out_of_range);
}

TEST(MenuModel, ListenersHearEveryRealChangeAndNothingElse)
{
    MenuModel model;
    std::vector<MenuChange> heard;
    auto subscription = model.subscribe([&](const MenuChange& change) { heard.push_back(change); });

    // The sixth field, runMinimized, is false before and after, so six fields give five notices.
    model.setEntry(5, 3, MenuEntry{"Editor", true, "gedit", "/tmp", true, false});
    ASSERT_EQ(heard.size(), 5u);  // description, exists, command line, directory, password
    EXPECT_EQ(heard[0].field, MenuChange::Field::Description);
    EXPECT_EQ(heard[1].field, MenuChange::Field::Exists);
    EXPECT_EQ(heard[4].field, MenuChange::Field::usePassword);
    EXPECT_EQ(heard[4].group, 5);
    EXPECT_EQ(heard[4].slot, 3);

    heard.clear();
    // The first two calls repeat stored values; the last two pass what a fresh model already holds
    // for group 5.
    model.setEntry(5, 3, MenuEntry{"Editor", true, "gedit", "/tmp", true, false});
    model.setCommandLine(5, 3, "gedit");
    model.setGroupCaption(5, "");
    model.setGroupInUse(5, false);
    EXPECT_TRUE(heard.empty());

    model.setGroupCaption(5, "&Tools");
    model.setGroupInUse(5, true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, MenuChange::Kind::GroupCaption);
    EXPECT_EQ(heard[1].kind, MenuChange::Kind::GroupInUse);

    // A text cut to the same stored value is no change either.
    model.setCommandLine(6, 0, std::string(254, 'a'));
    heard.clear();
    model.setCommandLine(6, 0, std::string(300, 'a'));
    EXPECT_TRUE(heard.empty());

    subscription.reset();
    // This change is real, false to true, so silence proves that the reset ended the subscription.
    model.setRunMinimized(5, 3, true);
    EXPECT_TRUE(heard.empty());
}

TEST(MenuModel, AListenerMayUnsubscribeWhileBeingNotified)
{
    MenuModel model;
    int first = 0;
    int second = 0;
    // Declared before it is assigned so that the listener can capture it by reference and reset it
    // from inside its own call.
    Subscription a;
    a = model.subscribe([&](const MenuChange&) {
        ++first;
        a.reset();
    });
    auto b = model.subscribe([&](const MenuChange&) { ++second; });
    model.setExists(2, 0, true);
    model.setExists(2, 1, true);
    // The first change reaches both listeners although one leaves during it; the second reaches
    // only the one left, giving 1 and 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(MenuModel, SubscriptionMayOutliveTheModel)
{
    Subscription subscription;
    {
        MenuModel model;
        subscription = model.subscribe([](const MenuChange&) {});
    }
    subscription.reset();  // must not touch the destroyed model
    SUCCEED();
}

TEST(MenuModel, EmptyLineFollowsSlotZero)
{
    MenuModel model;
    model.resetToNewBar("help");
    EXPECT_TRUE(model.emptyItemVisible(1));
    model.setExists(1, 0, true);
    EXPECT_FALSE(model.emptyItemVisible(1));
    // Slots 1 to 4 of Accessories still exist here; only slot 0 decides.
    model.setExists(2, 0, false);
    EXPECT_TRUE(model.emptyItemVisible(2));
}

}  // namespace
