#include "components/look/ClassicColors.h"

#include "config/ColorValue.h"

#include <QGuiApplication>

#include <array>
#include <cstdlib>

namespace nuvolar::components {

namespace {

// Where a system colour comes from: a palette role, or (for the few the
// palette has no role for) a fixed classic value.
struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    std::uint32_t fixed;  // used when role is NoRole, 0x00BBGGRR
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;

// By system colour index, clScrollBar (0) to clBtnHighlight (20).
constexpr std::array<SystemColour, 21> kSystemColours{{
    {kActive, QPalette::Button, 0},                       // clScrollBar
    {kActive, QPalette::NoRole, config::colors::clTeal},  // clBackground: the desktop
    {kActive, QPalette::Highlight, 0},                    // clActiveCaption
    {kActive, QPalette::Mid, 0},                          // clInactiveCaption
    {kActive, QPalette::Button, 0},                       // clMenu
    {kActive, QPalette::Base, 0},                         // clWindow
    {kActive, QPalette::Shadow, 0},                       // clWindowFrame
    {kActive, QPalette::ButtonText, 0},                   // clMenuText
    {kActive, QPalette::Text, 0},                         // clWindowText
    {kActive, QPalette::HighlightedText, 0},              // clCaptionText
    {kActive, QPalette::Button, 0},                       // clActiveBorder
    {kActive, QPalette::Button, 0},                       // clInactiveBorder
    {kActive, QPalette::Mid, 0},                          // clAppWorkSpace
    {kActive, QPalette::Highlight, 0},                    // clHighlight
    {kActive, QPalette::HighlightedText, 0},              // clHighlightText
    {kActive, QPalette::Button, 0},                       // clBtnFace
    {kActive, QPalette::Dark, 0},                         // clBtnShadow
    {QPalette::Disabled, QPalette::Text, 0},              // clGrayText
    {kActive, QPalette::ButtonText, 0},                   // clBtnText
    {kActive, QPalette::Light, 0},                        // clInactiveCaptionText
    {kActive, QPalette::Light, 0},                        // clBtnHighlight
}};

constexpr std::uint32_t kKindMask = 0xFF000000u;

// Two colours this close in brightness make text that hardly shows.
constexpr int kLeastContrast = 96;

}  // namespace

QColor plainColor(std::uint32_t value)
{
    return QColor::fromRgb(static_cast<QRgb>(config::plainColorToRgb(value & 0xFFFFFFu)));
}

QColor classicColor(std::uint32_t value, const QPalette& palette)
{
    if ((value & kKindMask) == config::colors::kSystemColorFlag) {
        const auto index = static_cast<std::size_t>(value & 0xFFu);
        if ((value & 0x00FFFF00u) == 0 && index < kSystemColours.size()) {
            const SystemColour& entry = kSystemColours[index];
            if (entry.role == QPalette::NoRole) return plainColor(entry.fixed);
            return palette.color(entry.group, entry.role);
        }
    }
    return plainColor(value);
}

QColor classicColor(std::uint32_t value) { return classicColor(value, QGuiApplication::palette()); }

std::uint32_t toClassicColor(const QColor& colour)
{
    return config::rgbToPlainColor(static_cast<std::uint32_t>(colour.rgb() & 0xFFFFFFu));
}

int brightness(const QColor& colour)
{
    // ITU-R BT.601 luma weights, in integers.
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

QColor readableTextColor(std::uint32_t value, const QColor& background, const QPalette& palette)
{
    const QColor wanted = classicColor(value, palette);
    if (std::abs(brightness(wanted) - brightness(background)) >= kLeastContrast) return wanted;
    return brightness(background) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace nuvolar::components
