#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace nuvolar::components {

// The core keeps its texts in UTF-8 std::strings; Qt's widgets take
// QStrings. These two are the edge between them.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) { return text.toStdString(); }

}  // namespace nuvolar::components
