#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace nuvolar::components {

// The item delegate of the horizontal-extent lists (HorizontalExtent):
// every item gets the width its list measures for the text it shows; the
// height stays the style's.
//
// With captions shown, an item's text is a menu caption and is drawn as the
// menus draw it: the letter after a single "&" underlined, "&&" as one "&",
// no other "&" on the screen; it is measured as it is drawn. The model's
// text, the caption as stored, keeps its "&".
class ExtentItemDelegate : public QStyledItemDelegate {
public:
    using Measure = std::function<int(const QString&)>;

    ExtentItemDelegate(Measure measure, QObject* parent);

    void setShowsCaptions(bool on) { showsCaptions_ = on; }
    bool showsCaptions() const { return showsCaptions_; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString shownText(const QModelIndex& index) const;

    Measure measure_;
    bool showsCaptions_ = false;
};

}  // namespace nuvolar::components
