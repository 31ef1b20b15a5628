/*
 * Works out which stop a key leads to, from a list of stops and the current index alone. The
 * functions keep no state: the caller applies the returned index, where -1 means no stop. Letters
 * match only because acceleratorOf() and matchAccelerator() fold case alike.
 */
#include "components/menu/MenuNavigation.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace nuvolar::components {

QChar acceleratorOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') {
            continue;
        }
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toCaseFolded();
    }
    return {};
}

int stepInOrder(const std::vector<MenuStop>& stops, int current, int step)
{
    const int count = static_cast<int>(stops.size());
    // With no current stop, start just outside the list, so that the first step lands on index 0
    // or count - 1.
    int index = current >= 0 ? current : (step > 0 ? -1 : count);
    for (int tries = 0; tries < count; ++tries) {
        // Adding count again keeps the index from going negative: of 4 stops, from 0 with step -1,
        // (-1 + 4) % 4 gives 3.
        index = ((index + step) % count + count) % count;
        if (stops[index].selectable) {
            return index;
        }
    }
    return -1;
}

int columnNeighbour(const std::vector<MenuStop>& stops, int current, int step)
{
    if (current < 0) {
        return -1;
    }
    const MenuStop& from = stops[current];
    int best = -1;
    int bestDistance = INT_MAX;
    for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
        if (stops[i].column != from.column + step || !stops[i].selectable) {
            continue;
        }
        const int distance = std::abs(stops[i].centreY - from.centreY);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

AcceleratorMatch matchAccelerator(const std::vector<MenuStop>& stops, int current, QChar typed)
{
    const QChar key = typed.toCaseFolded();
    std::vector<int> matches;
    // Stops without an accelerator hold a null character, which a null key would match.
    if (key.isNull()) {
        return {};
    }
    for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
        if (stops[i].accelerator == key) {
            matches.push_back(i);
        }
    }
    if (matches.empty()) {
        return {};
    }
    if (matches.size() == 1) {
        return {matches.front(), true};
    }
    auto at = std::find(matches.begin(), matches.end(), current);
    // With matches 1, 4 and 6, current 4 gives 6, while 6 or 2 gives 1.
    const bool wrap = at == matches.end() || std::next(at) == matches.end();
    return {wrap ? matches.front() : *std::next(at), false};
}

}  // namespace nuvolar::components
