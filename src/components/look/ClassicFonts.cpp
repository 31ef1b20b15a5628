#include "components/look/ClassicFonts.h"

#include <QStringList>

#include <array>

namespace nuvolar::components {

namespace {

struct Substitution {
    const char* classic;
    std::array<const char*, 2> replacements;  // first choice, then fallback
};

// Liberation Sans and Mono have the widths of Arial and Courier New, so
// designed layouts keep their line breaks. The classic "MS Sans Serif" was a
// plain sans of about Arial's width; Liberation Sans stands in for it too.
constexpr std::array<Substitution, 3> kSubstitutions{{
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
}};

}  // namespace

void installClassicFontSubstitutions()
{
    for (const Substitution& entry : kSubstitutions) {
        const QString classic = QString::fromLatin1(entry.classic);
        QStringList wanted;
        for (const char* name : entry.replacements) wanted << QString::fromLatin1(name);
        // insertSubstitutions appends; only add what is not there yet.
        const QStringList present = QFont::substitutes(classic);
        QStringList missing;
        for (const QString& name : wanted) {
            if (!present.contains(name, Qt::CaseInsensitive)) missing << name;
        }
        if (!missing.isEmpty()) QFont::insertSubstitutions(classic, missing);
    }
}

QFont classicFont(const QString& family, int pixelHeight, bool italic, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setItalic(italic);
    font.setBold(bold);
    font.setStyleHint(family.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                     : QFont::SansSerif);
    return font;
}

}  // namespace nuvolar::components
