#pragma once

#include "platform/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// The program's help file: topics keyed by help context number.
//
// A UTF-8 text file, read line by line:
//
//   # a comment (a "#" in the first column, anywhere in the file)
//   @title Nuvolar 1.10 Help        the viewer's caption
//   @contents 1000                  the topic that opens as the contents
//
//   @topic 31 Shutdown menu         a topic: its context number and title
//   @keywords shutting down; reboot index entries, separated by ";"
//   Body text in the light markup of HelpMarkup, with links by
//   context number: [[5]] or [[5|the confirmation]].
//
// @title and @contents stand before the first topic. A topic runs to the
// next @topic line. Context numbers are whole numbers from 1 to 999999999;
// 0 means "no help context" and never names a topic.
//
// The file is read at run time, so the parser takes anything: a line it
// cannot use is reported as a problem (with its line number) and skipped,
// and the topics that are well formed are kept.
class HelpFile {
public:
    struct Topic {
        int context = 0;
        std::string title;
        std::vector<std::string> keywords;
        std::vector<std::string> body;  // the markup lines, as written
        int line = 0;                   // of its @topic line
    };

    struct Problem {
        int line = 0;
        std::string text;
    };

    // One index keyword and the topics that list it, in file order.
    struct IndexEntry {
        std::string keyword;
        std::vector<int> contexts;
    };

    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    static HelpFile parse(std::string_view text);
    // A file that is missing, unreadable or too large gives an empty help
    // file and a failure in `status`.
    static HelpFile load(const std::filesystem::path& path, IoResult* status = nullptr);

    const std::string& title() const { return title_; }
    // The contents topic: the one that @contents names, else the first
    // topic; 0 when the file has no topics.
    int contentsContext() const { return contents_; }

    const std::vector<Topic>& topics() const { return topics_; }
    const Topic* topic(int context) const;

    // Everything the file's author should fix: lines that could not be
    // used, and links to topics that do not exist.
    const std::vector<Problem>& problems() const { return problems_; }

    // Keywords and topic titles, sorted without regard to ASCII case; equal
    // keywords (ignoring case) make one entry.
    std::vector<IndexEntry> index() const;

    // Topics that hold every word of `words` (ignoring ASCII case) in their
    // title, keywords or text: those with all words in the title first,
    // then those with all words among title and keywords, then the rest,
    // each group in file order.
    std::vector<int> search(std::string_view words) const;

    // The topic's body as HTML, its title as the heading, links as
    // "topic:<context>" anchors.
    std::string topicHtml(const Topic& topic) const;

private:
    class Reader;

    void checkLinks();

    std::string title_;
    int contents_ = 0;
    std::vector<Topic> topics_;
    std::map<int, std::size_t> byContext_;
    std::vector<Problem> problems_;
};

}  // namespace nuvolar::platform
