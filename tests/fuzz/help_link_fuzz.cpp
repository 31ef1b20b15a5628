// The help viewer's input: the address of a followed link and the words
// typed into its search field, against a small help file. Only an address
// the renderer writes names a topic, and it names that topic.
#include "platform/HelpFile.h"
#include "platform/HelpMarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const nuvolar::platform::HelpFile& helpFile()
{
    static const auto file =
        nuvolar::platform::HelpFile::parse("@title Help\n@contents 1\n"
                                           "@topic 1 Contents\n@keywords run; exit\nSee [[2|Run]] and [[3]].\n"
                                           "@topic 2 Run dialog\n@keywords run\nType a **command** and press Enter.\n"
                                           "@topic 3 Exit\nLeaves the bar.\n");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto context = HelpMarkup::linkContext(text)) {
        if (!text.starts_with("topic:") || HelpMarkup::linkContext(HelpMarkup::linkAddress(*context)) != context)
            std::abort();
        (void)helpFile().topic(*context);
    }
    for (const int found : helpFile().search(text)) {
        if (helpFile().topic(found) == nullptr) std::abort();
    }
    return 0;
}
