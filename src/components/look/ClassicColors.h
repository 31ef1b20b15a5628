#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace nuvolar::components {

// Classic colour values (config/ColorValue.h) on the screen.
//
// - A plain colour (0x00BBGGRR) is that colour.
// - A system colour (0x80000000 | index, clBtnFace and the others) is the
//   matching colour of the application's palette, so the bar follows the
//   desktop's theme where the classic one followed the control panel.
// - Anything else cannot name a colour. The one such value the program
//   makes is the bitwise complement of a plain colour (the reminder's text
//   colour); its low 24 bits are then the inverse of that colour, which is
//   what it shows.
QColor classicColor(std::uint32_t value, const QPalette& palette);
// The same with the application's palette.
QColor classicColor(std::uint32_t value);

// A plain classic colour value (config::colors::clYellow, ...) on the
// screen, with no palette involved. The windows take the classic palette's
// colours from config/ColorValue.h through this, rather than each keeping
// its own copies.
QColor plainColor(std::uint32_t value);

// A plain classic colour value for a screen colour.
std::uint32_t toClassicColor(const QColor& colour);

// The colour `value` stands for when it is used as text on `background`,
// turned into black or white where it would hardly show (for example the
// inverse of a mid grey on that grey).
QColor readableTextColor(std::uint32_t value, const QColor& background, const QPalette& palette);

// Perceived brightness, 0 (black) to 255 (white).
int brightness(const QColor& colour);

}  // namespace nuvolar::components
