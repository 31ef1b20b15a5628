// The controls of the import dialog: creation, places, hints and help
// contexts. What they do is in ImportDialog.cpp.

#include "components/MakeControl.h"
#include "components/controls/ExtentListBox.h"
#include "components/help/HelpContext.h"
#include "dialogs/import/ImportDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace nuvolar::dialogs {

namespace {

using components::makeControl;

// A list whose drags carry the dialog's drag format, naming the list, and
// only ever copy: the lists change by the dialog's commands, never by Qt's
// own moving of items.
class DragSourceList : public components::ExtentListBox {
public:
    // The origin text becomes the data of each drag from this list ("groups" or "imported" below),
    // so code that reads the data has to know the same spelling.
    DragSourceList(const char* origin, QWidget* parent) : ExtentListBox(parent), origin_(origin)
    {
        setDragEnabled(true);
        // DragOnly also makes the list refuse drops, which is why createControls() opens the
        // viewport of importedList_ to them again.
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    QStringList mimeTypes() const override { return {QString::fromLatin1(ImportDialog::kDragFormat)}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // Without mime data Qt starts no drag.
        if (items.isEmpty()) return nullptr;
        auto* dragged = new QMimeData;
        dragged->setData(QString::fromLatin1(ImportDialog::kDragFormat), origin_);
        dragged->setText(items.front()->text());
        return dragged;
    }
    // If a move were on offer, Qt would delete the dragged row from its list after a drag that
    // ended as one, and the lines would no longer match groups_ or picked_.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    QByteArray origin_;
};

QFrame* makeBevel(QWidget* dialog, const char* name, const QRect& geometry)
{
    auto* bevel = makeControl<QFrame>(dialog, name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

// The details read like text on the dialog: no frame, the dialog's colour,
// bold.
QLineEdit* makeDetailField(QWidget* dialog, const char* name)
{
    auto* field = makeControl<QLineEdit>(dialog, name);
    // Read-only rather than disabled, so a long command line can still be scrolled, selected and
    // copied.
    field->setReadOnly(true);
    field->setFrame(false);
    field->setAcceptDrops(false);  // drops here go to the dialog
    QPalette palette = field->palette();
    // Without a colour group, setColor() changes Base for the active, inactive and disabled states
    // alike, so the field keeps blending in when the dialog loses the focus.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
    QFont font = field->font();
    font.setBold(true);
    field->setFont(font);
    return field;
}

}  // namespace

void ImportDialog::createControls()
{
    // The bevels are made first because Qt stacks later siblings above earlier ones; made after
    // the lists, they would lie over them and catch their mouse clicks.
    makeBevel(this, "listsBevel", {16, 12, 553, 182});
    makeBevel(this, "detailsBevel", {14, 202, 386, 142});
    makeBevel(this, "buttonsBevel", {408, 200, 161, 150});
    groupsLabel_ = makeControl<QLabel>(this, "groupsLabel", "Groups:");
    groupList_ = new DragSourceList("groups", this);
    groupList_->setObjectName("groupList");
    itemsLabel_ = makeControl<QLabel>(this, "itemsLabel", "Items:");
    // A plain list without the dialog's drag format: groups are picked whole, not item by item.
    itemList_ = makeControl<components::ExtentListBox>(this, "itemList");
    importedLabel_ = makeControl<QLabel>(this, "importedLabel", "Imported Groups:");
    importedList_ = new DragSourceList("imported", this);
    importedList_->setObjectName("importedList");
    iconPicture_ = makeControl<QLabel>(this, "iconPicture");
    titleField_ = makeDetailField(this, "titleField");
    commandLineLabel_ = makeControl<QLabel>(this, "commandLineLabel", "Command Line:");
    commandLineField_ = makeDetailField(this, "commandLineField");
    directoryLabel_ = makeControl<QLabel>(this, "directoryLabel", "Working Directory:");
    directoryField_ = makeDetailField(this, "directoryField");
    addButton_ = makeControl<QPushButton>(this, "addButton", "&Add This Group >>");
    removeButton_ = makeControl<QPushButton>(this, "removeButton", "<< &Remove This Group");
    okButton_ = makeControl<QPushButton>(this, "okButton", "&OK");
    cancelButton_ = makeControl<QPushButton>(this, "cancelButton", "Cancel");
    helpButton_ = makeControl<QPushButton>(this, "helpButton", "&Help");

    groupList_->setAccessibleName("Groups");
    itemList_->setAccessibleName("Items");
    importedList_->setAccessibleName("Imported Groups");
    // No label on the dialog names the title or the icon, so a screen reader depends on the names
    // given here.
    titleField_->setAccessibleName("Title");
    commandLineField_->setAccessibleName("Command Line");
    directoryField_->setAccessibleName("Working Directory");
    iconPicture_->setAccessibleName("Icon");
    // An explicit hide() outlasts the showing of the dialog, so code that sets a picture has to
    // show the label too.
    iconPicture_->hide();
    // Buttons in a QDialog are auto-default from the start, and Enter could press one the user
    // never chose. The loop reaches just the buttons that exist by now, so new ones belong above
    // it.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // Drags that end on the imported list add; anywhere else on the dialog
    // (whose children pass drops on to it) they remove.
    setAcceptDrops(true);
    // Drag events over a list arrive at its viewport, not at the list itself. The filter hands
    // them to the dialog's eventFilter() before the list's own handling.
    importedList_->viewport()->setAcceptDrops(true);
    importedList_->viewport()->installEventFilter(this);

    // Both calls use the control pointers unchecked, so they have to follow the creation of every
    // control.
    placeControls();
    setHints();
}

void ImportDialog::placeControls()
{
    // Places are relative to the dialog, not to the bevels, so moving a bevel leaves its contents
    // behind. The imported list, for example, ends at 420 + 141 = 561, inside the bevel's edge at
    // 16 + 553 = 569.
    groupsLabel_->move(24, 22);
    groupList_->setGeometry(24, 38, 177, 147);
    itemsLabel_->move(208, 22);
    itemList_->setGeometry(208, 38, 183, 147);
    importedLabel_->move(420, 22);
    importedList_->setGeometry(420, 38, 141, 147);
    iconPicture_->setGeometry(22, 217, 32, 32);
    titleField_->setGeometry(64, 224, 327, 20);
    commandLineLabel_->move(64, 250);
    commandLineField_->setGeometry(64, 264, 327, 20);
    directoryLabel_->move(64, 295);
    directoryField_->setGeometry(64, 312, 327, 20);
    addButton_->setGeometry(416, 208, 145, 25);
    removeButton_->setGeometry(416, 238, 145, 25);
    okButton_->setGeometry(416, 278, 70, 25);
    // OK and Cancel with the gap of 5 between them fill the width of the other buttons: 70 + 5 +
    // 70 = 145.
    cancelButton_->setGeometry(491, 278, 70, 25);
    helpButton_->setGeometry(416, 320, 145, 25);
    // move() sets no size, so these labels take theirs from their text; iconPicture_ has its fixed
    // 32 by 32 square instead.
    for (QLabel* label : {groupsLabel_, itemsLabel_, importedLabel_, commandLineLabel_, directoryLabel_}) {
        label->adjustSize();
    }
}

void ImportDialog::setHints()
{
    const std::initializer_list<std::pair<QPushButton*, const char*>> hints{{addButton_, "Import this group"},
                                                                            {removeButton_, "Don't import this group"},
                                                                            {okButton_, "Close dialog"},
                                                                            {cancelButton_, "Cancel"},
                                                                            {helpButton_, "Get help"}};
    for (const auto& [button, hint] : hints) {
        button->setToolTip(QString::fromUtf8(hint));
        button->setAccessibleDescription(QString::fromUtf8(hint));
    }
    // The element type is spelled out because the pointers differ in type and a bare braced list
    // could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{this, groupList_, itemList_, addButton_, removeButton_,
                                                            okButton_, cancelButton_, helpButton_}) {
        components::setHelpContext(control, kHelpContext);
    }
}

}  // namespace nuvolar::dialogs
