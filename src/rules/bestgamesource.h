#pragma once

#include <string>

namespace ochebox {

// Where the computer opponent reads a player's best recorded game from (the
// statistics of the database in the program, a fake in tests). Periods run from
// start (exclusive) to end (inclusive), as day numbers.
class BestGameSource {
public:
    virtual ~BestGameSource() = default;

    // The fewest turns the player needed in a won game of this game type in the
    // period; 0 when there is none.
    virtual int GetBestRound(const std::string& gameType, const std::string& playerId, double start,
                             double end) const = 0;

    // The landing points of that game turn by turn, three per turn, as comma text
    // of "x=y" items (0=0 for a dart not thrown); empty when there is none.
    virtual std::string GetBestDartcountThrowList(const std::string& gameType, const std::string& playerId,
                                                  double start, double end) const = 0;
};

} // namespace ochebox
