#pragma once

#include "platform/ProfileFile.h"

#include <string>
#include <vector>

namespace nuvolar::dialogs {

// The groups picked in the import dialog, kept in an INI file that the
// dialog writes and the import reads afterwards.
//
//   [Control]  Total = number of listed groups - 1
//              Item<k> = "Item<k>" while group k is picked, empty after it
//                        was taken off again
//   [Item<k>]  Title = the group's name; Name<i>, Cmd<i>, Dir<i> = its item i
//   [Link]     <m> = k of the picked group at position m of the picked list,
//              -1 when there is none
//
// k is the group's position in the dialog's group list, m its position in
// the list of picked groups.
class ImportChoice {
public:
    struct Item {
        std::string name;
        std::string commandLine;
        std::string workingDirectory;
    };
    struct Group {
        std::string title;
        std::vector<Item> items;
    };

    explicit ImportChoice(platform::ProfileFile& file);

    // Records the listed group count, then picks group k, unless it is
    // picked already (false then). `position` is where it now stands in the
    // picked list.
    bool pick(int groupCount, int k, int position, const Group& group);
    // Takes the group at position m of the picked list off; the groups after
    // it move up. The group index it held, or -1 when none was there.
    int drop(int position);
    // Forgets every pick: nothing is imported.
    void clear();

    // The picked groups in the order of the group list, each with at most
    // `maxItems` items, ending at the first item without a name or command
    // line.
    std::vector<Group> pickedGroups(int maxItems) const;

    // Writes the file; false when it could not be written.
    bool save();

private:
    platform::ProfileFile& file_;
};

}  // namespace nuvolar::dialogs
