// The help file is read at run time from beside the executable: the parser,
// the renderer, the index and the search must take any bytes.
#include "platform/HelpFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = nuvolar::platform::HelpFile::parse(text);
    for (const auto& topic : file.topics()) {
        (void)file.topicHtml(topic);
    }
    (void)file.index();
    // The first line doubles as a search query.
    (void)file.search(text.substr(0, text.find('\n')));
    return 0;
}
