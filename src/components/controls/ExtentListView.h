#pragma once

#include "components/controls/HorizontalExtent.h"

#include <QListView>

namespace nuvolar::components {

// The horizontal-extent list (HorizontalExtent) as a view of a list model,
// with the few row-based calls of a list box: the number of lines, the
// current line, and a signal when the current line changes (by the user or
// by the program; a QSignalBlocker on the view silences it, as on a
// QListWidget).
class ExtentListView : public HorizontalExtent<QListView> {
    Q_OBJECT
public:
    explicit ExtentListView(QWidget* parent = nullptr);

    int count() const;
    // -1 when no line is current.
    int currentRow() const;
    // Makes line `row` current and the only selected one; -1 clears both.
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

}  // namespace nuvolar::components
