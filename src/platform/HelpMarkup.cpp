/*
 * Translates the light markup of help topics into HTML or plain text in two passes. BlockReader
 * first groups the lines into headings, paragraphs, lists and tables; InlineWriter then handles
 * bold, links, accelerators and literal text inside each piece, and a null titleOf_ makes it write
 * plain text. Table splitting, link listing and writing share isEscape and linkAt, so they agree
 * on what is escaped and what is a link. Nothing is rejected: an incomplete construct comes out as
 * the characters typed. linkAddress and linkContext write and read the addresses used in the HTML.
 */
#include "platform/HelpMarkup.h"

#include <charconv>

#include <optional>

namespace nuvolar::platform {

namespace {

// A backslash before any other character is an ordinary one, so "C:\DOS" needs no doubling.
constexpr std::string_view kEscapable = "*[`|&\\";
// Context numbers are at most nine digits, so they always fit an int.
constexpr std::size_t kMaxContextDigits = 9;
// "[[", nine digits, "|", a link text of up to 255 characters, "]]".
constexpr std::size_t kMaxLinkChars = 2 + kMaxContextDigits + 1 + 255 * 4 + 2;

// Expects i to lie inside the line. A backslash at the very end escapes nothing and is shown.
bool isEscape(std::string_view line, std::size_t i)
{
    return line[i] == '\\' && i + 1 < line.size() && kEscapable.find(line[i + 1]) != std::string_view::npos;
}

// The position of `token` at or after `from`, skipping escaped characters.
std::size_t findUnescaped(std::string_view line, std::size_t from, std::string_view token)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        if (isEscape(line, i)) {
            // With the loop's own step this passes both characters, so in "\\**" the second
            // backslash does not hide the "**" after it.
            ++i;
        } else if (line.substr(i, token.size()) == token) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Drops only the backslash and takes the next character as it is: "a\|b" gives "a|b".
std::string unescape(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isEscape(text, i)) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The text is a view into the scanned line, which must outlive the Link.
struct Link {
    int context = 0;
    std::string_view text;  // empty: the target's title
    std::size_t end = 0;    // just after the closing "]]"
};

// "[[digits]]" or "[[digits|text]]" starting at `pos`. The closing "]]" is
// looked for only as far as the longest link can reach, so a line full of
// unclosed "[[" costs no more than one of ordinary links.
std::optional<Link> linkAt(std::string_view line, std::size_t pos)
{
    if (line.substr(pos, 2) != "[[") {
        return std::nullopt;
    }
    // The limit is 2 + 9 + 1 + 255 * 4 + 2 = 1034 bytes from pos, as a UTF-8 character takes up to
    // four. For "[[5|the confirmation]]" at 0, close is 20, the inside is "5|the confirmation" and
    // the link ends at 22.
    const std::size_t close = line.substr(0, pos + kMaxLinkChars).find("]]", pos + 2);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inside = line.substr(pos + 2, close - pos - 2);
    // Without a bar this is npos, and the whole inside is taken as the digits.
    const std::size_t bar = inside.find('|');
    const std::string_view digits = inside.substr(0, bar);
    if (digits.empty() || digits.size() > kMaxContextDigits ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    Link link;
    for (char digit : digits) {
        link.context = link.context * 10 + (digit - '0');
    }
    if (link.context == 0) {
        return std::nullopt;
    }
    // Both "[[5]]" and "[[5|]]" leave the text empty and so ask for the target's title.
    if (bar != std::string_view::npos) {
        link.text = trim(inside.substr(bar + 1));
    }
    link.end = close + 2;
    return link;
}

// Inline markup of one piece of text, as HTML (with links resolved through
// `titleOf`) or, when `titleOf` is null, as plain text.
class InlineWriter {
public:
    // The lookup is borrowed through a pointer and must outlive the writer.
    explicit InlineWriter(const HelpMarkup::TitleLookup* titleOf) : titleOf_(titleOf) {}

    std::string write(std::string_view text) const
    {
        std::string out;
        std::size_t i = 0;
        // The loop ends because writeOne moves at least one character forward in each of its
        // branches.
        while (i < text.size()) {
            i = writeOne(text, i, out);
        }
        return out;
    }

private:
    bool html() const { return titleOf_ != nullptr; }

    std::string literal(std::string_view text) const
    {
        return html() ? HelpMarkup::escapeHtml(text) : std::string(text);
    }

    // Writes the construct at `i` and returns the position after it.
    std::size_t writeOne(std::string_view text, std::size_t i, std::string& out) const
    {
        // Escapes come first, so that "\[[5]]" and "\**" lose their special meaning before the
        // tests below see them.
        if (isEscape(text, i)) {
            out += literal(text.substr(i + 1, 1));
            return i + 2;
        }
        if (auto link = linkAt(text, i)) {
            out += linkText(*link);
            return link->end;
        }
        if (text.substr(i, 2) == "**") {
            const std::size_t close = findUnescaped(text, i + 2, "**");
            // An empty pair is not bold: in "****" the close found is at i + 2, so a single star
            // is written and the scan goes on behind it.
            if (close != std::string_view::npos && close > i + 2) {
                // The inside goes through write again, so links, accelerators and literal text
                // work within bold.
                const std::string inner = write(text.substr(i + 2, close - i - 2));
                out += html() ? "<b>" + inner + "</b>" : inner;
                return close + 2;
            }
        }
        // A "&" as the last character has nothing to mark and falls through to the literal case at
        // the end.
        if (text[i] == '&' && i + 1 < text.size()) {
            return writeAccelerator(text, i, out);
        }
        if (text[i] == '`') {
            // Escapes do not count inside literal text: the next backquote closes it, and
            // backslashes are shown.
            const std::size_t close = text.find('`', i + 1);
            if (close != std::string_view::npos) {
                const std::string inner = literal(text.substr(i + 1, close - i - 1));
                out += html() ? "<tt>" + inner + "</tt>" : inner;
                return close + 1;
            }
        }
        // One byte at a time is enough: the bytes of a longer UTF-8 character are copied in turn,
        // and none of them is one that escapeHtml changes.
        out += literal(text.substr(i, 1));
        return i + 1;
    }

    // "&x" in a caption marks its accelerator letter, shown underlined as
    // in the program's menus and buttons; "&&" is the character itself.
    std::size_t writeAccelerator(std::string_view text, std::size_t i, std::string& out) const
    {
        const char next = text[i + 1];
        const bool letterOrDigit =
            (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9');
        if (next == '&') {
            out += literal("&");
        } else if (letterOrDigit) {
            out += html() ? "<u>" + std::string(1, next) + "</u>" : std::string(1, next);
        } else {
            out += literal("&");
            // The character after the "&" is not consumed, since it may begin markup of its own.
            // In "Cut & paste" only the "&" is written here.
            return i + 1;
        }
        return i + 2;
    }

    // Link text is unescaped but not sent through write, so bold marks and "&" inside it show as
    // typed. In plain text a link without its own text leaves nothing, as there is no title
    // lookup.
    std::string linkText(const Link& link) const
    {
        if (!html()) {
            return unescape(link.text);
        }
        std::string shown = unescape(link.text);
        if (shown.empty()) {
            const std::string* title = (*titleOf_)(link.context);
            shown = title ? *title : "topic " + std::to_string(link.context);
        }
        return "<a href=\"" + HelpMarkup::linkAddress(link.context) + "\">" + HelpMarkup::escapeHtml(shown) + "</a>";
    }

    const HelpMarkup::TitleLookup* titleOf_;
};

enum class BlockKind { Paragraph, Heading, SubHeading, Bullets, Table };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    // Paragraph and headings: one text. Bullets: one text per item.
    // Table: one entry per row, cells separated by unescaped "|".
    std::vector<std::string> parts;
    // Filled for tables only, with one flag for each entry of parts at the same index.
    std::vector<bool> headerRows;
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Collects lines into current_ until a blank line or a different block closes it. An instance is
// good for one read, which gives its blocks away at the end.
class BlockReader {
public:
    std::vector<Block> read(const std::vector<std::string>& lines)
    {
        for (const std::string& raw : lines) {
            readLine(raw);
        }
        // The last block may have no blank line after it, so it is stored here.
        close();
        return std::move(blocks_);
    }

private:
    void readLine(std::string_view raw)
    {
        // Headings and bullets are tested on the trimmed text and may be indented. Table rows and
        // the continuation of a bullet are tested on raw, where the first column decides.
        const std::string_view text = trim(raw);
        if (text.empty()) {
            close();
        } else if (startsWith(text, "== ")) {
            single(BlockKind::SubHeading, text.substr(3));
        } else if (startsWith(text, "= ")) {
            single(BlockKind::Heading, text.substr(2));
        } else if (startsWith(text, "* ")) {
            open(BlockKind::Bullets).parts.emplace_back(trim(text.substr(2)));
        } else if (startsWith(raw, "|")) {
            Block& table = open(BlockKind::Table);
            const bool header = startsWith(raw, "|!");
            // The row is stored unsplit. Its flag must be added along with it, as tableHtml reads
            // both vectors by the same index.
            table.parts.emplace_back(raw.substr(header ? 2 : 1));
            table.headerRows.push_back(header);
        } else if (current_ && current_->kind == BlockKind::Bullets && startsWith(raw, " ")) {
            // An indented line lengthens the last bullet; one without a leading space starts a
            // paragraph instead. There is a last part to add to, because each caller of open adds
            // one at once.
            current_->parts.back() += " " + std::string(text);
        } else if (current_ && current_->kind == BlockKind::Paragraph) {
            current_->parts.back() += " " + std::string(text);
        } else {
            open(BlockKind::Paragraph).parts.emplace_back(text);
        }
    }

    // Goes on with the current block when the kind matches, so successive bullets share one list
    // and successive rows one table. The reference is good until the next close.
    Block& open(BlockKind kind)
    {
        if (!current_ || current_->kind != kind) {
            close();
            current_ = Block{kind, {}, {}};
        }
        return *current_;
    }

    // A heading is stored at once and never becomes current_, so a line right below it starts a
    // paragraph rather than lengthening the heading.
    void single(BlockKind kind, std::string_view text)
    {
        close();
        blocks_.push_back(Block{kind, {std::string(trim(text))}, {}});
    }

    void close()
    {
        if (current_) {
            blocks_.push_back(std::move(*current_));
            // Moving the block out does not empty the optional; without the reset, later lines
            // would be added to the moved-from block.
            current_.reset();
        }
    }

    std::vector<Block> blocks_;
    std::optional<Block> current_;
};

// The next "|" that separates two cells: not escaped, and not the one
// inside a link such as [[33|text]].
std::size_t findCellBar(std::string_view row, std::size_t from)
{
    for (std::size_t i = from; i < row.size(); ++i) {
        if (isEscape(row, i)) {
            ++i;
        } else if (auto link = linkAt(row, i)) {
            // Stops on the link's last character, and the loop's step then moves past it.
            i = link->end - 1;
        } else if (row[i] == '|') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Escapes stay in the cells for InlineWriter to remove. "Key|Action|" splits into "Key", "Action"
// and an empty piece, and the last is dropped.
std::vector<std::string> cellsOf(std::string_view row)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = findCellBar(row, start);
        cells.emplace_back(trim(row.substr(start, bar == std::string_view::npos ? row.npos : bar - start)));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    // Only one empty piece goes, so "a||" keeps an empty second cell. A row with nothing after its
    // opening bar keeps its single cell.
    if (cells.size() > 1 && cells.back().empty()) {
        cells.pop_back();  // the row's closing "|"
    }
    return cells;
}

// Rows are not evened out: one with fewer cells than the others gives a shorter HTML row.
std::string tableHtml(const Block& table, const InlineWriter& writer)
{
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">";
    for (std::size_t r = 0; r < table.parts.size(); ++r) {
        const char* cell = table.headerRows[r] ? "th" : "td";
        out += "<tr>";
        for (const std::string& text : cellsOf(table.parts[r])) {
            out += std::string("<") + cell + " align=\"left\" valign=\"top\">" + writer.write(text) + "</" + cell + ">";
        }
        out += "</tr>";
    }
    return out + "</table>";
}

// Taking the front needs at least one part, which BlockReader gives each block it stores.
// Paragraph leaves the switch for the return at the end, so there is a result after it for the
// compiler to see.
std::string blockHtml(const Block& block, const InlineWriter& writer)
{
    switch (block.kind) {
    case BlockKind::Heading: return "<h2>" + writer.write(block.parts.front()) + "</h2>";
    case BlockKind::SubHeading: return "<h3>" + writer.write(block.parts.front()) + "</h3>";
    case BlockKind::Bullets: {
        std::string out = "<ul>";
        for (const std::string& item : block.parts) {
            out += "<li>" + writer.write(item) + "</li>";
        }
        return out + "</ul>";
    }
    case BlockKind::Table: return tableHtml(block, writer);
    case BlockKind::Paragraph: break;
    }
    return "<p>" + writer.write(block.parts.front()) + "</p>";
}

}  // namespace

std::string HelpMarkup::toHtml(const std::vector<std::string>& lines, const TitleLookup& titleOf)
{
    const InlineWriter writer(&titleOf);
    std::string html;
    // The blocks are returned by value, so they last for the whole loop although the reader itself
    // is a temporary.
    for (const Block& block : BlockReader().read(lines)) {
        html += blockHtml(block, writer);
        html += '\n';
    }
    return html;
}

// Marks are removed so that a search meets the words as they are read: "&Run" and "**Run**" both
// give "Run".
std::string HelpMarkup::toPlainText(const std::vector<std::string>& lines)
{
    const InlineWriter writer(nullptr);
    std::string text;
    for (const Block& block : BlockReader().read(lines)) {
        for (const std::string& part : block.parts) {
            if (block.kind == BlockKind::Table) {
                for (const std::string& cell : cellsOf(part)) {
                    // The space keeps the words of neighbouring cells from running together, as
                    // the newline does for parts.
                    text += writer.write(cell) + ' ';
                }
            } else {
                text += writer.write(part);
            }
            text += '\n';
        }
    }
    return text;
}

// Works on a single line without grouping blocks, so the caller can tie a target to its line.
// Targets come in the order written, repeats included.
std::vector<int> HelpMarkup::linkTargets(std::string_view line)
{
    std::vector<int> targets;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (isEscape(line, i)) {
            ++i;
        } else if (auto link = linkAt(line, i)) {
            targets.push_back(link->context);
            i = link->end - 1;
        } else if (line[i] == '`') {
            // Literal text shows a link's markup rather than making one.
            const std::size_t close = line.find('`', i + 1);
            // A backquote that is not closed is an ordinary character, as in writeOne, so links
            // after it still count.
            if (close != std::string_view::npos) {
                i = close;
            }
        }
    }
    return targets;
}

// Text must pass through here once only: a second pass would turn "&lt;" into "&amp;lt;". The
// double quote is replaced so that the result can also stand in a double-quoted attribute.
std::string HelpMarkup::escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {
// Shared by linkAddress and linkContext, so that the one reads back what the other writes.
constexpr std::string_view kLinkScheme = "topic:";
}  // namespace

std::string HelpMarkup::linkAddress(int context) { return std::string(kLinkScheme) + std::to_string(context); }

// The whole address has to fit: "topic:31" gives 31, while "topic:", "topic:31a" and "topic:-1"
// give nothing.
std::optional<int> HelpMarkup::linkContext(std::string_view address)
{
    if (!address.starts_with(kLinkScheme)) return std::nullopt;
    const std::string_view number = address.substr(kLinkScheme.size());
    // Context numbers have at most nine digits, so they always fit an int.
    constexpr std::size_t kMaxDigits = 9;
    if (number.empty() || number.size() > kMaxDigits ||
        number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int context = 0;
    // The outcome needs no check, as the text is known to be one to nine digits.
    std::from_chars(number.data(), number.data() + number.size(), context);
    return context;
}

}  // namespace nuvolar::platform
