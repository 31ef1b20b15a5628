/*
 * Turns the help text into topics that can be looked up by number, indexed, searched and shown as
 * HTML. Reader walks the lines once, keeps one open topic and moves it into topics_ when the next
 * @topic line or the end of the text comes; byContext_ maps its number to its position there. The
 * check for links to missing topics runs after that, since a topic may link to one further down.
 * From then on the lookups only read topics_ and byContext_, and the body markup is left to
 * HelpMarkup.
 */
#include "platform/HelpFile.h"

#include "platform/HelpMarkup.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace nuvolar::platform {

namespace {

// Nine digits at most keep the int in contextNumber from overflowing: 999999999 fits in 32 bits, a
// ten-digit number might not.
constexpr std::size_t kMaxContextDigits = 9;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the text passed in, so it must not outlive that text. A blank text
// gives an empty view.
std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Takes digits alone, so a sign, a space or a trailing letter refuses the whole number. Leading
// zeros are allowed and count as digits: "007" gives 7, while "000" is refused like 0.
std::optional<int> contextNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > kMaxContextDigits ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    for (char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes of accented letters stay as they are, so "É" and "é" remain different.
std::string foldCase(std::string_view text)
{
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), lowerAscii);
    return folded;
}

// Words for the search: runs of ASCII letters and digits and of any
// non-ASCII bytes (so accented letters stay inside their word).
std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool asciiLetterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (asciiLetterOrDigit || byte >= 0x80) {
            word += lowerAscii(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to push it.
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// Finds parts of words too: "boot" is found in "reboot". The haystack must be in lower case
// already, as the words from wordsOf are.
bool holdsAll(const std::string& haystack, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return haystack.find(word) != std::string::npos; });
}

}  // namespace

// Reads the file's lines in order; one instance per parse.
class HelpFile::Reader {
public:
    explicit Reader(HelpFile& file) : file_(file) {}

    void read(std::string_view text)
    {
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            text.remove_prefix(kByteOrderMark.size());
        }
        int number = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Text that ends in a newline yields one more, empty line here. It does no harm, as
            // blank lines are ignored outside topics and cut from a topic's end.
            readLine(++number, line);
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        finish();
    }

private:
    void readLine(int number, std::string_view line)
    {
        line_ = number;
        if (!line.empty() && line.front() == '#') {
            return;
        }
        if (!line.empty() && line.front() == '@') {
            directive(line);
        } else if (topic_) {
            // The line is kept untrimmed because HelpMarkup tells some constructs by what stands
            // in the first column.
            topic_->body.emplace_back(line);
        } else if (!skipping_ && !trim(line).empty()) {
            problem("text outside a topic");
        }
    }

    void directive(std::string_view line)
    {
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
        if (name == "@topic") {
            startTopic(rest);
        } else if (name == "@keywords") {
            keywords(rest);
        } else if (name == "@title" || name == "@contents") {
            header(name, rest);
        } else {
            problem("unknown directive " + std::string(name));
        }
    }

    void startTopic(std::string_view rest)
    {
        // The open topic has to be stored first: only then does byContext_ know its number, so
        // that a repeat right after it is caught.
        closeTopic();
        // Refusal is assumed until every check has passed. The text lines of a refused topic are
        // then dropped without a problem for each.
        skipping_ = true;
        const std::size_t space = rest.find_first_of(" \t");
        const auto context = contextNumber(rest.substr(0, space));
        const std::string_view title = space == std::string_view::npos ? std::string_view{} : trim(rest.substr(space));
        if (!context) {
            problem("a topic needs a context number from 1 to 999999999");
        } else if (title.empty()) {
            problem("topic " + std::to_string(*context) + " has no title");
        } else if (file_.byContext_.count(*context) != 0) {
            problem("topic " + std::to_string(*context) + " is defined twice");
        } else {
            topic_ = Topic{*context, std::string(title), {}, {}, line_};
            skipping_ = false;
        }
    }

    void keywords(std::string_view rest)
    {
        if (!topic_) {
            // The keywords of a refused topic go with it; its @topic line has been reported
            // already.
            if (!skipping_) {
                problem("@keywords outside a topic");
            }
            return;
        }
        // Empty pieces are passed over: "reboot; ;exit;" gives "reboot" and "exit". A second
        // @keywords line adds to the first.
        while (!rest.empty()) {
            const std::size_t semicolon = rest.find(';');
            const std::string_view keyword = trim(rest.substr(0, semicolon));
            if (!keyword.empty()) {
                topic_->keywords.emplace_back(keyword);
            }
            rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
        }
    }

    void header(std::string_view name, std::string_view rest)
    {
        // A refused topic counts as the first topic too, so a header line after it is out of place
        // all the same.
        if (topic_ || skipping_) {
            problem(std::string(name) + " after the first topic");
        } else if (name == "@title") {
            file_.title_ = std::string(rest);
        } else if (const auto context = contextNumber(rest)) {
            contentsLine_ = line_;
            file_.contents_ = *context;
        } else {
            problem("@contents needs a context number");
        }
    }

    void closeTopic()
    {
        if (!topic_) {
            return;
        }
        // Blank lines between this body and the next @topic line are spacing in the file, not part
        // of the topic.
        while (!topic_->body.empty() && trim(topic_->body.back()).empty()) {
            topic_->body.pop_back();
        }
        // The size before the push is the index the topic is about to get, and the context is read
        // before the topic is moved away, so this line must stay ahead of the push.
        file_.byContext_[topic_->context] = file_.topics_.size();
        file_.topics_.push_back(std::move(*topic_));
        topic_.reset();
    }

    void finish()
    {
        closeTopic();
        if (file_.topics_.empty()) {
            file_.contents_ = 0;
            file_.problems_.push_back({0, "the file holds no topics"});
            return;
        }
        if (file_.contents_ == 0) {
            file_.contents_ = file_.topics_.front().context;
        } else if (file_.byContext_.count(file_.contents_) == 0) {
            file_.problems_.push_back(
                {contentsLine_, "@contents names the missing topic " + std::to_string(file_.contents_)});
            file_.contents_ = file_.topics_.front().context;
        }
    }

    void problem(std::string text) { file_.problems_.push_back({line_, std::move(text)}); }

    HelpFile& file_;
    // The topic being filled; empty before the first one and inside a refused one.
    std::optional<Topic> topic_;
    bool skipping_ = false;  // inside a topic that was refused
    int line_ = 0;
    // Line of the last usable @contents, kept for finish(), which can judge the number only once
    // all topics are known.
    int contentsLine_ = 0;
};

HelpFile HelpFile::parse(std::string_view text)
{
    HelpFile file;
    Reader(file).read(text);
    file.checkLinks();
    return file;
}

HelpFile HelpFile::load(const std::filesystem::path& path, IoResult* status)
{
    // Each failure returns an empty help file, so a caller that passes no status still gets an
    // object it can query.
    auto fail = [&](const std::string& why) {
        if (status) {
            *status = IoResult::failure("The help file " + path.string() + " " + why + ".");
        }
        return HelpFile{};
    };
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return fail("cannot be found");
    }
    // Judged from the size alone, before anything is read into memory.
    if (size > kMaxFileBytes) {
        return fail("is too large");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in && !in.eof()) {
        return fail("cannot be read");
    }
    // Success means that the file was read; lines the parser could not use show up in problems()
    // instead.
    if (status) {
        *status = IoResult::success();
    }
    return parse(content.str());
}

// The pointer leads into topics_, so it must not outlive this HelpFile. An unknown number gives
// null.
const HelpFile::Topic* HelpFile::topic(int context) const
{
    const auto found = byContext_.find(context);
    return found == byContext_.end() ? nullptr : &topics_[found->second];
}

// linkTargets leaves out links shown as literal text, so examples of the markup raise no problem.
void HelpFile::checkLinks()
{
    for (const Topic& each : topics_) {
        for (std::size_t i = 0; i < each.body.size(); ++i) {
            for (int target : HelpMarkup::linkTargets(each.body[i])) {
                if (byContext_.count(target) == 0) {
                    problems_.push_back({each.line + 1 + static_cast<int>(i), "topic " + std::to_string(each.context) +
                                                                                  " links to the missing topic " +
                                                                                  std::to_string(target)});
                }
            }
        }
    }
}

std::vector<HelpFile::IndexEntry> HelpFile::index() const
{
    // The folded keys both merge spellings and give the sorted order: "Reboot" in topic 5 and
    // "reboot" in topic 9 become one entry with contexts 5 and 9, shown in the spelling met first.
    std::map<std::string, IndexEntry> entries;  // by folded keyword
    auto add = [&](const std::string& keyword, int context) {
        IndexEntry& entry = entries[foldCase(keyword)];
        if (entry.keyword.empty()) {
            entry.keyword = keyword;
        }
        // A topic whose keyword repeats its title would otherwise be listed twice.
        if (std::find(entry.contexts.begin(), entry.contexts.end(), context) == entry.contexts.end()) {
            entry.contexts.push_back(context);
        }
    };
    for (const Topic& each : topics_) {
        add(each.title, each.context);
        for (const std::string& keyword : each.keywords) {
            add(keyword, each.context);
        }
    }
    std::vector<IndexEntry> sorted;
    sorted.reserve(entries.size());
    for (auto& [folded, entry] : entries) {
        sorted.push_back(std::move(entry));
    }
    return sorted;
}

std::vector<int> HelpFile::search(std::string_view words) const
{
    const std::vector<std::string> wanted = wordsOf(words);
    // holdsAll is true for an empty list, so without this a search for "?!" would return every
    // topic.
    if (wanted.empty()) {
        return {};
    }
    std::vector<int> inTitle, inKeywords, inText;
    for (const Topic& each : topics_) {
        std::string heading = foldCase(each.title);
        if (holdsAll(heading, wanted)) {
            inTitle.push_back(each.context);
            continue;
        }
        for (const std::string& keyword : each.keywords) {
            // The newline keeps neighbours apart: title "Run" and keyword "dialog" must not match
            // "rundialog", and no searched word can hold a newline.
            heading += '\n' + foldCase(keyword);
        }
        // By now heading holds title and keywords, so the words may be spread over both. The body
        // is converted only when this fails, which spares that work for topics already placed.
        if (holdsAll(heading, wanted)) {
            inKeywords.push_back(each.context);
        } else if (holdsAll(heading + '\n' + foldCase(HelpMarkup::toPlainText(each.body)), wanted)) {
            inText.push_back(each.context);
        }
    }
    inTitle.insert(inTitle.end(), inKeywords.begin(), inKeywords.end());
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

std::string HelpFile::topicHtml(const Topic& shown) const
{
    // The lookup borrows this object and is used only during the call below. For a target without
    // a topic it gives null, and the link then shows the number.
    const HelpMarkup::TitleLookup titleOf = [this](int context) -> const std::string* {
        const Topic* target = topic(context);
        return target ? &target->title : nullptr;
    };
    return "<h1>" + HelpMarkup::escapeHtml(shown.title) + "</h1>\n" + HelpMarkup::toHtml(shown.body, titleOf);
}

}  // namespace nuvolar::platform
