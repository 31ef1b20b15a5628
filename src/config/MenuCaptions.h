#pragma once

#include <string>
#include <string_view>

namespace nuvolar::config {

// Captions as the menu model keeps them, where "&" marks the accelerator
// letter and "&&" stands for an "&" shown.

// A plain name (a desktop's category, an application's name) as a caption
// that shows it as written: its own "&" doubled, so it marks no letter.
std::string captionForName(std::string_view name);

// What a caption shows: "&&" is "&", a single "&" goes.
std::string shownCaption(std::string_view caption);

// Whether two captions read the same, "&" marks and the case of the letters
// a to z aside.
bool captionsReadAlike(std::string_view a, std::string_view b);

}  // namespace nuvolar::config
