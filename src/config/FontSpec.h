#pragma once

#include <string>

namespace nuvolar::config {

// The bar's font as the configuration stores it.
struct FontSpec {
    std::string name = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

}  // namespace nuvolar::config
