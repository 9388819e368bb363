/*
 * Keeps handicaps in a vector indexed by place. Set grows it on demand, and At answers an empty
 * Handicap outside it.
 */
#include "play/handicaps.h"

#include <algorithm>

namespace ochebox {

void Handicaps::Set(int place, const Handicap& handicap)
{
    // A negative place is ignored. For example, Set(3, h) on an empty list gives four entries,
    // with places 0 to 2 empty.
    if (place < 0)
        return;
    if (static_cast<std::size_t>(place) >= players.size())
        players.resize(static_cast<std::size_t>(place) + 1);
    players[static_cast<std::size_t>(place)] = handicap;
}

Handicap Handicaps::At(int place) const
{
    if (place < 0 || static_cast<std::size_t>(place) >= players.size())
        return {};
    return players[static_cast<std::size_t>(place)];
}

bool Handicaps::Empty() const
{
    // True for an empty list as well.
    return std::all_of(players.begin(), players.end(), [](const Handicap& h) { return h.Empty(); });
}

} // namespace ochebox
