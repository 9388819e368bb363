#pragma once

#include "rules/handicap.h"

#include <string>
#include <vector>

namespace ochebox {

// The players' handicaps for a match (beside MatchRules), by their place in
// the game's player list when the match begins, as the start screen and
// --players list them. A place without one has none.
struct Handicaps {
    std::vector<Handicap> players;

    // Gives the player at place (0 or more) the handicap; the list grows with
    // empty handicaps up to it.
    void Set(int place, const Handicap& handicap);
    // The handicap at place; the empty one for a place without one.
    Handicap At(int place) const;
    // No player has a handicap.
    bool Empty() const;
};

} // namespace ochebox
