#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// The light markup of a help topic's body, turned into the HTML subset that
// a rich-text browser shows, into plain text for the search, and into the
// list of topics it links to.
//
// Blocks (one per line, or a run of lines):
//   = Heading              a section heading; "== Heading" a smaller one
//   * item                 a bullet; following lines indented by a blank
//                          continue it
//   |! a | b |             a table's heading row; "| a | b |" an ordinary row
//   any other text         a paragraph; its lines are joined until a blank
//                          line or another block
// Inline, everywhere:
//   [[33]]                 a link to topic 33, shown as that topic's title
//   [[33|the text]]        a link to topic 33 with its own text
//   **bold**  `literal`    bold text; text in a fixed-pitch font
//   "Sh&utdown"            "&" before a letter or digit marks a caption's
//                          accelerator, shown underlined; "&&" is an "&"
//   \* \[ \` \| \& \\      the character itself
// Markers that are not closed on their line show as they are written.
class HelpMarkup {
public:
    // The title of a topic by its context, or nullptr when there is none.
    using TitleLookup = std::function<const std::string*(int context)>;

    static std::string toHtml(const std::vector<std::string>& lines, const TitleLookup& titleOf);
    static std::string toPlainText(const std::vector<std::string>& lines);
    // Every link target of one line, in order (duplicates kept).
    static std::vector<int> linkTargets(std::string_view line);

    static std::string escapeHtml(std::string_view text);

    // A link of the rendered text ("topic:" and a context) and the context a
    // followed link names; nullopt for any other address, so a link the
    // viewer is handed from outside goes nowhere.
    static std::string linkAddress(int context);
    static std::optional<int> linkContext(std::string_view address);
};

}  // namespace nuvolar::platform
