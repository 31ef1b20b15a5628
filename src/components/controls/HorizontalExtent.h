#pragma once

#include <QListView>
#include <QListWidget>
#include <QPoint>
#include <QString>

namespace nuvolar::components {

// A single-selection list whose horizontal scroll extent is the width of
// its widest item plus one "X" as right margin, so long command lines,
// paths and group names scroll sideways instead of being cut off.
//
// QListView already sizes its contents to the widest item's size hint and
// lays itself out again after every insert, removal, changed text, reset
// and font change; an item delegate gives each item the width
// itemTextWidth() measures, so the extent follows the items with no
// bookkeeping here.
//
// One behaviour for both list forms the dialogs use: `View` is QListWidget
// (the list holds its own lines) or QListView (the list shows a model). The
// two are built in HorizontalExtent.cpp.
template <typename View>
class HorizontalExtent : public View {
public:
    // The classic list kept its item texts in a 255-character string, which
    // left no room for the margin "X" on texts of that length.
    static constexpr int kMarginlessLength = 255;

    explicit HorizontalExtent(QWidget* parent);

    // Items as menu captions: the accelerator letter underlined, no "&"
    // shown, and measured so (ExtentItemDelegate). Off at first.
    void setShowsCaptions(bool on);

    // The current horizontal extent in pixels; 0 for an empty list.
    int scrollExtent() const;
    // Sets the extent by hand. It lasts until the list lays itself out again:
    // the next insert, removal, reset or font change measures the items.
    void setScrollExtent(int pixels);

    // The width of one item: `text` followed by "X" in the control's font
    // (without the "X" for texts of kMarginlessLength characters or more).
    // A subclass that draws more than the text (an icon) measures it here.
    virtual int itemTextWidth(const QString& text) const;

    // The row under a point of the viewport; -1 below the last line.
    int lineAt(QPoint viewportPosition) const;

    // QListView's layout, after which a list with no items has extent 0.
    void doItemsLayout() override;

private:
    // Lays out now what Qt would lay out on its next paint, so the extent
    // read or set is that of the current items.
    void layOutPendingItems() const;
};

extern template class HorizontalExtent<QListWidget>;
extern template class HorizontalExtent<QListView>;

}  // namespace nuvolar::components
