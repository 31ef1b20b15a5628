#include "dialogs/run/MatchList.h"

#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace nuvolar::dialogs {

MatchList::MatchList(QWidget* parent) : QListWidget(parent)
{
    setObjectName("matchList");
    // A tool-tip kind of window: no frame from the window manager, and it
    // takes neither the focus nor the activation from the dialog.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setAccessibleName("Matches");
    // The list is never the active window, yet its highlight is what Enter
    // runs: it shows in the active colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit rowChosen(row(item)); });
}

void MatchList::showRows(const QStringList& rows, const QRect& field, const QList<QIcon>& icons)
{
    clear();
    if (rows.isEmpty()) {
        hide();
        return;
    }
    addItems(rows);
    showIcons(icons);
    setCurrentRow(-1);
    clearSelection();
    place(field);
    show();
}

void MatchList::showIcons(const QList<QIcon>& icons)
{
    const bool any = std::any_of(icons.begin(), icons.end(), [](const QIcon& icon) { return !icon.isNull(); });
    if (!any) return;
    const int extent = fontMetrics().height();
    setIconSize(QSize(extent, extent));
    // An empty picture keeps an icon's room, so that every row's text
    // starts in the same place.
    QPixmap blank(QSize(extent, extent) * devicePixelRatioF());
    blank.setDevicePixelRatio(devicePixelRatioF());
    blank.fill(Qt::transparent);
    for (int row = 0; row < count(); ++row) {
        const QIcon icon = row < icons.size() ? icons[row] : QIcon();
        item(row)->setIcon(icon.isNull() ? QIcon(blank) : icon);
    }
}

void MatchList::place(const QRect& field)
{
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int height = rowHeight * std::min<int>(count(), kShownRows) + 2 * frameWidth();
    // The dialog's screen: the list itself is placed before it is shown there.
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    const bool fitsBelow = area.isNull() || field.bottom() + 1 + height <= area.bottom() + 1;
    const int top = fitsBelow ? field.bottom() + 1 : field.top() - height;
    setGeometry(field.left(), top, field.width(), height);
}

void MatchList::follow(const QRect& field)
{
    if (isVisible()) place(field);
}

bool MatchList::step(int direction)
{
    if (!isVisible() || count() == 0) return false;
    const int next = std::clamp(currentRow() + direction, -1, count() - 1);
    if (next < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(next);
        scrollToItem(item(next));
    }
    return true;
}

int MatchList::highlighted() const { return isVisible() && !selectedItems().isEmpty() ? currentRow() : -1; }

}  // namespace nuvolar::dialogs
