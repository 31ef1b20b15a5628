// The Run dialog's matches list a program once, whichever sources offer it.
#include "dialogs/run/RepeatedPrograms.h"

#include <gtest/gtest.h>

namespace nuvolar::dialogs {
namespace {

// A source that offers nothing: only its address names it.
class NamedSource : public RunCandidateSource {
public:
    // It has no candidates to give because dropRepeatedPrograms receives them already collected;
    // the object serves only as an owner to point at.
    std::vector<RunCandidate> candidates() override { return {}; }
    void start(const RunCandidate&) override {}
};

// Fills in just the three texts the tests look at and leaves the rest as RunCandidate's own
// construction sets it.
RunCandidate candidate(const char* name, const char* command, double usage)
{
    RunCandidate made;
    made.texts.name = name;
    made.texts.command = command;
    made.texts.usage = usage;
    return made;
}

TEST(RepeatedPrograms, TheCommandIsComparedWithoutFieldCodes)
{
    // Unquoted field codes go and runs of spaces shrink to one, so "  firefox   %u --new-window "
    // becomes "firefox --new-window". An escaped "%%" stays as two characters, and a code inside
    // quotes is kept because it is part of an argument.
    const struct {
        const char* command;
        const char* identity;
    } cases[] = {
        {"galculator", "galculator"},
        {"galculator %U", "galculator"},
        {"  firefox   %u --new-window ", "firefox --new-window"},
        {"printf 100%% %f", "printf 100%%"},
        {"sh -c 'echo %U'", "sh -c 'echo %U'"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(programIdentity(c.command), c.identity) << c.command;
}

// The first source's candidate stays, with the higher usage of the two;
// candidates of one source and the history's stay whatever they repeat.
TEST(RepeatedPrograms, AProgramOfTwoSourcesIsKeptOnceAsTheFirstOffersIt)
{
    NamedSource menu, desktop, history;
    std::vector<RunCandidate> candidates{candidate("Galculator", "galculator", 1.0),
                                         candidate("Calculator copy", "galculator", 0.5),
                                         candidate("Gedit", "gedit", 0.0),
                                         candidate("Galculator", "galculator %U", 4.0),
                                         candidate("Text Editor", "gedit %F", 0.25),
                                         candidate("Mines", "gnome-mines", 0.0),
                                         candidate("", "galculator", 9.0)};
    // Runs parallel to candidates: owners[i] is the source of candidates[i], so both lists must
    // have the same length and order.
    std::vector<RunCandidateSource*> owners{&menu, &menu, &menu, &desktop, &desktop, &desktop, &history};

    dropRepeatedPrograms(candidates, owners, &history);

    std::vector<std::string> names;
    for (const RunCandidate& kept : candidates) names.push_back(kept.texts.name + "|" + kept.texts.command);
    EXPECT_EQ(names, (std::vector<std::string>{"Galculator|galculator", "Calculator copy|galculator", "Gedit|gedit",
                                               "Mines|gnome-mines", "|galculator"}));
    // Positions 3 and 4, the desktop's repeats, leave both lists, so seven become five and every
    // owner still matches its candidate.
    EXPECT_EQ(owners, (std::vector<RunCandidateSource*>{&menu, &menu, &menu, &desktop, &history}));
    // The menu's 1.0 is raised to the 4.0 of the dropped "galculator %U"; the history's 9.0 for
    // the same command does not count here.
    EXPECT_DOUBLE_EQ(candidates[0].texts.usage, 4.0) << "ranked as the more used of the two";
    EXPECT_DOUBLE_EQ(candidates[2].texts.usage, 0.25);
}

}  // namespace
}  // namespace nuvolar::dialogs
