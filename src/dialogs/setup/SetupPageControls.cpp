// The controls of the "&Setup" page: creation, places, hints and help
// contexts. What they do is in SetupPage.cpp.

#include "components/MakeControl.h"
#include "components/controls/ExtentListView.h"
#include "components/help/HelpContext.h"
#include "config/MenuModel.h"
#include "dialogs/setup/CharacterLimit.h"
#include "dialogs/setup/EntryListMenu.h"
#include "dialogs/setup/SetupPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace nuvolar::dialogs {

namespace {

using components::makeControl;

// Help contexts follow what a control acts on: group commands, the entry controls and fields, the
// import, and OK with Cancel. The page itself carries kHelpContext.
constexpr int kGroupHelp = 37;
constexpr int kEntryHelp = 38;
constexpr int kImportHelp = 57;
constexpr int kConfirmHelp = 67;

// Both rules share their left edge and width, so y alone places them. At 146 the first lies
// between the group list, which ends at 20 + 119 = 139, and the "Items" label at 152; at 277 the
// second lies between the entry list, which ends at 166 + 106 = 272, and the field labels at 282.
// Moving a list or a label means choosing y again.
QFrame* makeRule(QWidget* page, const char* name, int y)
{
    auto* rule = makeControl<QFrame>(page, name);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(6, y, 408, 2);
    return rule;
}

// A hint shows as the control's tool tip unless the control keeps it to
// itself; screen readers get it as the description either way.
void describe(QWidget* control, const char* hint, int helpContext, bool showTip = true)
{
    if (showTip) {
        control->setToolTip(QString::fromUtf8(hint));
    }
    control->setAccessibleDescription(QString::fromUtf8(hint));
    components::setHelpContext(control, helpContext);
}

}  // namespace

// Everything is created first, because placeControls, setHints and the final setEnabled use the
// member pointers filled here. The findChildren loops likewise reach only what already exists, so
// a new button or label belongs before them.
void SetupPage::createControls()
{
    // Made in tab order: the group list with its commands, the entry list
    // with its commands, the fields, OK and Cancel.
    groupsLabel_ = makeControl<QLabel>(this, "groupsLabel", "&Groups:");
    groupList_ = makeControl<components::ExtentListView>(this, "groupList");
    groupUpButton_ = makeControl<QPushButton>(this, "groupUpButton", "Up");
    groupDownButton_ = makeControl<QPushButton>(this, "groupDownButton", "Down");
    addGroupButton_ = makeControl<QPushButton>(this, "addGroupButton", "Add Group");
    importButton_ = makeControl<QPushButton>(this, "importButton", "Import Apps...");
    removeGroupButton_ = makeControl<QPushButton>(this, "removeGroupButton", "Remove Group");
    editGroupButton_ = makeControl<QPushButton>(this, "editGroupButton", "Edit Group");
    makeRule(this, "groupsRule", 146);
    // Both lists show captions as the Start menu does, without a raw "&".
    groupList_->setShowsCaptions(true);
    entriesLabel_ = makeControl<QLabel>(this, "entriesLabel", "&Items:");
    entryList_ = makeControl<components::ExtentListView>(this, "entryList");
    entryList_->setShowsCaptions(true);
    entryUpButton_ = makeControl<QPushButton>(this, "entryUpButton", "Up");
    entryDownButton_ = makeControl<QPushButton>(this, "entryDownButton", "Down");
    addEntryButton_ = makeControl<QPushButton>(this, "addEntryButton", "A&dd Item");
    removeEntryButton_ = makeControl<QPushButton>(this, "removeEntryButton", "&Remove Item");
    usePasswordBox_ = makeControl<QCheckBox>(this, "usePasswordBox", "Use Password");
    runMinimizedBox_ = makeControl<QCheckBox>(this, "runMinimizedBox", "Run minimized");
    makeRule(this, "entriesRule", 277);
    descriptionLabel_ = makeControl<QLabel>(this, "descriptionLabel", "Descriptio&n:");
    descriptionEdit_ = makeControl<QLineEdit>(this, "descriptionEdit");
    commandLineLabel_ = makeControl<QLabel>(this, "commandLineLabel", "&Command Line:");
    commandLineEdit_ = makeControl<QLineEdit>(this, "commandLineEdit");
    // At 20 pixels wide the two browse buttons have room for one letter, so the accessible names
    // and hints set later say what each opens. Only this one has a mnemonic; a second "&B" would
    // make Alt+B ambiguous.
    browseCommandButton_ = makeControl<QPushButton>(this, "browseCommandButton", "&B");
    workingDirectoryLabel_ = makeControl<QLabel>(this, "workingDirectoryLabel", "&Working Directory:");
    workingDirectoryEdit_ = makeControl<QLineEdit>(this, "workingDirectoryEdit");
    browseDirectoryButton_ = makeControl<QPushButton>(this, "browseDirectoryButton", "B");
    okButton_ = makeControl<QPushButton>(this, "okButton", style()->standardIcon(QStyle::SP_DialogOkButton), "&OK");
    cancelButton_ =
        makeControl<QPushButton>(this, "cancelButton", style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel");

    // The menu gets the page's own commands as callbacks, so choosing one there runs the same
    // moveEntry, removeEntry or copyEntryTo as any other caller. The callbacks hold a bare pointer
    // to the page and must not run after it is gone.
    entryMenu_ = new EntryListMenu(
        {[this](int step) { moveEntry(step); }, [this] { removeEntry(); }, [this](int group) { copyEntryTo(group); }},
        this);

    // A label's mnemonic works only through its buddy: Alt+G moves the focus to the group list
    // because of this line. The letters have to stay distinct across the page, and "Descriptio&n"
    // uses N where D already belongs to "A&dd Item".
    groupsLabel_->setBuddy(groupList_);
    entriesLabel_->setBuddy(entryList_);
    descriptionLabel_->setBuddy(descriptionEdit_);
    commandLineLabel_->setBuddy(commandLineEdit_);
    workingDirectoryLabel_->setBuddy(workingDirectoryEdit_);
    groupList_->setAccessibleName("Groups");
    entryList_->setAccessibleName("Items");
    descriptionEdit_->setAccessibleName("Description");
    commandLineEdit_->setAccessibleName("Command Line");
    workingDirectoryEdit_->setAccessibleName("Working Directory");
    browseCommandButton_->setAccessibleName("Browse command line");
    browseDirectoryButton_->setAccessibleName("Browse working directory");
    // "Up" and "Down" each appear twice on the page, so a screen reader needs these names to tell
    // the group buttons from the entry buttons.
    groupUpButton_->setAccessibleName("Group up");
    groupDownButton_->setAccessibleName("Group down");
    entryUpButton_->setAccessibleName("Item up");
    entryDownButton_->setAccessibleName("Item down");

    // The limits are the menu model's own constants, so the fields follow a change made there. The
    // group names typed in the prompts are cut to the same kMaxDescriptionChars.
    CharacterLimit::apply(*descriptionEdit_, config::MenuModel::kMaxDescriptionChars);
    CharacterLimit::apply(*commandLineEdit_, config::MenuModel::kMaxTextChars);
    CharacterLimit::apply(*workingDirectoryEdit_, config::MenuModel::kMaxTextChars);

    // The small browse buttons are reached by the mouse only.
    browseCommandButton_->setFocusPolicy(Qt::ClickFocus);
    browseDirectoryButton_->setFocusPolicy(Qt::ClickFocus);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. The search by type covers each button made above.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }

    placeControls();
    setHints();

    // This is the page's static setEnabled, which takes a list of controls and hides
    // QWidget::setEnabled inside the class. To disable the page itself, the base version has to be
    // named in full.
    setEnabled({groupUpButton_, groupDownButton_, removeGroupButton_, editGroupButton_, entryUpButton_,
                entryDownButton_, addEntryButton_, removeEntryButton_, descriptionEdit_, commandLineEdit_,
                browseCommandButton_, workingDirectoryEdit_},
               false);
}

// Places are fixed pixels with no layout behind them, so a longer caption or a larger font moves
// nothing aside. There are three columns: Up and Down from x = 6, the lists from 64 to 321, and
// the commands from 328. The four group commands are 31 apart (20, 51, 82, 113), which leaves 6
// pixels between buttons 25 high.
void SetupPage::placeControls()
{
    groupsLabel_->move(64, 4);
    groupList_->setGeometry(64, 20, 257, 119);
    groupUpButton_->setGeometry(6, 44, 52, 25);
    groupDownButton_->setGeometry(6, 74, 52, 25);
    addGroupButton_->setGeometry(328, 20, 88, 25);
    importButton_->setGeometry(328, 51, 88, 25);
    removeGroupButton_->setGeometry(328, 82, 88, 25);
    editGroupButton_->setGeometry(328, 113, 88, 25);

    entriesLabel_->move(64, 152);
    entryList_->setGeometry(64, 166, 257, 106);
    entryUpButton_->setGeometry(6, 182, 52, 25);
    entryDownButton_->setGeometry(6, 212, 52, 25);
    addEntryButton_->setGeometry(328, 166, 88, 25);
    removeEntryButton_->setGeometry(328, 197, 88, 25);
    usePasswordBox_->setGeometry(328, 229, 92, 18);
    runMinimizedBox_->setGeometry(328, 251, 92, 18);

    // Each label sits 15 pixels above its field (282 and 297, 321 and 336), and each browse button
    // starts 2 pixels after the field it serves: 164 + 232 = 396, so the first is at 398.
    descriptionLabel_->move(6, 282);
    descriptionEdit_->setGeometry(6, 297, 150, 21);
    commandLineLabel_->move(164, 282);
    commandLineEdit_->setGeometry(164, 297, 232, 21);
    browseCommandButton_->setGeometry(398, 297, 20, 21);
    workingDirectoryLabel_->move(6, 321);
    workingDirectoryEdit_->setGeometry(6, 336, 232, 21);
    browseDirectoryButton_->setGeometry(240, 336, 20, 21);
    okButton_->setGeometry(268, 328, 72, 29);
    cancelButton_->setGeometry(344, 328, 74, 29);
    // The labels have only been moved so far; this gives each the size its text needs in the
    // current font. The two rules are plain QFrames, so the search for QLabel passes them by.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
}

void SetupPage::setHints()
{
    components::setHelpContext(this, kHelpContext);
    describe(groupUpButton_, "Shift current group up", kGroupHelp);
    describe(groupDownButton_, "Shift current group down", kGroupHelp);
    describe(addGroupButton_, "Add a group", kGroupHelp);
    describe(importButton_, "Import groups of installed applications", kImportHelp);
    describe(removeGroupButton_, "Delete current group and all its contents", kGroupHelp);
    describe(editGroupButton_, "Edit name of group", kGroupHelp);
    describe(entryUpButton_, "Shift current item up", kEntryHelp);
    describe(entryDownButton_, "Shift current item down", kEntryHelp);
    describe(addEntryButton_, "Add to list", kEntryHelp);
    describe(removeEntryButton_, "Remove item from list", kEntryHelp);
    describe(usePasswordBox_, "Password protect current item", kEntryHelp, false);
    describe(runMinimizedBox_, "Run minimized", kEntryHelp);
    describe(descriptionEdit_, "Enter description for item", kEntryHelp);
    describe(commandLineEdit_, "Enter command line for item", kEntryHelp);
    describe(browseCommandButton_, "Browse command line", kEntryHelp);
    describe(workingDirectoryEdit_, "Enter working directory for item", kEntryHelp);
    describe(browseDirectoryButton_, "Browse working directory", kEntryHelp);
    describe(okButton_, "Accept modifications", kConfirmHelp);
    describe(cancelButton_, "Cancel modifications", kConfirmHelp);
    // These labels get the context of their fields but no hint, so help asked for on a label leads
    // to the same topic as on the field beneath it.
    for (QWidget* label : {descriptionLabel_, commandLineLabel_, workingDirectoryLabel_}) {
        components::setHelpContext(label, kEntryHelp);
    }
}

}  // namespace nuvolar::dialogs
