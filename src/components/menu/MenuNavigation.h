#pragma once

#include <QChar>
#include <QString>

#include <vector>

namespace nuvolar::components {

// A shown item of a menu as the keys see it.
struct MenuStop {
    int column = 0;
    int centreY = 0;  // the middle of the item's rectangle
    bool selectable = false;
    QChar accelerator;  // case-folded (acceleratorOf); none for a separator
};

// The accelerator of a caption: the letter after a single "&" ("&&" is a
// plain ampersand), case-folded so that typing either case finds it; none
// when the caption has no such letter.
QChar acceleratorOf(const QString& caption);

// Up (-1) and Down (1): the next selectable stop from `current` in that
// direction, round the end to the other; from no stop (-1), the first or the
// last. The current stop itself when it is the only selectable one; -1 when
// none is.
int stepInOrder(const std::vector<MenuStop>& stops, int current, int step);

// Left (-1) and Right (1) in a menu of several columns: the selectable stop
// of the column `step` away from the current stop's that stands nearest in
// height (the upper of two as near); -1 when there is none or no current.
int columnNeighbour(const std::vector<MenuStop>& stops, int current, int step);

// A typed letter: the one stop with that accelerator is chosen; with
// several, the highlight moves to the one after the current stop among
// them, round to the first.
struct AcceleratorMatch {
    int index = -1;  // the stop to highlight; -1 when no stop has the letter
    bool chosen = false;

    bool operator==(const AcceleratorMatch&) const = default;
};
AcceleratorMatch matchAccelerator(const std::vector<MenuStop>& stops, int current, QChar typed);

}  // namespace nuvolar::components
