// Command lines typed into the Run dialog or stored with an entry: the
// splitter takes any text, and every word it gives, quoted again, splits
// back into exactly that word.
#include "platform/linux/ShellWords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& word : splitShellWords(text)) {
        const auto again = splitShellWords(quoteShellWord(word));
        if (again.size() != 1 || again.front() != word) std::abort();
    }
    return 0;
}
