// Every checkable control of the setup dialog changes what it stands for the
// same way whatever toggles it: a click, Space, or a screen reader's Toggle
// action (what AT-SPI asks of it). And what the dialog itself shows in
// them (an entry's flags, a loaded option) stores nothing.
#include "SetupDialogFixture.h"

#include "dialogs/setup/OptionsPage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <functional>
#include <string>

namespace nuvolar::dialogs::testing {
namespace {

using config::Option;

enum class Way { Click, Space, AccessibleToggle };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Click: return "click";
    case Way::Space: return "Space";
    case Way::AccessibleToggle: return "Toggle action";
    }
    return "";
}

void toggle(QCheckBox* box, Way way)
{
    switch (way) {
    case Way::Click: box->click(); break;
    case Way::Space: pressKey(box, Qt::Key_Space, QStringLiteral(" ")); break;
    case Way::AccessibleToggle: {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->actionInterface(), nullptr);
        ASSERT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

class SetupTogglesTest : public SetupDialogFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state.setMasterPassword("Secret"));  // the password options can be toggled
        open();
    }

    QCheckBox* optionBox(Option option) const { return dialog.optionsPage().box(option); }
    bool helpEntryFlag(bool config::MenuEntry::*flag) const { return state.menu.entry(0, 0).*flag; }
};

// A row per checkable control: the box, and where its state is stored.
struct Stored {
    std::string name;
    std::function<QCheckBox*()> box;
    std::function<bool()> value;
};

TEST_F(SetupTogglesTest, ClickSpaceAndTheAccessibleToggleStoreTheSame)
{
    std::vector<Stored> rows;
    for (const config::OptionInfo& info : config::optionTable()) {
        if (info.option == Option::UseDefaultWallpaper) {
            rows.push_back({info.caption, [this] { return child<QCheckBox>(dialog, "useDefaultWallpaperBox"); },
                            [this] { return state.options[Option::UseDefaultWallpaper]; }});
            continue;
        }
        const Option option = info.option;
        rows.push_back({info.caption, [this, option] { return optionBox(option); },
                        [this, option] { return state.options[option]; }});
    }
    rows.push_back({"Use Password", [this] { return usePassword(); },
                    [this] { return helpEntryFlag(&config::MenuEntry::usePassword); }});
    rows.push_back({"Run minimized", [this] { return runMinimized(); },
                    [this] { return helpEntryFlag(&config::MenuEntry::runMinimized); }});

    for (const Stored& row : rows) {
        for (const Way way : {Way::Click, Way::Space, Way::AccessibleToggle}) {
            SCOPED_TRACE(row.name + " by " + nameOf(way));
            QCheckBox* box = row.box();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            const bool before = row.value();
            ASSERT_EQ(box->isChecked(), before);
            state.configChanged = false;
            toggle(box, way);
            EXPECT_EQ(box->isChecked(), !before);
            EXPECT_EQ(row.value(), !before) << "the stored state follows the box";
            toggle(box, way);
            EXPECT_EQ(row.value(), before);
        }
    }
}

// The dialog's own showing of an entry, and a load setting an option, move
// the marks without storing anything back.
TEST_F(SetupTogglesTest, WhatTheDialogShowsStoresNothing)
{
    fillGroup(2, 2);
    state.menu.setRunMinimized(2, 1, true);
    std::vector<config::MenuChange> changes;
    const config::Subscription watch = state.menu.subscribe([&](const config::MenuChange& change) {
        changes.push_back(change);
    });
    chooseGroup(2);
    chooseEntry(1);
    EXPECT_TRUE(runMinimized()->isChecked());
    chooseEntry(0);
    EXPECT_FALSE(runMinimized()->isChecked());
    EXPECT_TRUE(changes.empty()) << "showing entries wrote to the model";
    EXPECT_TRUE(state.menu.entry(2, 1).runMinimized);

    int optionChanges = 0;
    const config::Subscription options = state.options.subscribe([&](const config::OptionChange& change) {
        if (change.byUser) ++optionChanges;
    });
    state.options.set(Option::Animation, true);
    EXPECT_TRUE(optionBox(Option::Animation)->isChecked());
    EXPECT_EQ(optionChanges, 0) << "a load's option came back as the user's click";
}

// Text put into a field by a screen reader or voice control (AT-SPI's
// editable text) starts editing as typing does, and OK stores it; the
// page's own showing of an entry does not.
TEST_F(SetupTogglesTest, TextPutInThroughAccessibilityEditsTheEntry)
{
    fillGroup(2, 2);
    chooseGroup(2);
    chooseEntry(1);
    EXPECT_FALSE(page().editing()) << "showing an entry is no edit";
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(description());
    ASSERT_NE(field->editableTextInterface(), nullptr);
    field->editableTextInterface()->replaceText(0, static_cast<int>(description()->text().size()), "spoken");
    EXPECT_TRUE(page().editing());
    EXPECT_FALSE(groups()->isEnabled());
    press("okButton");
    EXPECT_FALSE(page().editing());
    EXPECT_EQ(state.menu.entry(2, 1).description, "spoken");
}

}  // namespace
}  // namespace nuvolar::dialogs::testing
