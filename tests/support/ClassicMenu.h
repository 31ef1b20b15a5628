#pragma once

#include "config/MenuModel.h"

namespace nuvolar::testing {

// The Start menu of a classic configuration, as a fixture: "&Accessories"
// (Calculator, Notepad, Write, Character Map, Paintbrush), "&Main" (Print
// Manager, File Manager, MS-DOS Prompt) and "&Games" (Solitaire,
// Minesweeper) as groups 2 to 4, their command lines the classic program
// names, beside what the menu holds already ("&Help" on a new bar). Tests
// of the menu's views and editors work on it; a new bar itself starts with
// "&Help" alone.
inline void putClassicMenu(config::MenuModel& menu)
{
    struct Entry {
        int group;
        const char* description;
        const char* commandLine;
    };
    static constexpr const char* kCaptions[] = {"&Accessories", "&Main", "&Games"};
    static constexpr Entry kEntries[] = {
        {2, "Calculator", "CALC.EXE"},       {2, "Notepad", "NOTEPAD.EXE"},       {2, "Write", "WRITE.EXE"},
        {2, "Character Map", "CHARMAP.EXE"}, {2, "Paintbrush", "PBRUSH.EXE"},     {3, "Print Manager", "PRINTMAN.EXE"},
        {3, "File Manager", "WINFILE.EXE"},  {3, "MS-DOS Prompt", "COMMAND.COM"}, {4, "Solitaire", "SOL.EXE"},
        {4, "Minesweeper", "WINMINE.EXE"},
    };
    for (int g = 0; g < 3; ++g) {
        menu.setGroupCaption(config::MenuModel::kFirstMenuGroup + g, kCaptions[g]);
        menu.setGroupInUse(config::MenuModel::kFirstMenuGroup + g, true);
    }
    for (const Entry& entry : kEntries) {
        menu.setEntry(entry.group, menu.entryCount(entry.group),
                      config::MenuEntry{entry.description, true, entry.commandLine, {}, false, false});
    }
}

}  // namespace nuvolar::testing

namespace nuvolar::testing {

// `state` with the classic Start menu put in as its new contents (no
// change of the user's: the change mark stays clear), for a fixture's
// member list, before the forms that show it are made.
template <typename State>
State& withClassicMenu(State& state)
{
    putClassicMenu(state.menu);
    state.configChanged = false;
    return state;
}

}  // namespace nuvolar::testing
