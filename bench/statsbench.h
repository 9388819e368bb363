#pragma once

// What the statistics and storage benchmarks share: the random turns they fill
// their data with (the same seed gives the same turns, whichever storage they go
// to) and the overview's reading of one player.
#include "persistence/abfrageanzahl.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include <benchmark/benchmark.h>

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

// The figures of one player in the "out" view of the start screen, read as the
// screen reads them: the dates of the player's games (for the "show all players"
// filter), then games, won, weighted wins, best turn, average and points per
// dart, best checkout and double rate in one go; the 501 average that the game
// start copies is the average of the type when it is 501 double out, else one
// more read.
inline void OverviewOut(abfrageAnzahl& q, const std::string& player, const char* type)
{
    q.SetPlayerID(player);
    q.SetGameTyp(type);
    benchmark::DoNotOptimize(q.GetLastGameDates());
    OverviewFigures figures = q.GetOverviewFigures();
    benchmark::DoNotOptimize(figures);
    if (std::string(type) != "const501dout") {
        q.SetGameTyp("const501dout");
        double avg = 0, ppd = 0;
        q.GetMittelwert(avg, ppd);
        benchmark::DoNotOptimize(avg + ppd);
    }
}

} // namespace ochebox::bench
