#pragma once

#include <QFont>
#include <QString>

namespace nuvolar::components {

// The forms name the fonts of the classic desktop ("MS Sans Serif",
// "Arial", "Courier New"). Linux has none of them; these substitutions let
// Qt pick their nearest metric twins instead (Liberation Sans and Mono from
// fonts-liberation, DejaVu as the last resort). Qt keeps the substitution
// table for the whole process, so main() installs it once before any form
// is built; installing it again changes nothing.
void installClassicFontSubstitutions();

// A font of the classic forms: `family` as the form names it, `pixelHeight`
// the character height in pixels.
QFont classicFont(const QString& family, int pixelHeight, bool italic = false, bool bold = false);

}  // namespace nuvolar::components
