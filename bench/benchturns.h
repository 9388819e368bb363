#pragma once

// The random turns both statistics benchmarks fill their data with: the same
// seed gives the same turns, whichever storage they go to.
#include "rules/throwclass.h"
#include "support/guid.h"

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ochebox::bench {

inline std::string RandomCode(std::mt19937& rng)
{
    static const char* codes[] = { "T20", "T20", "LS20", "LS20", "SS20", "SS20", "LS1", "LS5", "SS1", "SS5", "T1", "T5",
        "D20", "LS18", "T19", "LS19", "SS25", "D25", "0", "D16" };
    return codes[std::uniform_int_distribution<int>(0, std::size(codes) - 1)(rng)];
}

// count turns of three darts, about one in twenty not counted, half of the
// darts with an aim, in place of what list held.
inline void RandomTurns(std::mt19937& rng, int count, std::vector<Throwclass>& list)
{
    list.clear();
    for (int t = 0; t < count; ++t) {
        Throwclass turn;
        turn.SetID(NewGuid());
        turn.SetTocount(std::uniform_int_distribution<int>(0, 19)(rng) != 0);
        for (int dart = 1; dart <= 3; ++dart) {
            turn.Hit(dart).SetHitIndex(RandomCode(rng));
            turn.Hit(dart).SetXHit(300 + static_cast<int>(rng() % 60));
            turn.Hit(dart).SetYHit(150 + static_cast<int>(rng() % 60));
            turn.Hit(dart).SettoCount(1);
            if (rng() % 2)
                turn.Hit(dart).SetAimIndex(rng() % 4 ? "T20" : "D20");
        }
        list.push_back(std::move(turn));
    }
}

} // namespace ochebox::bench
