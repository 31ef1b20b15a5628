#include "SetupDialogFixture.h"
#include "components/help/HelpContext.h"
#include "dialogs/import/ImportDialog.h"
#include "support/TempDir.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace nuvolar::dialogs::testing {
namespace {

namespace fs = std::filesystem;
using platform::ProgramGroupListing;
using platform::ProgramItem;

// The setup dialog with the import behind "Import GRP...": the fake
// program groups answer, a script drives the import dialog, and temporary
// files go to a private directory.
class ImportTest : public SetupDialogFixture {
protected:
    using Drive = std::function<void(ImportDialog&)>;

    ImportTest()
    {
        savedTmp_ = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
        fake.programGroups.setGroups({{"Accessories", fakes::numberedItems("acc", 3)},
                                      {"Games", fakes::numberedItems("game", 2)},
                                      {"Office", fakes::numberedItems("office", 1)}});
        open();
    }
    ~ImportTest() override
    {
        if (savedTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
        }
    }

    // Presses "Import GRP..."; `drive` works the dialog, then `close`
    // (OK by default) closes it.
    void import(const Drive& drive, const char* close = "okButton")
    {
        prompts.formScripts.push_back([drive, close](QDialog& form) {
            auto& importer = dynamic_cast<ImportDialog&>(form);
            drive(importer);
            button(importer, close)->click();
            return importer.result();
        });
        press("importButton");
    }

    static components::ExtentListBox* list(const ImportDialog& importer, const char* name)
    {
        return child<components::ExtentListBox>(importer, name);
    }
    static void add(ImportDialog& importer, int group)
    {
        list(importer, "groupList")->setCurrentRow(group);
        button(importer, "addButton")->click();
    }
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

    int groupNamed(const std::string& caption)
    {
        for (int group = 0; group < config::MenuModel::kGroupCount; ++group) {
            if (model().groupInUse(group) && model().groupCaption(group) == caption) return group;
        }
        return -1;
    }

    bool tmpIsEmpty() const { return fs::is_empty(tmp.path()); }

    nuvolar::testing::TempDir tmp;

private:
    std::string savedTmp_;
};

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

prompts.formScripts.push_back([](QDialog& form) {
    add(dynamic_cast<ImportDialog&>(form), 1);
    form.close();  // the close box
    return form.result();
});
press("importButton");
EXPECT_EQ(snapshot(), before);
EXPECT_TRUE(tmpIsEmpty());
EXPECT_EQ(fake.programGroups.openings(), 3);
EXPECT_EQ(fake.programGroups.closings(), 3);
}  // namespace

TEST_F(ImportTest, TheChoiceIsAPrivateTemporaryFileDeletedAfterwards)
{
    fs::path seen;
    import([&seen, this](ImportDialog& importer) {
        add(importer, 1);
    for (const auto& entry : fs::directory_iterator(tmp.path())) seen = entry.path();
});
ASSERT_FALSE(seen.empty());
EXPECT_EQ(seen.filename().string().substr(0, 2), "nv");
EXPECT_EQ(seen.extension(), ".tmp");
EXPECT_TRUE(tmpIsEmpty());
EXPECT_EQ(menuGroups().back(), "Games");
}  // namespace nuvolar::dialogs::testing

TEST_F(ImportTest, TheSameGroupTwiceIsListedAndImportedOnce)
{
    import([](ImportDialog& importer) {
        add(importer, 1);
    add(importer, 1);
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Games"});
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Games"}));
const int games = groupNamed("Games");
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
    remove(importer, 0);
    EXPECT_EQ(lines(list(importer, "importedList")), (QStringList{"Games", "Office"}));
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Games", "Office"}));
}

TEST_F(ImportTest, RemovingTheSecondAndThenTheFirstRemovesExactlyThose)
{
    import([](ImportDialog& importer) {
        add(importer, 2);
    add(importer, 0);
    add(importer, 1);
    remove(importer, 1);  // Accessories
    remove(importer, 0);  // Office
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Games"});
    add(importer, 0);  // a removed group can come back
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Accessories", "Games"}));
}

TEST_F(ImportTest, GroupsAreImportedInTheOrderOfTheGroupList)
{
    import([](ImportDialog& importer) {
        add(importer, 2);
    add(importer, 0);
});
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "Accessories", "Office"}));
// The setup dialog shows the last imported group.
EXPECT_EQ(page().currentGroup(), groupNamed("Office"));
EXPECT_EQ(entryLines(), std::vector<QString>{"office0"});
}

TEST_F(ImportTest, AGroupOfFortyItemsBringsItsFirstThirty)
{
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
    fake.programGroups.setReply("Groups", "NoTitle\r\nNoCommand\r\n");
    fake.programGroups.setReply("NoTitle", "\"NoTitle\",3\r\n\"a\",\"/bin/a\",/srv,,0,0,0,0\r\n"
                                           "\"\",\"/bin/b\",/srv,,0,0,0,0\r\n\"c\",\"/bin/c\",/srv,,0,0,0,0\r\n");
    fake.programGroups.setReply("NoCommand", "\"NoCommand\",3\r\n\"a\",\"/bin/a\",/srv,,0,0,0,0\r\n"
                                             "\"b\",\"\",/srv,,0,0,0,0\r\n\"c\",\"/bin/c\",/srv,,0,0,0,0\r\n");
    import([](ImportDialog& importer) {
        add(importer, 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 3);  // all are listed
    add(importer, 1);
});
EXPECT_EQ(model().entryCount(groupNamed("NoTitle")), 1);
EXPECT_EQ(model().entryCount(groupNamed("NoCommand")), 1);
}

TEST_F(ImportTest, AGroupThatFailsTenTimesShowsTheMessageAndStaysEmpty)
{
    std::vector<QString> captions;
    fake.programGroups.failNext("Games", 10);
    import([&captions, this](ImportDialog& importer) {
        fake.programGroups.onRequest = [&captions, &importer](const std::string&) {
            captions.push_back(importer.windowTitle());
};
list(importer, "groupList")->setCurrentRow(1);
EXPECT_EQ(importer.windowTitle(), "Import GRP");
EXPECT_EQ(list(importer, "itemList")->count(), 0);
EXPECT_TRUE(importer.itemLines().empty());
EXPECT_TRUE(list(importer, "groupList")->isEnabled());
add(importer, 1);
fake.programGroups.onRequest = {};
});
ASSERT_EQ(captions.size(), 10u);
EXPECT_EQ(captions.front(), "Import GRP");
EXPECT_EQ(captions.back(), "Import GRP.........");
EXPECT_EQ(fake.programGroups.requestsOf("Games"), 10);
ASSERT_EQ(prompts.messages.size(), 1u);
EXPECT_EQ(prompts.messages[0].text, "\nA General Protection Fault occurred.\n\nPlease try again.");
EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Information);
EXPECT_EQ(prompts.messages[0].buttons, components::kOk | components::kHelp);
EXPECT_EQ(prompts.messages[0].helpContext, 89);
EXPECT_EQ(fake.desktop.beeps(), std::vector<platform::Beep>{platform::Beep::Asterisk});
// Added while it could not be read, it comes with no items.
const int games = groupNamed("Games");
ASSERT_GE(games, 0);
EXPECT_EQ(model().entryCount(games), 0);
}

TEST_F(ImportTest, TheTenthAttemptStillCountsAndEachSelectionAsksAnew)
{
    fake.programGroups.failNext("Games", 9);
    import([](ImportDialog& importer) {
        list(importer, "groupList")->setCurrentRow(1);
    EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"game0", "game1"}));
    list(importer, "groupList")->setCurrentRow(0);
    list(importer, "groupList")->setCurrentRow(1);
});
EXPECT_TRUE(prompts.messages.empty());
EXPECT_EQ(fake.programGroups.requestsOf("Games"), 11);
}

TEST_F(ImportTest, WithoutAnAnswerTheListsAreEmptyAndNothingIsImported)
{
    const auto before = snapshot();
    fake.programGroups.setReply("Groups", std::nullopt);
    import([](ImportDialog& importer) {
        EXPECT_EQ(list(importer, "groupList")->count(), 0);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    button(importer, "addButton")->click();
});
EXPECT_EQ(snapshot(), before);
EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ImportTest, AGroupReplyWithoutLinesIsAnEmptyGroup)
{
    fake.programGroups.setReply("Games", "");
    import([](ImportDialog& importer) {
        list(importer, "groupList")->setCurrentRow(1);
    EXPECT_EQ(list(importer, "itemList")->count(), 0);
    add(importer, 1);
});
EXPECT_TRUE(prompts.messages.empty());
EXPECT_EQ(fake.programGroups.requestsOf("Games"), 1);
const int games = groupNamed("Games");
ASSERT_GE(games, 0);
EXPECT_EQ(model().entryCount(games), 0);
}

TEST_F(ImportTest, GroupsBeyondTheTenthAreLeftOutAndTheUserIsTold)
{
    std::vector<ProgramGroupListing> many;
    for (int i = 0; i < 7; ++i) many.push_back({"G" + std::to_string(i), fakes::numberedItems("g", 1)});
    fake.programGroups.setGroups(many);
    import([](ImportDialog& importer) {
        for (int k = 6;
    k >= 0; --k) add(importer, k);
});
// Five groups were in use: five fit, the first five of the list.
EXPECT_EQ(menuGroups(), (std::vector<std::string>{"&Accessories", "&Main", "&Games", "G0", "G1", "G2", "G3", "G4"}));
EXPECT_EQ(groups()->count(), 10);
ASSERT_EQ(prompts.messages.size(), 1u);
EXPECT_EQ(prompts.messages[0].text, "\nThe Start menu holds at most 10 groups.\n2 chosen groups were not imported.\n");
EXPECT_FALSE(pageButton("importButton")->isEnabled());
}

TEST_F(ImportTest, NamesKeepTheirAmpersandsInTheMenu)
{
    fake.programGroups.setGroups({{"Sound & Video", {{"Rock & Roll", "/usr/bin/rr", "", "", 0, 0}}}});
    import([](ImportDialog& importer) { add(importer, 0);
});
const int group = groupNamed("Sound && Video");
ASSERT_GE(group, 0);
EXPECT_EQ(model().entry(group, 0).description, "Rock && Roll");
}

TEST_F(ImportTest, TheDetailsShowTheSelectedItemAndUnparsableLinesAreNotListed)
{
    fake.programGroups.setReply("Groups", "Mixed\r\n");
    fake.programGroups.setReply("Mixed", "\"Mixed\",3\r\n"
                                         "\"Mail, Calendar\",\"mail --a,b\",/home/u,mail,0,0,0,0\r\n"
                                         "\"Broken\",\"broken\",/srv,icon,0,0,x,0\r\n"
                                         "\"Editor\",\"/usr/bin/ed -p\",,ed,0,1,0,0\r\n");
    import([](ImportDialog& importer) {
        EXPECT_EQ(lines(list(importer, "itemList")), (QStringList{"Mail, Calendar", "Editor"}));
    EXPECT_EQ(importer.itemLines().size(), 2u);
    EXPECT_EQ(child<QLineEdit>(importer, "titleField")->text(), "Mail, Calendar");
    EXPECT_EQ(child<QLineEdit>(importer, "commandLineField")->text(), "mail --a,b");
    list(importer, "itemList")->setCurrentRow(1);
    EXPECT_EQ(child<QLineEdit>(importer, "titleField")->text(), "Editor");
    EXPECT_EQ(child<QLineEdit>(importer, "commandLineField")->text(), "/usr/bin/ed -p");
    EXPECT_EQ(child<QLineEdit>(importer, "directoryField")->text(), "/usr/bin/");
    add(importer, 0);
});
const int mixed = groupNamed("Mixed");
ASSERT_GE(mixed, 0);
EXPECT_EQ(model().entryCount(mixed), 2);
EXPECT_EQ(model().entry(mixed, 0).commandLine, "mail --a,b");
EXPECT_EQ(model().entry(mixed, 1).workingDirectory, "/usr/bin/");
}

// A drag as Qt delivers it: enter, then the drop, with the dialog's format
// naming the list it came from.
bool dropOnto(QWidget* target, const QByteArray& origin)
{
    QMimeData data;
    data.setData(ImportDialog::kDragFormat, origin);
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

TEST_F(ImportTest, DraggingAGroupOverAddsItAndDraggingItBackRemovesIt)
{
    import([](ImportDialog& importer) {
        QWidget* imported = list(importer, "importedList")->viewport();
    list(importer, "groupList")->setCurrentRow(1);
    EXPECT_FALSE(dropOnto(imported, "imported"));  // only groups may go there
    EXPECT_TRUE(dropOnto(imported, "groups"));
    list(importer, "groupList")->setCurrentRow(2);
    EXPECT_TRUE(dropOnto(imported, "groups"));
    EXPECT_EQ(lines(list(importer, "importedList")), (QStringList{"Games", "Office"}));

    list(importer, "importedList")->setCurrentRow(0);
    EXPECT_FALSE(dropOnto(&importer, "groups"));
    EXPECT_FALSE(dropOnto(&importer, "something else"));
    EXPECT_TRUE(dropOnto(&importer, "imported"));
    EXPECT_EQ(lines(list(importer, "importedList")), QStringList{"Office"});
});
EXPECT_EQ(menuGroups().back(), "Office");
EXPECT_EQ(groupNamed("Games") > 4, false);
}

TEST_F(ImportTest, HelpOpensTheDialogsTopicAndTheSetupCaptionComesBack)
{
    import([this](ImportDialog& importer) {
        EXPECT_EQ(importer.windowTitle(), "Import GRP");
    EXPECT_EQ(importer.size(), QSize(577, 354));
    button(importer, "helpButton")->click();
    EXPECT_EQ(components::helpContext(&importer), 28);
    EXPECT_EQ(fake.help.contexts(), std::vector<int>{28});
});
EXPECT_EQ(dialog.windowTitle(), "Nuvolar 1.10");
}

}  // namespace
}  // namespace nuvolar::dialogs::testing
