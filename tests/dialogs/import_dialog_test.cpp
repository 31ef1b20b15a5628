/*
 * Drives the import dialog through the setup dialog's import button and checks what reaches the
 * menu model. A test loads fake program groups, queues a script that works the dialog while it is
 * open, presses the button, and then compares the model with what it expects. The script has to be
 * queued before the press, because the press is what opens the dialog and runs it. The groups can
 * be known at once, come from a reading that is held back and finished on another thread, or fail
 * to arrive. The remaining tests cover drag and drop, the limits on groups and entries, and the
 * password question that can come before the import.
 */
#include "SetupDialogFixture.h"
#include "components/help/HelpContext.h"
#include "dialogs/import/ImportDialog.h"
#include "support/TempDir.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace nuvolar::dialogs::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::ProgramGroup;
using platform::ProgramItem;

// Runs the event loop until `done` holds, looking again whenever `sender`
// sends `signal`; false when `limit` passed first.
template <typename Sender, typename Signal>
bool waitFor(Sender* sender, Signal signal, const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    QEventLoop loop;
    // With the loop as context object, the connection ends when the loop is destroyed, so the
    // lambda cannot run later on references to locals that are gone. A signal sent from another
    // thread is delivered in this loop's thread.
    QObject::connect(sender, signal, &loop, [&] {
        if (done()) loop.quit();
    });
    // The loop is the receiver here too, so a timer still pending when the function returns is
    // dropped with it.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    // Looking before the loop starts matters: if the condition already holds, the signal may have
    // been sent earlier and would not come again, and the wait would last for the whole limit.
    if (!done()) loop.exec();
    // Evaluated once more rather than remembering who quit the loop, so a condition that came true
    // without a signal still counts.
    return done();
}

// The setup dialog with the import behind "Import Apps...": the fake
// program groups bring three groups, a script drives the import dialog,
// and temporary files would go to a private directory.
class ImportTest : public SetupDialogFixture {
protected:
    using Drive = std::function<void(ImportDialog&)>;

    // The directory and the groups are put in place before open(), so the setup dialog starts with
    // both.
    ImportTest()
    {
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        savedTmp_ = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
        // The tests address these by row: 0 is Science (acc0 to acc2), 1 is Puzzles (game0,
        // game1), 2 is Office (office0). Changing the order or the item counts changes what many
        // expectations below mean.
        fake.programGroups.setGroups({{"Science", fakes::numberedItems("acc", 3)},
                                      {"Puzzles", fakes::numberedItems("game", 2)},
                                      {"Office", fakes::numberedItems("office", 1)}});
        open();
    }
    ~ImportTest() override
    {
        // An empty saved value stands for a variable that was not set, so it is removed instead of
        // being set to an empty text.
        if (savedTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
        }
    }

    // Presses "Import Apps..."; `drive` works the dialog, then `close`
    // (OK by default) closes it.
    void import(const Drive& drive, const char* close = "okButton")
    {
        // Both arguments are captured by value, but `close` is only a pointer, so the name it
        // points to has to live until the press below has run the script; string literals do. The
        // cast to a reference throws if a form other than the import dialog comes up.
        prompts.formScripts.push_back([drive, close](QDialog& form) {
            auto& importer = dynamic_cast<ImportDialog&>(form);
            drive(importer);
            button(importer, close)->click();
            // Read after the click, since closing the dialog is what settles its result.
            return importer.result();
        });
        press("importButton");
    }

    static components::ExtentListBox* list(const ImportDialog& importer, const char* name)
    {
        return child<components::ExtentListBox>(importer, name);
    }
    static QString detail(const ImportDialog& importer, const char* name)
    {
        return child<QLineEdit>(importer, name)->text();
    }
    // `group` is a row of the dialog's group list, not a group number of the model. The row is
    // selected first because the button acts on the current one.
    static void add(ImportDialog& importer, int group)
    {
        list(importer, "groupList")->setCurrentRow(group);
        button(importer, "addButton")->click();
    }
    // `position` counts within the list of picked groups, so it shifts down for the groups behind
    // one that was removed.
    static void remove(ImportDialog& importer, int position)
    {
        list(importer, "importedList")->setCurrentRow(position);
        button(importer, "removeButton")->click();
    }
    static QStringList lines(const components::ExtentListBox* box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row) texts << box->item(row)->text();
        return texts;
    }

    // Every group caption in use and every entry, as one comparable list.
    std::vector<std::string> snapshot()
    {
        std::vector<std::string> all;
        for (int group = 0; group < config::MenuModel::kGroupCount; ++group) {
            // The in-use flag is put in front of the caption, so a group in use reads like
            // "1&Games". A group that is merely switched on or off therefore changes the snapshot
            // even if its caption stays the same.
            all.push_back(std::to_string(model().groupInUse(group)) + model().groupCaption(group));
            for (const config::MenuEntry& entry : groupEntries(group))
                all.push_back(entry.description + "|" + entry.commandLine + "|" + entry.workingDirectory);
        }
        return all;
    }

    // The captions of groups 2 to 9 in use.
    std::vector<std::string> menuGroups()
    {
        std::vector<std::string> captions;
        for (int group = config::MenuModel::kFirstMenuGroup; group < config::MenuModel::kGroupCount; ++group) {
            if (model().groupInUse(group)) captions.push_back(model().groupCaption(group));
        }
        return captions;
    }

    // Returns the model's number of the first group in use with exactly this caption, ampersands
    // included, or -1 when there is none. Check the result before indexing the model with it.
    int groupNamed(const std::string& caption)
    {
        for (int group = 0; group < config::MenuModel::kGroupCount; ++group) {
            if (model().groupInUse(group) && model().groupCaption(group) == caption) return group;
        }
        return -1;
    }

    // Holds as long as nothing has been created below the directory TMPDIR points to.
    bool tmpIsEmpty() const { return fs::is_empty(tmp.path()); }

    // Members are destroyed after the destructor's body has run, so TMPDIR has its old value back
    // before this object goes.
    nuvolar::testing::TempDir tmp;

private:
    std::string savedTmp_;
};

// Opens the dialog three times: OK with nothing chosen, Cancel with two groups added, and the
// close box with one added. Picked groups stay in the dialog until OK, so the model has to be the
// same after each.
TEST_F(ImportTest, OkWithoutGroupsAndCancelAfterAddingLeaveTheModelUnchanged)
{
    const auto before = snapshot();
    import([](ImportDialog&){});
    EXPECT_EQ(snapshot(), before);

    import(
        [](ImportDialog& importer) {
            add(importer, 0);
    add(importer, 2);
},
        "cancelButton");
EXPECT_EQ(snapshot(), before);

// Queued by hand because import() ends by clicking a button, while this showing has to end through
// close().
prompts.formScripts.push_back([](QDialog& form) {
    add(dynamic_cast<ImportDialog&>(form), 1);
    form.close();  // the close box
    return form.result();
});
press("importButton");
EXPECT_EQ(snapshot(), before);
EXPECT_TRUE(tmpIsEmpty());
// Each opening read the groups, and let go of its reading when it closed.
EXPECT_EQ(fake.programGroups.readings(), 3);
EXPECT_EQ(fake.programGroups.droppedReadings(), 3);
}  // namespace

TEST_F(ImportTest, TheChoiceStaysInMemoryAndNoFileIsWritten)
{
    // Sampled inside the script, after a group was added and before OK, so a temporary file that
    // is deleted when the dialog closes would still be noticed.
    bool emptyWhileOpen = false;
    import([&emptyWhileOpen, this](ImportDialog& importer) {
        add(importer, 1);
    emptyWhileOpen = tmpIsEmpty();
});
EXPECT_TRUE(emptyWhileOpen);
EXPECT_TRUE(tmpIsEmpty());
EXPECT_EQ(menuGroups().back(), "Puzzles");
}  // namespace nuvolar::dialogs::testing

TEST_F(ImportTest, TheSameGroupTwiceIsListedAndImportedOnce)
{
    import([](ImportDialog& importer) {
        add(importer, 1);
    // The second add finds the group already picked and changes nothing, so the list keeps one row
    // and the menu gains one group.
    add(importer, 1);
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Puzzles"});
});
// The three captions with ampersands are the menu the fixture starts with; imported groups follow
// them.
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Puzzles"}));
const int games = groupNamed("Puzzles");
ASSERT_GE(games, 0);
EXPECT_EQ(model().entryCount(games), 2);
EXPECT_EQ(model().entry(games, 1).description, "game1");
EXPECT_EQ(model().entry(games, 1).commandLine, "/opt/game/run1");
EXPECT_EQ(model().entry(games, 1).workingDirectory, "/srv/game");
EXPECT_FALSE(model().entry(games, 1).usePassword);
EXPECT_FALSE(model().entry(games, 1).runMinimized);
}

TEST_F(ImportTest, RemovingTheFirstOfThreeImportsTheOtherTwo)
{
    import([](ImportDialog& importer) {
        add(importer, 0);
    add(importer, 1);
    add(importer, 2);
    // The groups behind the removed one move up, so Puzzles takes position 0.
    remove(importer, 0);
    EXPECT_EQ(lines(list(importer, "importedList")), (QStringList{"Puzzles", "Office"}));
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Puzzles", "Office"}));
}

TEST_F(ImportTest, RemovingTheSecondAndThenTheFirstRemovesExactlyThose)
{
    import([](ImportDialog& importer) {
        add(importer, 2);
    add(importer, 0);
    add(importer, 1);
    // The picked groups are listed in the order they were added: Office, Science, Puzzles.
    // Removing position 1 takes out Science and leaves Office and Puzzles; removing position 0
    // then takes out Office.
    remove(importer, 1);  // Accessories
    remove(importer, 0);  // Office
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Puzzles"});
    add(importer, 0);  // a removed group can come back
});
// Science was picked again after Puzzles, yet comes first in the menu, because the import follows
// the rows of the group list and not the order of picking.
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Science", "Puzzles"}));
}

TEST_F(ImportTest, GroupsAreImportedInTheOrderOfTheGroupList)
{
    import([](ImportDialog& importer) {
        // Office (row 2) is picked before Science (row 0), so picking order and list order differ
        // and the expected menu shows which one counts.
        add(importer, 2);
    add(importer, 0);
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Science", "Office"}));
// The setup dialog shows the last imported group.
EXPECT_EQ(page().currentGroup(), groupNamed("Office"));
EXPECT_EQ(entryLines(), std::vector<QString>{"office0"});
}

TEST_F(ImportTest, AGroupOfFortyItemsBringsItsFirstThirty)
{
    // A group holds at most thirty entries. The dialog still lists all forty items, and the import
    // stops after big0 to big29, so the last slot, 29, holds "big29".
    fake.programGroups.setGroups({{"Big", fakes::numberedItems("big", 40)}});
    import([](ImportDialog& importer) {
        EXPECT_EQ(list(importer, "itemList")->count(), 40);
    add(importer, 0);
});
const int big = groupNamed("Big");
ASSERT_GE(big, 0);
EXPECT_EQ(model().entryCount(big), 30);
EXPECT_EQ(model().entry(big, 29).description, "big29");
}

TEST_F(ImportTest, AGroupEndsAtAnItemWithoutTitleOrCommandLine)
{
    // The middle item of each group lacks one of the two required texts. The import stops there
    // instead of skipping it, so the complete item "c" behind it is left out as well and each
    // group ends up with one entry, not two.
    fake.programGroups.setGroups(
        {{"NoTitle", {{"a", "/bin/a", "/srv", ""}, {"", "/bin/b", "/srv", ""}, {"c", "/bin/c", "/srv", ""}}},
         {"NoCommand", {{"a", "/bin/a", "/srv", ""}, {"b", "", "/srv", ""}, {"c", "/bin/c", "/srv", ""}}}});
    import([](ImportDialog& importer) {
        add(importer, 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 3);  // all are listed
    add(importer, 1);
});
EXPECT_EQ(model().entryCount(groupNamed("NoTitle")), 1);
EXPECT_EQ(model().entryCount(groupNamed("NoCommand")), 1);
}

TEST_F(ImportTest, AReadingThatFailsShowsTheMessageAndLeavesTheListsEmpty)
{
    const auto before = snapshot();
    // This text is not shown to the user: the message box checked below has a fixed wording that
    // does not mention it.
    fake.programGroups.setFailure("libgio-2.0.so.0: cannot open shared object file");
    import([](ImportDialog& importer) {
        EXPECT_EQ(importer.windowTitle(), "Import Applications");
    EXPECT_FALSE(importer.isReading());
    EXPECT_EQ(list(importer, "groupList")->count(), 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    // The dialog stays usable after a failure; its lists are enabled but empty.
    EXPECT_TRUE(list(importer, "groupList")->isEnabled());
    // With no group to select, the button has nothing to add and must leave the picked list empty.
    button(importer, "addButton")->click();
    EXPECT_EQ(list(importer, "importedList")->count(), 0);
});
ASSERT_EQ(prompts.messages.size(), 1u);
EXPECT_EQ(prompts.messages[0].text, "\nA General Protection Fault occurred.\n\nPlease try again.");
EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Information);
EXPECT_EQ(prompts.messages[0].buttons, components::kOk | components::kHelp);
EXPECT_EQ(prompts.messages[0].helpContext, 89);
EXPECT_EQ(fake.desktop.beeps(), std::vector<platform::Beep>{platform::Beep::Asterisk});
EXPECT_EQ(snapshot(), before);
}

// The groups are read once per opening: choosing among them asks for
// nothing, and the next opening reads them anew.
TEST_F(ImportTest, EachOpeningReadsTheGroupsOnceAndAnew)
{
    import([](ImportDialog& importer) {
        // Each change of row refills the item list from the groups already in memory, which is why
        // the count of readings stays at 1 after three changes.
        list(importer, "groupList")->setCurrentRow(1);
    EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"game0", "game1"}));
    list(importer, "groupList")->setCurrentRow(0);
    list(importer, "groupList")->setCurrentRow(1);
});
EXPECT_EQ(fake.programGroups.readings(), 1);
// The service now offers something else, so the second opening would show the old three groups if
// the dialog kept its first reading.
fake.programGroups.setGroups({{"Science", fakes::numberedItems("sci", 1)}});
    import([](ImportDialog& importer) { EXPECT_EQ(lines(list(importer, "groupList")), QStringList{"Science"});
    });
    EXPECT_EQ(fake.programGroups.readings(), 2);
    EXPECT_TRUE(prompts.messages.empty());
    }

    TEST_F(ImportTest, AReadingWithoutGroupsLeavesTheListsEmptyAndImportsNothing)
    {
        const auto before = snapshot();
        // A reading that succeeds with no groups is not a failure: the lists are just as empty,
        // but no message appears.
        fake.programGroups.setGroups({});
    import([](ImportDialog& importer) {
        EXPECT_EQ(list(importer, "groupList")->count(), 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    button(importer, "addButton")->click();
    });
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(prompts.messages.empty());
    }

// A category that a group in use reads as ("&" marks and case aside) is
// marked in the list and fills that group instead of making a second one
// of the same name, without the programs the group holds already.
TEST_F(ImportTest, AGroupTheMenuHasAlreadyIsFilledNotAddedAgain)
{
    // A copy taken before the import, since the model's own entries are about to change. Group 2
    // is "&Accessories", and its five entries have to keep their slots.
    const std::vector<config::MenuEntry> accessoriesBefore = groupEntries(2);
    fake.programGroups.setGroups({{"accessories",
                                   {{"Editor", "NOTEPAD.EXE", "", ""},
                                    {"Clock", "/usr/bin/xclock", "/tmp", ""},
                                    {"Calculator again", "CALC.EXE", "", ""}}},
                                  {"Office", fakes::numberedItems("office", 1)}});
    import([](ImportDialog& importer) {
        EXPECT_EQ(lines(list(importer, "groupList")),
                  (QStringList{"accessories (in the Start menu)", "Office"}));
        add(importer, 0);
        add(importer, 1);
        EXPECT_EQ(lines(list(importer, "importedList")),
                  (QStringList{"accessories (in the Start menu)", "Office"}));
    });
    EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Office"}));
    // Of the three items offered, two are left out as programs the group holds already. Five
    // entries therefore become six, with Clock in the first free slot, 5.
    ASSERT_EQ(model().entryCount(2), 6);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(model().entry(2, slot), accessoriesBefore[slot]) << slot;
    EXPECT_EQ(model().entry(2, 5).description, "Clock");
    EXPECT_EQ(model().entry(2, 5).commandLine, "/usr/bin/xclock");
    EXPECT_EQ(model().entry(2, 5).workingDirectory, "/tmp");
    EXPECT_EQ(page().currentGroup(), groupNamed("Office")) << "the last group brought in shows";
}

// A group filled to its thirty slots takes no more; nothing is said, as for
// the items after a new group's thirtieth.
TEST_F(ImportTest, AFilledGroupTakesOnlyWhatFits)
{
    // Leaves one of the thirty slots free. The first item, game0, goes into slot 29, and game1 and
    // game2 are dropped without a message.
    fillGroup(4, 29);  // "&Games"
    fake.programGroups.setGroups({{"GAMES", fakes::numberedItems("game", 3)}});
    import([](ImportDialog& importer) { add(importer, 0); });
    EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games"}));
    EXPECT_EQ(model().entryCount(4), 30);
    EXPECT_EQ(model().entry(4, 29).commandLine, "/opt/game/run0");
    EXPECT_TRUE(prompts.messages.empty());
}

    TEST_F(ImportTest, AGroupWithoutItemsIsImportedEmpty)
    {
        fake.programGroups.setGroups({{"Science", fakes::numberedItems("acc", 3)}, {"Puzzles", {}}});
    import([](ImportDialog& importer) {
        list(importer, "groupList")->setCurrentRow(1);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    // A group without items can still be picked, and it makes a menu group with no entries. That
    // differs from an item that ends a group early, where the items before it are kept.
    add(importer, 1);
    });
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(fake.programGroups.readings(), 1);
    const int games = groupNamed("Puzzles");
    ASSERT_GE(games, 0);
    EXPECT_EQ(model().entryCount(games), 0);
    }

    TEST_F(ImportTest, GroupsBeyondTheTenthAreLeftOutAndTheUserIsTold)
    {
        std::vector<ProgramGroup> many;
        // Five groups in use and seven new ones make twelve, two more than the menu's ten, so G5
        // and G6 have no place.
        for (int i = 0; i < 7; ++i) many.push_back({"G" + std::to_string(i), fakes::numberedItems("g", 1)});
        fake.programGroups.setGroups(many);
    import([](ImportDialog& importer) {
        // Picked from last to first, so that G0 to G4 being kept shows that the order of the list
        // decides who is left out, not the order of picking.
        for (int k = 6;
    k >= 0; --k) add(importer, k);
    });
    // Five groups were in use: five fit, the first five of the list.
    EXPECT_EQ(menuGroups(),
              (std::vector<std::string>{"&Accessories", "&Main", "&Games", "G0", "G1", "G2", "G3", "G4"}));
    EXPECT_EQ(groups()->count(), 10);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "\nThe Start menu holds at most 10 groups.\n2 chosen groups were not imported.\n");
    // A full menu has no room for another group, so the button that starts the import is switched
    // off.
    EXPECT_FALSE(pageButton("importButton")->isEnabled());
    }

    TEST_F(ImportTest, NamesKeepTheirAmpersandsInTheMenu)
    {
        // In the menu a single "&" marks the shortcut letter, so one that belongs to a name has to
        // be doubled to be shown: "Sound & Video" is stored as "Sound && Video". Item titles are
        // treated the same way.
        fake.programGroups.setGroups({{"Sound & Video", {{"Rock & Roll", "/usr/bin/rr", "", ""}}}});
    import([](ImportDialog& importer) { add(importer, 0);
    });
    const int group = groupNamed("Sound && Video");
    ASSERT_GE(group, 0);
    EXPECT_EQ(model().entry(group, 0).description, "Rock && Roll");
    }

    TEST_F(ImportTest, TheDetailsShowTheSelectedItem)
    {
        // The first item has commas in its title and command line, which must not split either of
        // them. The second has no directory, so one is derived from its command line: "/usr/bin/ed
        // -p" loses its argument and program name and gives "/usr/bin/".
        fake.programGroups.setGroups(
            {{"Mixed", {{"Mail, Calendar", "mail --a,b", "/home/u", "mail"}, {"Editor", "/usr/bin/ed -p", "", "ed"}}}});
    import([](ImportDialog& importer) {
        EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"Mail, Calendar", "Editor"}));
    EXPECT_EQ(detail(importer, "titleField"), "Mail, Calendar");
    EXPECT_EQ(detail(importer, "commandLineField"), "mail --a,b");
    list(importer, "itemList")->setCurrentRow(1);
    EXPECT_EQ(detail(importer, "titleField"), "Editor");
    EXPECT_EQ(detail(importer, "commandLineField"), "/usr/bin/ed -p");
    // Without a directory of its own, an item runs in its program's.
    EXPECT_EQ(detail(importer, "directoryField"), "/usr/bin/");
    add(importer, 0);
    });
    const int mixed = groupNamed("Mixed");
    ASSERT_GE(mixed, 0);
    EXPECT_EQ(model().entryCount(mixed), 2);
    EXPECT_EQ(model().entry(mixed, 0).commandLine, "mail --a,b");
    // The derived directory is not only displayed; it is also what the imported entry stores.
    EXPECT_EQ(model().entry(mixed, 1).workingDirectory, "/usr/bin/");
    }

    TEST_F(ImportTest, QuotesInTitlesAndCommasInDirectoriesComeThroughAsTheyAre)
    {
        // Quotes and commas have to arrive in the model unchanged, with nothing escaped, doubled
        // or cut off.
        fake.programGroups.setGroups({{"Office", {{"Say \"Hi\"", "say --to \"all\"", "/srv/a,b", ""}}}});
    import([](ImportDialog& importer) {
        EXPECT_EQ(lines(list(importer, "itemList")), QStringList{"Say \"Hi\""});
    EXPECT_EQ(detail(importer, "directoryField"), "/srv/a,b");
    add(importer, 0);
    });
    const int office = groupNamed("Office");
    ASSERT_GE(office, 0);
    EXPECT_EQ(model().entry(office, 0).description, "Say \"Hi\"");
    EXPECT_EQ(model().entry(office, 0).commandLine, "say --to \"all\"");
    EXPECT_EQ(model().entry(office, 0).workingDirectory, "/srv/a,b");
    }

    // While the groups are being read the dialog is open with empty lists and
    // a caption that gains dots; the reading, finished on another thread, fills
    // the lists in.
    TEST_F(ImportTest, WhileTheGroupsAreReadTheCaptionCountsAndTheListsFillWhenDone)
    {
        // Keeps the reading pending until finish() is called. It has to be set before the dialog
        // opens, or the script would find the lists already filled.
        fake.programGroups.holdReadings(true);
    import([this](ImportDialog& importer) {
        EXPECT_TRUE(importer.isReading());
    EXPECT_EQ(importer.windowTitle(), "Import Applications.");
    EXPECT_EQ(list(importer, "groupList")->count(), 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    // The first dot is there on opening. The second is added only while events are processed, so
    // the test has to run a loop to see it.
    EXPECT_TRUE(waitFor(&importer, &QWidget::windowTitleChanged,
                        [&importer] { return importer.windowTitle() == "Import Applications.."; }));
    // finish() has returned on its own thread once join() does. The wait below then runs the event
    // loop on the dialog's thread, where the lists are filled.
    std::thread([this] { fake.programGroups.finish(); }).join();
    EXPECT_TRUE(waitFor(&importer, &ImportDialog::readingFinished, [&importer] { return !importer.isReading(); }));
    EXPECT_EQ(importer.windowTitle(), "Import Applications");
    EXPECT_EQ(lines(list(importer, "groupList")), (QStringList{"Science", "Puzzles", "Office"}));
    // Nobody selected anything: when the reading is done, the first group and its first item
    // become current by themselves.
    EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"acc0", "acc1", "acc2"}));
    EXPECT_EQ(detail(importer, "titleField"), "acc0");
    add(importer, 2);
    });
    EXPECT_EQ(menuGroups().back(), "Office");
    }

    // Groups the service knows completely are listed at once, and nothing
    // is read.
    TEST_F(ImportTest, KnownGroupsAreListedAtOnceWithoutAReading)
    {
        // The final true says that these are all the groups there are, so the dialog has no reason
        // to start a reading and its caption shows no dots.
        fake.programGroups.setKnown(platform::ProgramGroupsKnown{
            {{"Puzzles", fakes::numberedItems("game", 2)}, {"Office", fakes::numberedItems("office", 1)}}, true});
        import([](ImportDialog& importer) {
            EXPECT_FALSE(importer.isReading());
        EXPECT_EQ(importer.windowTitle(), "Import Applications");
        EXPECT_EQ(lines(list(importer, "groupList")), (QStringList{"Puzzles", "Office"}));
        EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"game0", "game1"}));
        add(importer, 1);
    });
    EXPECT_EQ(fake.programGroups.readings(), 0);
    EXPECT_EQ(menuGroups().back(), "Office");
    }

    // Part of the groups known (the index still reading): they are listed
    // at once, the caption counts, and the whole reading fills the lists
    // in, the selected and the picked groups kept by name.
    TEST_F(ImportTest, PartOfTheGroupsKnownIsListedAndTheReadingFillsIn)
    {
        // The final false says that more groups may exist, so the dialog lists Office and starts a
        // reading as well.
        fake.programGroups.setKnown(
            platform::ProgramGroupsKnown{{{"Office", fakes::numberedItems("office", 1)}}, false});
        fake.programGroups.holdReadings(true);
        import([this](ImportDialog& importer) {
            EXPECT_TRUE(importer.isReading());
        EXPECT_EQ(importer.windowTitle(), "Import Applications.");
        EXPECT_EQ(lines(list(importer, "groupList")), QStringList{"Office"});
        // Row 0 is Office only while the partial list is shown; after the reading, the same row is
        // Science.
        add(importer, 0);
        std::thread([this] { fake.programGroups.finish(); }).join();
        EXPECT_TRUE(waitFor(&importer, &ImportDialog::readingFinished, [&importer] { return !importer.isReading(); }));
        EXPECT_EQ(lines(list(importer, "groupList")), (QStringList{"Science", "Puzzles", "Office"}));
        // Office moved from row 0 to row 2 when the full list arrived, and the selection moved
        // with it, because it is found again by name and not by row.
        EXPECT_EQ(list(importer, "groupList")->currentRow(), 2);
        EXPECT_EQ(lines(list(importer, "itemList")), QStringList{"office0"});
        EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Office"});
        // Row 1 is Puzzles, which did not exist in the partial list. It lands before Office in the
        // menu although it was picked later.
        add(importer, 1);
    });
    EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Puzzles", "Office"}));
    }

    // A reading that ends after its dialog was closed reaches nobody.
    TEST_F(ImportTest, AReadingThatEndsAfterTheDialogClosedChangesNothing)
    {
        const auto before = snapshot();
        fake.programGroups.holdReadings(true);
    import([](ImportDialog& importer) { EXPECT_TRUE(importer.isReading());
    }, "cancelButton");
    // Closing the dialog gives up the reading at once, while it is still held back.
    EXPECT_EQ(fake.programGroups.droppedReadings(), 1);
    fake.programGroups.finish();
    // Lets anything queued by the late finish be delivered now, so an effect on the model or a
    // message would show in the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(prompts.messages.empty());
    }

    // A drag as Qt delivers it: enter, then the drop, with the dialog's format
    // naming the list it came from.
    bool dropOnto(QWidget* target, const QByteArray& origin)
    {
        // The events keep a pointer to this object. It can live on the stack because sendEvent
        // returns only after the event was handled.
        QMimeData data;
        data.setData(ImportDialog::kDragFormat, origin);
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // Qt sends no drop to a widget that refused the drag on entry, so the helper stops here as
        // well.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Both actions are offered, and the target has to settle on copy. A move would tell the
        // source of the drag to delete what was dragged.
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    TEST_F(ImportTest, DraggingAGroupOverAddsItAndDraggingItBackRemovesIt)
    {
    import([](ImportDialog& importer) {
        // Item views take drag events at their viewport, so that is where the events have to be
        // sent.
        QWidget* imported = list(importer, "importedList")->viewport();
    list(importer, "groupList")->setCurrentRow(1);
    EXPECT_FALSE(dropOnto(imported, "imported"));  // only groups may go there
    EXPECT_TRUE(dropOnto(imported, "groups"));
    list(importer, "groupList")->setCurrentRow(2);
    EXPECT_TRUE(dropOnto(imported, "groups"));
    EXPECT_EQ(lines(list(importer, "importedList")), (QStringList{"Puzzles", "Office"}));

    // The dragged data names only the list it comes from; which group is removed depends on the
    // current row of that list, here Puzzles.
    list(importer, "importedList")->setCurrentRow(0);
    // The dialog's own area takes back picked groups only, so a drag from the group list or of
    // unknown origin is refused on entry.
    EXPECT_FALSE(dropOnto(&importer, "groups"));
    EXPECT_FALSE(dropOnto(&importer, "something else"));
    EXPECT_TRUE(dropOnto(&importer, "imported"));
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Office"});
    });
    EXPECT_EQ(menuGroups().back(), "Office");
    // groupNamed returns -1 for a group that is not in the menu, so the comparison is false, as
    // expected, once Puzzles was dragged back.
    EXPECT_EQ(groupNamed("Puzzles") > 4, false);
    }

    TEST_F(ImportTest, HelpOpensTheDialogsTopicAndTheSetupCaptionComesBack)
    {
    import([this](ImportDialog& importer) {
        EXPECT_EQ(importer.windowTitle(), "Import Applications");
    EXPECT_EQ(importer.size(), QSize(577, 354));
    // Help leaves the dialog open; import() still presses OK after the script.
    button(importer, "helpButton")->click();
    EXPECT_EQ(components::helpContext(&importer), 28);
    EXPECT_EQ(fake.help.contexts(), std::vector<int>{28});
    });
    EXPECT_EQ(dialog.windowTitle(), "Nuvolar 1.10");
    }

    }  // namespace
    }  // namespace nuvolar::dialogs::testing

namespace nuvolar::dialogs::testing {
namespace {

// With a master password and "General Protection" on, the import asks for
// the password before it reads anything; refused, nothing opens.
TEST_F(ImportTest, GeneralProtectionAsksBeforeTheImportOpens)
{
    ASSERT_TRUE(state.setMasterPassword("Secret"));
    // The question needs both the password and this option; the last part of the test switches
    // only the option off.
    state.options.set(config::Option::GeneralProtection, true);
    const auto before = snapshot();
    // No form script is queued for this press, because after a refusal no dialog may open.
    gate.answers = {false};
    press("importButton");
    EXPECT_EQ(gate.asked, 1);
    EXPECT_EQ(fake.programGroups.readings(), 0);
    EXPECT_EQ(snapshot(), before);

    gate.answers = {true};
    import([](ImportDialog& importer) { add(importer, 1); });
    EXPECT_EQ(gate.asked, 2);
    EXPECT_NE(snapshot(), before);

    // The password is still set, but with the option off the import opens without a question and
    // the count stays at 2.
    state.options.set(config::Option::GeneralProtection, false);
    import([](ImportDialog& importer) { add(importer, 2); });
    EXPECT_EQ(gate.asked, 2) << "asked with the option off";
}

}  // namespace
}  // namespace nuvolar::dialogs::testing
