/*
 * Builds the key names under which menu slots, group captions and Run commands are stored; an
 * invalid slot throws before a key is made.
 */
#include "config/ConfigKeys.h"

#include "config/MenuModel.h"

#include <stdexcept>

namespace nuvolar::config::keys {

std::string entryKey(int group, int slot)
{
    if (!MenuModel::isValidSlot(group, slot)) throw std::out_of_range("menu slot out of range");
    if (group == MenuModel::kDesktop) return "0" + std::to_string(slot);
    if (group == MenuModel::kStartUp) return "s" + std::to_string(slot);
    // Group 2, slot 13 gives "m213".
    return "m" + std::to_string(group) + std::to_string(slot);
}

std::string groupKey(int group) { return std::to_string(group); }

std::string runKey(std::size_t index) { return kRunPrefix + std::to_string(index); }

}  // namespace nuvolar::config::keys
