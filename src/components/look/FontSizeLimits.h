#pragma once

class QFontDialog;

namespace nuvolar::components {

// Qt's own font dialog offers every size from 6 to 72 and takes any typed
// size; the bar's font dialog offers only the sizes from `minPointSize` to
// `maxPointSize`. The size list's other rows are hidden whenever the dialog
// fills it (for each family and style), the size field takes only numbers in
// the range, and a size outside it that still gets chosen (a family whose
// own sizes lie outside) is pulled back into the range.
void limitFontSizes(QFontDialog& dialog, int minPointSize, int maxPointSize);

}  // namespace nuvolar::components
