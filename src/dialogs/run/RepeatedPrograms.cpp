/*
 * Reduces command lines to comparable words and uses them to shrink a list of matches in place.
 * The first candidate with an identity is remembered by its index, and a later one from another
 * source is folded into it. Those kept move down over those dropped, their owners with them.
 */
#include "dialogs/run/RepeatedPrograms.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nuvolar::dialogs {

namespace {

// "%f", "%U", ...: a field code stands alone as a word of an Exec line.
bool isFieldCode(std::string_view word)
{
    return word.size() == 2 && word[0] == '%' && std::isalpha(static_cast<unsigned char>(word[1]));
}

}  // namespace

std::string programIdentity(std::string_view commandLine)
{
    std::string identity;
    std::size_t start = 0;
    while (start < commandLine.size()) {
        // After the last word find() gives npos, which the clamp turns into the size; start then
        // passes it and the loop ends.
        const std::size_t end = std::min(commandLine.find(' ', start), commandLine.size());
        const std::string_view word = commandLine.substr(start, end - start);
        if (!word.empty() && !isFieldCode(word)) {
            if (!identity.empty()) identity += ' ';
            identity += word;
        }
        start = end + 1;
    }
    return identity;
}

void dropRepeatedPrograms(std::vector<RunCandidate>& candidates, std::vector<RunCandidateSource*>& owners,
                          const RunCandidateSource* keepAll)
{
    std::map<std::string, std::size_t> firstOf;  // identity: the index kept for it
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (owners[i] != keepAll) {
            const auto [first, isNew] = firstOf.try_emplace(programIdentity(candidates[i].texts.command), kept);
            RunCandidate& earlier = candidates[first->second];
            if (!isNew && owners[first->second] != owners[i]) {
                // "gimp" with usage 2 and another source's "gimp %U" with 5 leave "gimp" with 5.
                earlier.texts.usage = std::max(earlier.texts.usage, candidates[i].texts.usage);
                continue;
            }
        }
        // Without this test a candidate already in place would be moved onto itself, which may
        // lose its texts.
        if (kept != i) {
            candidates[kept] = std::move(candidates[i]);
            owners[kept] = owners[i];
        }
        ++kept;
    }
    candidates.resize(kept);
    owners.resize(kept);
}

}  // namespace nuvolar::dialogs
