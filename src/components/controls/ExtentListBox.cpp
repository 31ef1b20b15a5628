/*
 * Hands the parent to HorizontalExtent, whose constructor sets up selection, scrolling and
 * delegate.
 */
#include "components/controls/ExtentListBox.h"

namespace nuvolar::components {

ExtentListBox::ExtentListBox(QWidget* parent) : HorizontalExtent<QListWidget>(parent) {}

}  // namespace nuvolar::components
