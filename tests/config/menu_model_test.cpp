/*
 * Drives the in-memory menu through its public calls and compares the entries it then holds and
 * the notices its listeners get. Where notices are counted, a listener appends them to a vector
 * that only grows, so it is cleared before the next edit. Single-field setters report field by
 * field, while operations on whole entries or groups report one range. The table of whole-entry
 * operations starts from a group 5 holding a, b and c, whose attributes follow from their names,
 * so an entry that loses or mixes a field on its way is noticed.
 */
#include "config/MenuModel.h"
#include "support/ClassicMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace nuvolar::config;

namespace {

// A new bar names no program of its own: "&Help" alone, until a first start
// fills the groups from the installed applications.
TEST(MenuModel, NewBarHoldsHelpAlone)
{
    MenuModel model;
    nuvolar::testing::putClassicMenu(model);  // what it held before goes
    model.resetToNewBar("/opt/nuvolar/nuvolar.hlp");

    // Counts over all groups, so an entry of the classic menu that survived the reset anywhere
    // would make this 2 or more.
    int used = 0;
    for (int g = 0; g < MenuModel::kGroupCount; ++g)
        for (int e = 0; e < MenuModel::slotCount(g); ++e) used += model.entry(g, e).exists ? 1 : 0;
    EXPECT_EQ(used, 1);
    const MenuEntry& help = model.entry(0, 0);
    EXPECT_TRUE(help.exists);
    EXPECT_EQ(help.description, "&Help");
    EXPECT_EQ(help.commandLine, "/opt/nuvolar/nuvolar.hlp");
    EXPECT_EQ(help.workingDirectory, "");
    EXPECT_FALSE(help.usePassword);
    EXPECT_FALSE(help.runMinimized);

    // Starts at 2 because groups 0 and 1 are fixed: their captions cannot be set.
    for (int g = 2; g < MenuModel::kGroupCount; ++g) EXPECT_EQ(model.groupCaption(g), "") << g;
    for (int g = 2; g <= 9; ++g) EXPECT_FALSE(model.groupInUse(g)) << g;
    // The two are the Desktop (0) and StartUp (1), which count as in use even on a new bar.
    EXPECT_EQ(model.groupsInUse(), 2);
    // "(Empty)" shows in every submenu.
    for (int g = 1; g <= 9; ++g) EXPECT_TRUE(model.emptyItemVisible(g)) << g;
}

// Command lines and working directories keep 254 characters, descriptions one more; a longer text
// is cut silently, not refused.
TEST(MenuModel, TextsAreCutToTheirLimitsWithoutSplittingACharacter)
{
    MenuModel model;
    model.setCommandLine(2, 0, std::string(255, 'c'));
    EXPECT_EQ(model.entry(2, 0).commandLine, std::string(254, 'c'));
    model.setWorkingDirectory(2, 0, "/" + std::string(300, 'd'));
    EXPECT_EQ(model.entry(2, 0).workingDirectory.size(), 254u);
    model.setDescription(2, 0, std::string(256, 'x'));
    EXPECT_EQ(model.entry(2, 0).description, std::string(255, 'x'));

    // 254 characters of two bytes each fit whole; the 255th is dropped whole.
    std::string umlauts;
    // Two bytes of UTF-8 for one character, 510 bytes in all. The limit counts characters, so 254
    // * 2 = 508 bytes stay; a limit in bytes would keep only 127 of them.
    for (int i = 0; i < 255; ++i) umlauts += "\xC3\xA4";
    model.setCommandLine(3, 0, umlauts);
    EXPECT_EQ(model.entry(3, 0).commandLine, umlauts.substr(0, 508));
}

TEST(MenuModel, EntryNumberNamesGroupAndSlot)
{
    // A number is group * 30 + slot: 2 * 30 + 1 = 61, and 9 * 30 + 29 = 299 is the last one. The
    // Desktop's numbers are spaced by 30 too, though it has only 15 slots.
    EXPECT_EQ(EntryNumber(2, 1).value(), 61);
    EXPECT_EQ(EntryNumber::fromValue(61).group(), 2);
    EXPECT_EQ(EntryNumber::fromValue(61).slot(), 1);
    EXPECT_EQ(EntryNumber::fromValue(299), EntryNumber(9, 29));

    MenuModel model;
    model.resetToNewBar("help");
    nuvolar::testing::putClassicMenu(model);
    EXPECT_EQ(model.entry(EntryNumber::fromValue(61)).commandLine, "NOTEPAD.EXE");
}

// Both reading and writing throw on a bad index. Groups 0 and 1 can neither be renamed nor taken
// out of use, and the Desktop has no "(Empty)" line to ask about.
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

    // The slot was blank, so five of the six fields change. The sixth, runMinimized, is false
    // before and after and so gives no notice.
    model.setEntry(5, 3, MenuEntry{"Editor", true, "gedit", "/tmp", true, false});
    ASSERT_EQ(heard.size(), 5u);  // description, exists, command line, directory, password
    EXPECT_EQ(heard[0].field, MenuChange::Field::Description);
    EXPECT_EQ(heard[1].field, MenuChange::Field::Exists);
    EXPECT_EQ(heard[4].field, MenuChange::Field::usePassword);
    EXPECT_EQ(heard[4].group, 5);
    EXPECT_EQ(heard[4].slot, 3);

    heard.clear();
    // Repeats values the model already holds: the same entry, an empty caption, and a group that
    // was not in use to begin with.
    model.setEntry(5, 3, MenuEntry{"Editor", true, "gedit", "/tmp", true, false});
    model.setCommandLine(5, 3, "gedit");
    model.setGroupCaption(5, "");
    model.setGroupInUse(5, false);
    EXPECT_TRUE(heard.empty());

    // The caption is reported at once, although the group is not in use yet and groupCaption would
    // still answer with an empty text.
    model.setGroupCaption(5, "&Tools");
    model.setGroupInUse(5, true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, MenuChange::Kind::GroupCaption);
    EXPECT_EQ(heard[1].kind, MenuChange::Kind::GroupInUse);

    // A text cut to the same stored value is no change either.
    model.setCommandLine(6, 0, std::string(254, 'a'));
    // Drops the notice of the first, real change. The 300 characters that follow are cut to the
    // 254 already stored, so the comparison has to be made after the cut.
    heard.clear();
    model.setCommandLine(6, 0, std::string(300, 'a'));
    EXPECT_TRUE(heard.empty());

    subscription.reset();
    // A real change, so the silence comes from the ended subscription and not from an equal value.
    model.setRunMinimized(5, 3, true);
    EXPECT_TRUE(heard.empty());
}

TEST(MenuModel, AListenerMayUnsubscribeWhileBeingNotified)
{
    MenuModel model;
    int first = 0;
    int second = 0;
    // Declared before it is assigned, so that the listener can capture it by reference and end its
    // own subscription from inside the call.
    Subscription a;
    a = model.subscribe([&](const MenuChange&) {
        ++first;
        a.reset();
    });
    auto b = model.subscribe([&](const MenuChange&) { ++second; });
    // The first change reaches both listeners, the second only b. If a's removal upset the round
    // under way, b would be passed over and second would stay at 1.
    model.setExists(2, 0, true);
    model.setExists(2, 1, true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// A model that goes frees its listeners; a subscription that outlives it
// ends nothing, not even on a new model in the same place, whose listeners
// are numbered from the start again.
TEST(MenuModel, SubscriptionMayOutliveTheModel)
{
    // An optional builds its value in its own storage, so the second emplace puts a new model at
    // the address of the old one.
    std::optional<MenuModel> model;
    model.emplace();
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    Subscription subscription = model->subscribe([captured](const MenuChange&) { ++*captured; });
    // Now the listener's copy is the only owner left, and watch expires exactly when the model
    // lets the listener go.
    captured.reset();
    model.reset();
    EXPECT_TRUE(watch.expired()) << "the listener outlived its model";

    model.emplace();
    int heard = 0;
    const Subscription live = model->subscribe([&heard](const MenuChange&) { ++heard; });
    // Ends the stale subscription while a live one exists. Were it matched by address and number
    // alone, it would take the live listener with it and heard would stay 0.
    subscription.reset();
    model->setExists(2, 0, true);
    EXPECT_EQ(heard, 1);
}

TEST(MenuModel, EmptyLineFollowsSlotZero)
{
    MenuModel model;
    model.resetToNewBar("help");
    nuvolar::testing::putClassicMenu(model);
    EXPECT_TRUE(model.emptyItemVisible(1));
    model.setExists(1, 0, true);
    EXPECT_FALSE(model.emptyItemVisible(1));
    // Slot 1 still holds Notepad, yet the line shows: slot 0 alone decides, not whether the group
    // is empty.
    model.setExists(2, 0, false);
    EXPECT_TRUE(model.emptyItemVisible(2));
}

}  // namespace

namespace {

// A group's descriptions in slot order, "." for a slot without an entry,
// up to its last entry.
std::string layout(const MenuModel& model, int group)
{
    std::string out;
    // Stays -1 for a group without entries, which then gives an empty text.
    int last = -1;
    for (int slot = 0; slot < MenuModel::slotCount(group); ++slot)
        if (model.entry(group, slot).exists) last = slot;
    // Each slot adds a space after its text, so the expected texts end in one: entries in slots 0
    // and 2 only would give "a . c ".
    for (int slot = 0; slot <= last; ++slot) {
        const MenuEntry& e = model.entry(group, slot);
        out += e.exists ? e.description : std::string(".");
        out += ' ';
    }
    return out;
}

// A group's name belongs to it while it is in use; the setup dialog lists
// no other, and a saved file names no other.
TEST(MenuModel, AGroupNotInUseHasNoCaption)
{
    MenuModel model;
    model.setGroupCaption(7, "&Seven");  // as a load names a group first
    EXPECT_EQ(model.groupCaption(7), "");
    // The caption given earlier was kept, only hidden, so a load may name a group before or after
    // it puts it in use.
    model.setGroupInUse(7, true);
    EXPECT_EQ(model.groupCaption(7), "&Seven");
    model.setGroupInUse(7, false);
    EXPECT_EQ(model.groupCaption(7), "");
}

// Builds an entry whose fields all follow from its name: "b" gives "b --run", "/home/b" and the
// password flag, "c" the minimized flag instead. Any entry can thus be checked against
// program(description), and two flags that changed places would show.
MenuEntry program(const std::string& name)
{
    return MenuEntry{name, true, name + " --run", "/home/" + name, name == "b", name == "c"};
}

// Subscribes last, so filling the group leaves nothing in heard. The listener keeps a pointer to
// this object, which therefore must not be copied or moved.
struct Fixture {
    MenuModel model;
    std::vector<MenuChange> heard;
    Subscription subscription;

    Fixture()
    {
        for (const char* name : {"a", "b", "c"}) model.appendEntry(5, program(name));
        model.setGroupInUse(5, true);
        model.setGroupCaption(5, "&Five");
        subscription = model.subscribe([this](const MenuChange& change) { heard.push_back(change); });
    }
};

struct Case {
    const char* what;
    std::function<void(MenuModel&)> edit;
    const char* layout;  // of group 5 afterwards
    // The range of slots the one notice names. An insertion reaches up to the new last entry, 0 to
    // 3 for three entries; a removal names everything up to the group's last slot, 29.
    int firstSlot;
    int lastSlot;
};

TEST(MenuModelWholeEntries, EachOperationMovesWholeEntriesAndNotifiesOnce)
{
    const std::vector<Case> cases = {
        {"insert at the front", [](MenuModel& m) { m.insertEntry(5, 0, program("x")); }, "x a b c ", 0, 3},
        {"insert in the middle", [](MenuModel& m) { m.insertEntry(5, 2, program("x")); }, "a b x c ", 2, 3},
        {"append", [](MenuModel& m) { m.appendEntry(5, program("x")); }, "a b c x ", 3, 3},
        {"remove the first", [](MenuModel& m) { m.removeEntry(5, 0); }, "b c ", 0, 29},
        {"remove the last", [](MenuModel& m) { m.removeEntry(5, 2); }, "a b ", 2, 29},
        {"move down", [](MenuModel& m) { m.moveEntry(5, 0, +1); }, "b a c ", 0, 1},
        {"move up", [](MenuModel& m) { m.moveEntry(5, 2, -1); }, "a c b ", 1, 2},
        {"copy within the group", [](MenuModel& m) { m.copyEntry(5, 1, 5); }, "a b c b ", 3, 3},
        {"replace", [](MenuModel& m) { m.replaceEntry(5, 1, program("y")); }, "a y c ", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh group for each case, since the expected layouts all start from "a b c ".
        Fixture f;
        c.edit(f.model);
        EXPECT_EQ(layout(f.model, 5), c.layout);
        // Stops the test here if nothing was heard, because the lines below index the first
        // notice.
        ASSERT_EQ(f.heard.size(), 1u);
        EXPECT_EQ(f.heard[0].kind, MenuChange::Kind::Entries);
        EXPECT_EQ(f.heard[0].group, 5);
        EXPECT_EQ(f.heard[0].slot, c.firstSlot);
        EXPECT_EQ(f.heard[0].last, c.lastSlot);
        // Every entry keeps all of its attributes wherever it went.
        for (int slot = 0; slot < f.model.entryCount(5); ++slot) {
            const MenuEntry& e = f.model.entry(5, slot);
            EXPECT_EQ(e, program(e.description)) << "slot " << slot;
        }
    }
}

TEST(MenuModelWholeEntries, ARemovedEntryLeavesNothingBehindAndAFullGroupTakesNoMore)
{
    Fixture f;
    f.model.removeEntry(5, 1);
    // c moved from slot 2 to 1. The slot it left must equal a blank entry in every field, not
    // merely be marked as not existing.
    EXPECT_EQ(f.model.entry(5, 2), MenuEntry{});

    MenuModel model;
    // appendEntry returns the slot it filled, 0 to 14 here, and -1 once there is no room.
    for (int i = 0; i < MenuModel::kDesktopSlots; ++i) ASSERT_EQ(model.appendEntry(0, program("d")), i);
    EXPECT_EQ(model.appendEntry(0, program("e")), -1);
    EXPECT_FALSE(model.insertEntry(0, 0, program("e")));
    EXPECT_EQ(model.copyEntry(0, 0, 0), -1);
    EXPECT_EQ(model.entryCount(0), MenuModel::kDesktopSlots);
    // Group 2 is empty, so only slot 0 could be inserted at. A gap is a caller's mistake and
    // throws, while a full group just answers false.
    EXPECT_THROW(model.insertEntry(2, 1, program("gap")), std::out_of_range);  // no gaps
    EXPECT_FALSE(model.moveEntry(0, 0, -1));
    EXPECT_FALSE(model.moveEntry(0, 14, +1));
}

TEST(MenuModelWholeEntries, TextsOfWholeEntriesAreCutAndCopiesAreIndependent)
{
    MenuModel model;
    MenuEntry longOne = program("l");
    longOne.commandLine = std::string(300, 'c');
    longOne.exists = false;  // an entry put into the model exists
    ASSERT_EQ(model.appendEntry(2, longOne), 0);
    EXPECT_TRUE(model.entry(2, 0).exists);
    EXPECT_EQ(model.entry(2, 0).commandLine.size(), MenuModel::kMaxTextChars);

    // Returns the slot in the target group, which is 0 because StartUp was empty.
    ASSERT_EQ(model.copyEntry(2, 0, 1), 0);
    // Changes the source after the copy was made; a copy that shared its text would change along
    // with it.
    model.setCommandLine(2, 0, "changed");
    EXPECT_EQ(model.entry(1, 0).commandLine.size(), MenuModel::kMaxTextChars);
}

TEST(MenuModelWholeEntries, GroupsAreAppendedRemovedAndSwappedWhole)
{
    MenuModel model;
    model.resetToNewBar("help");
    nuvolar::testing::putClassicMenu(model);  // groups 2, 3 and 4 in use
    std::vector<MenuChange> heard;
    auto subscription = model.subscribe([&](const MenuChange& change) { heard.push_back(change); });

    EXPECT_EQ(model.groupsInUse(), 5);
    // Returns the number of the new group, the first one free: 0 to 4 are taken, so 5.
    const int tools = model.appendGroup("&Tools", {program("t1"), program("t2")});
    EXPECT_EQ(tools, 5);
    EXPECT_TRUE(model.groupInUse(5));
    EXPECT_EQ(model.groupCaption(5), "&Tools");
    EXPECT_EQ(layout(model, 5), "t1 t2 ");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, MenuChange::Kind::Groups);
    EXPECT_EQ(heard[0].group, 5);
    EXPECT_EQ(heard[0].last, 5);

    heard.clear();
    model.swapGroups(3, 5);
    EXPECT_EQ(model.groupCaption(3), "&Tools");
    EXPECT_EQ(model.groupCaption(5), "&Main");
    EXPECT_EQ(layout(model, 3), "t1 t2 ");
    ASSERT_EQ(heard.size(), 1u);
    // The notice is a range from 3 to 5, so it covers 4 although only the two ends were exchanged.
    EXPECT_TRUE(heard[0].touches(4, 0));  // the groups between may have changed
    EXPECT_FALSE(heard[0].touches(2, 0));

    heard.clear();
    // After the swap the order is Accessories, Tools, Games, Main in 2 to 5; without the first,
    // the others take 2 to 4 and 5 falls free.
    model.removeGroup(2);  // Accessories goes; everything after moves down
    EXPECT_EQ(model.groupCaption(2), "&Tools");
    EXPECT_EQ(model.groupCaption(3), "&Games");
    EXPECT_EQ(model.groupCaption(4), "&Main");
    EXPECT_FALSE(model.groupInUse(5));
    EXPECT_EQ(model.groupCaption(9), "");
    EXPECT_EQ(model.entryCount(9), 0);
    EXPECT_EQ(model.groupsInUse(), 5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].group, 2);
    // Up to the last group, since moving down touches all the numbers after the removed one.
    EXPECT_EQ(heard[0].last, 9);

    // Groups 5 to 9 take the last five places, so the next append finds none and returns -1.
    for (int g = 5; g <= 9; ++g) ASSERT_NE(model.appendGroup("g", {}), -1);
    EXPECT_EQ(model.appendGroup("one too many", {}), -1);
    EXPECT_THROW(model.removeGroup(1), std::out_of_range);
    EXPECT_THROW(model.swapGroups(0, 2), std::out_of_range);
}

}  // namespace
