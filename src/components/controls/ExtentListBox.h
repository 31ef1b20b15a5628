#pragma once

#include "components/controls/HorizontalExtent.h"

#include <QListWidget>

namespace nuvolar::components {

// The horizontal-extent list (HorizontalExtent) that holds its own lines,
// for lists that are filled line by line (the import dialog's).
class ExtentListBox : public HorizontalExtent<QListWidget> {
    Q_OBJECT
public:
    explicit ExtentListBox(QWidget* parent = nullptr);
};

}  // namespace nuvolar::components
