/*
 * Narrows a font dialog by working on its child widgets, which it recognises by what they hold.
 * limitFontSizes must run once the size list has rows, since an empty list is passed over, and
 * minPointSize must not exceed maxPointSize, as std::clamp requires. Two connections then keep
 * applying the range as the dialog changes.
 */
#include "components/look/FontSizeLimits.h"

#include <QAbstractItemModel>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace nuvolar::components {

namespace {

// The dialog's size list: the one list of the three (family, style, size)
// whose every row is a number.
QListView* sizeList(QFontDialog& dialog)
{
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QAbstractItemModel* model = list->model();
        // An empty list would pass the test below without holding a single number.
        if (model == nullptr || model->rowCount() == 0) continue;
        bool numbers = true;
        for (int row = 0; row < model->rowCount() && numbers; ++row) {
            model->index(row, 0).data().toString().toInt(&numbers);
        }
        if (numbers) return list;
    }
    return nullptr;
}

void hideSizesOutside(QListView& list, int minPointSize, int maxPointSize)
{
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const int size = model->index(row, 0).data().toInt();
        list.setRowHidden(row, size < minPointSize || size > maxPointSize);
    }
}

}  // namespace

void limitFontSizes(QFontDialog& dialog, int minPointSize, int maxPointSize)
{
    if (QListView* list = sizeList(dialog)) {
        hideSizesOutside(*list, minPointSize, maxPointSize);
        // A reset makes the view forget its hidden rows. The view connected its own reset handling
        // earlier, so this runs after it and hides them again.
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, list,
                         [list, minPointSize, maxPointSize] { hideSizesOutside(*list, minPointSize, maxPointSize); });
    }
    // The size field is the one edit that comes with a number validator.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator()) != nullptr) {
            edit->setValidator(new QIntValidator(minPointSize, maxPointSize, edit));
        }
    }
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                     [&dialog, minPointSize, maxPointSize](const QFont& chosen) {
                         const int limited = std::clamp(chosen.pointSize(), minPointSize, maxPointSize);
                         // A font sized in pixels reports -1 and is left alone. With a range of 8
                         // to 24, 36 becomes 24; if setCurrentFont signals again, 24 equals its
                         // limit and the chain ends.
                         if (chosen.pointSize() > 0 && chosen.pointSize() != limited) {
                             QFont inRange(chosen);
                             inRange.setPointSize(limited);
                             dialog.setCurrentFont(inRange);
                         }
                     });
}

}  // namespace nuvolar::components
