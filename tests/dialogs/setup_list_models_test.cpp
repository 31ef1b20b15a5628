// The setup page's two lists as views of the menu model, without a dialog:
// what each shows, and the Qt model signals each gives for the model's
// notifications, so that a view keeps its lines and current line right.
#include "config/MenuModel.h"

#include "WidgetTestSupport.h"
#include "dialogs/setup/EntryListModel.h"
#include "dialogs/setup/GroupListModel.h"
#include "support/ClassicMenu.h"

#include <QListView>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nuvolar::dialogs {
namespace {

using config::MenuEntry;
using config::MenuModel;

// The signals a list model gave, one line each: "inserted 3 3",
// "removed 1 1", "changed 0 2", "reset".
class SignalLog {
public:
    // The lambdas hold this and the connections live as long as the model, so a log must stay
    // where it was made and the model must give no signal once the log is gone. Declaring it after
    // the list in the same scope meets both.
    explicit SignalLog(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this](const QModelIndex&, int first, int last) { add("inserted", first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) { add("removed", first, last); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex& from, const QModelIndex& to) { add("changed", from.row(), to.row()); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { lines.push_back("reset"); });
    }

    std::vector<std::string> lines;

private:
    void add(const char* what, int first, int last)
    {
        lines.push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(last));
    }
};

QStringList shownLines(const QAbstractItemModel& model)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) lines.append(model.index(row, 0).data().toString());
    return lines;
}

MenuEntry entry(const std::string& name) { return MenuEntry{name, true, name + " --run", "", false, false}; }

// One edit of a menu model, the signals it must give in their order, and the lines shown after it.
// An empty signal list means that the edit must stay silent.
struct ListCase {
    const char* what;
    std::function<void(MenuModel&)> edit;
    std::vector<std::string> signals_;  // "signals" is Qt's keyword macro
    QStringList lines;                  // shown afterwards
};

class GroupListModelTest : public ::testing::Test {
protected:
    GroupListModelTest()
    {
        // The list already exists here, since members are built before the constructor's body, so
        // it has to follow these changes by itself.
        menu.resetToNewBar("help");
        nuvolar::testing::putClassicMenu(menu);
    }

    // Built first and destroyed last, so that it is there for the whole life of the Qt objects
    // below.
    testing::WithApplication application;
    MenuModel menu;
    // Keeps following menu, so it has to be declared after it.
    GroupListModel groups{menu};
};

TEST_F(GroupListModelTest, ListsTheDesktopStartUpAndTheGroupsInUseWithoutTheirAccelerators)
{
    EXPECT_EQ(shownLines(groups), (QStringList{"Desktop", "&StartUp", "&Accessories", "&Main", "&Games"}));
    EXPECT_EQ(groups.index(1, 0).data(Qt::AccessibleTextRole).toString(), "StartUp");
    EXPECT_EQ(groups.groupAt(4), 4);
    EXPECT_EQ(groups.groupAt(5), -1);
    EXPECT_EQ(groups.rowOf(5), -1);
}

// A file may leave groups out of use between others: each line stands for
// the group it shows, and the group numbers stay the real ones.
TEST_F(GroupListModelTest, LinesMapToTheGroupsInUseAcrossGaps)
{
    menu.setGroupInUse(3, false);
    // Named while still out of use, so the new line appears with its caption at once.
    menu.setGroupCaption(7, "&Seven");
    menu.setGroupInUse(7, true);
    EXPECT_EQ(shownLines(groups), (QStringList{"Desktop", "&StartUp", "&Accessories", "&Games", "&Seven"}));
    EXPECT_EQ(groups.groupAt(3), 4);
    EXPECT_EQ(groups.groupAt(4), 7);
    EXPECT_EQ(groups.rowOf(7), 4);
    EXPECT_EQ(groups.rowOf(3), -1);
}

TEST_F(GroupListModelTest, EachChangeOfTheModelGivesItsSignals)
{
    const std::vector<ListCase> cases = {
        {"rename", [](MenuModel& m) { m.renameGroup(3, "&Tools"); }, {"changed 3 3"},
         {"Desktop", "&StartUp", "&Accessories", "&Tools", "&Games"}},
        {"rename a group not in use", [](MenuModel& m) { m.renameGroup(7, "x"); }, {},
         {"Desktop", "&StartUp", "&Accessories", "&Main", "&Games"}},
        {"out of use", [](MenuModel& m) { m.setGroupInUse(3, false); }, {"removed 3 3"},
         {"Desktop", "&StartUp", "&Accessories", "&Games"}},
        {"into use", [](MenuModel& m) { m.setGroupCaption(6, "&Six"), m.setGroupInUse(6, true); }, {"inserted 5 5"},
         {"Desktop", "&StartUp", "&Accessories", "&Main", "&Games", "&Six"}},
        {"swap", [](MenuModel& m) { m.swapGroups(2, 4); }, {"changed 2 4"},
         {"Desktop", "&StartUp", "&Games", "&Main", "&Accessories"}},
        {"append", [](MenuModel& m) { m.appendGroup("&New", {}); }, {"reset"},
         {"Desktop", "&StartUp", "&Accessories", "&Main", "&Games", "&New"}},
        {"remove", [](MenuModel& m) { m.removeGroup(2); }, {"reset"}, {"Desktop", "&StartUp", "&Main", "&Games"}},
        {"entries", [](MenuModel& m) { m.removeEntry(2, 0), m.setCommandLine(3, 0, "x"); }, {},
         {"Desktop", "&StartUp", "&Accessories", "&Main", "&Games"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own model, so that no edit builds on the one before.
        MenuModel model;
        model.resetToNewBar("help");
        nuvolar::testing::putClassicMenu(model);
        GroupListModel list(model);
        // Made after the menu is filled, so the log holds the signals of the edit alone.
        SignalLog log(list);
        c.edit(model);
        EXPECT_EQ(log.lines, c.signals_);
        EXPECT_EQ(shownLines(list), c.lines);
    }
}

// Group 5 holds a, b and c; the list shows it.
class EntryListModelTest : public ::testing::Test {
protected:
    EntryListModelTest()
    {
        for (const char* name : {"a", "b", "c"}) menu.appendEntry(5, entry(name));
        menu.setGroupCaption(5, "&Five");
        menu.setGroupInUse(5, true);
        entries.showGroup(5);
    }

    testing::WithApplication application;
    MenuModel menu;
    EntryListModel entries{menu};
};

TEST_F(EntryListModelTest, EachChangeOfTheModelGivesItsSignals)
{
    const std::vector<ListCase> cases = {
        {"append", [](MenuModel& m) { m.appendEntry(5, entry("d")); }, {"inserted 3 3"}, {"a", "b", "c", "d"}},
        {"insert", [](MenuModel& m) { m.insertEntry(5, 0, entry("x")); }, {"inserted 0 0"}, {"x", "a", "b", "c"}},
        {"copy into the group", [](MenuModel& m) { m.copyEntry(5, 0, 5); }, {"inserted 3 3"}, {"a", "b", "c", "a"}},
        {"remove", [](MenuModel& m) { m.removeEntry(5, 1); }, {"removed 1 1"}, {"a", "c"}},
        {"move", [](MenuModel& m) { m.moveEntry(5, 0, 1); }, {"changed 0 1"}, {"b", "a", "c"}},
        {"replace", [](MenuModel& m) { m.replaceEntry(5, 2, entry("z")); }, {"changed 2 2"}, {"a", "b", "z"}},
        {"description", [](MenuModel& m) { m.setDescription(5, 1, "B"); }, {"changed 1 1"}, {"a", "B", "c"}},
        {"a slot's own entry", [](MenuModel& m) { m.setEntry(5, 3, entry("d")); }, {"inserted 3 3"},
         {"a", "b", "c", "d"}},
        {"command line", [](MenuModel& m) { m.setCommandLine(5, 0, "other"); }, {}, {"a", "b", "c"}},
        {"another group", [](MenuModel& m) { m.appendEntry(6, entry("x")), m.removeEntry(2, 0); }, {},
         {"a", "b", "c"}},
        {"swap its group", [](MenuModel& m) { m.swapGroups(5, 2); }, {"reset"},
         {"Calculator", "Notepad", "Write", "Character Map", "Paintbrush"}},
        {"remove a group before it", [](MenuModel& m) { m.removeGroup(3); }, {"reset"}, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuModel model;
        model.resetToNewBar("help");
        nuvolar::testing::putClassicMenu(model);
        for (const char* name : {"a", "b", "c"}) model.appendEntry(5, entry(name));
        EntryListModel list(model);
        list.showGroup(5);
        SignalLog log(list);
        c.edit(model);
        EXPECT_EQ(log.lines, c.signals_);
        EXPECT_EQ(shownLines(list), c.lines);
        EXPECT_EQ(list.entryCount(), model.entryCount(5));
    }
}

// "A&dd Item" shows a line that is not in the model; it stays the last
// line while the model changes, and goes without a trace.
TEST_F(EntryListModelTest, APendingLineFollowsTheEntriesAndLeavesTheModelAlone)
{
    SignalLog log(entries);
    entries.addPendingRow("New");
    EXPECT_EQ(shownLines(entries), (QStringList{"a", "b", "c", "New"}));
    EXPECT_TRUE(entries.isPendingRow(3));
    EXPECT_EQ(menu.entryCount(5), 3);

    menu.appendEntry(5, entry("d"));
    menu.removeEntry(5, 0);
    EXPECT_EQ(shownLines(entries), (QStringList{"b", "c", "d", "New"}));
    EXPECT_TRUE(entries.isPendingRow(3));

    entries.dropPendingRow();
    EXPECT_EQ(shownLines(entries), (QStringList{"b", "c", "d"}));
    // In order: the pending line, d, the removal of a, and the dropped pending line. The shift of
    // the pending line gives no signal of its own.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inserted 3 3", "inserted 3 3", "removed 0 0", "removed 3 3"}));

    // Shown again so that there is a pending line for the change of group to discard.
    entries.addPendingRow("New");
    entries.showGroup(6);
    EXPECT_FALSE(entries.hasPendingRow()) << "another group shows no pending line";
    EXPECT_EQ(entries.rowCount(), 0);
}

// A view over the list keeps its current line on the same entry while
// entries before it come and go.
TEST_F(EntryListModelTest, AViewsCurrentLineStaysOnItsEntry)
{
    QListView view;
    view.setModel(&entries);
    view.setCurrentIndex(entries.index(2, 0));  // "c"
    menu.removeEntry(5, 0);
    EXPECT_EQ(view.currentIndex().data().toString(), "c");
    menu.insertEntry(5, 0, entry("x"));
    EXPECT_EQ(view.currentIndex().data().toString(), "c");
    EXPECT_EQ(view.currentIndex().row(), 2);
}

}  // namespace
}  // namespace nuvolar::dialogs
