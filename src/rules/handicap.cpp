/*
 * Implements the handicap helpers. Handicap keeps the free cricket marks for 15 to 20 in a
 * six-slot array indexed by number minus kLowestNumber, and every accessor checks the range first.
 * SuggestStartScores finds the best positive 3-dart average and lowers every other player's start
 * by the gap, capped at half the start.
 */
#include "rules/handicap.h"

#include <algorithm>
#include <cmath>

namespace ochebox {

int Handicap::FreeMarksOn(int number) const
{
    if (number < kLowestNumber || number > kHighestNumber)
        return 0;
    // Slot = number - 15, so 20 reads slot 5.
    return freeMarks[static_cast<std::size_t>(number - kLowestNumber)];
}

bool Handicap::SetFreeMarks(int number, int marks)
{
    if (number < kLowestNumber || number > kHighestNumber || marks < 0 || marks > kMostMarks)
        return false;
    freeMarks[static_cast<std::size_t>(number - kLowestNumber)] = marks;
    return true;
}

bool Handicap::HasFreeMarks() const
{
    return std::any_of(freeMarks.begin(), freeMarks.end(), [](int marks) { return marks > 0; });
}

std::vector<int> SuggestStartScores(const std::vector<std::optional<double>>& averages, int gameStart)
{
    std::vector<int> starts(averages.size(), gameStart);
    std::optional<double> best;
    for (const auto& average : averages)
        if (average && *average > 0.0 && (!best || *average > *best))
            best = *average;
    if (!best)
        return starts;
    // Integer division truncates: 501 / 2 = 250, which stays 250; 301 / 2 = 150.
    const int mostOff = gameStart / 2 / 10 * 10;
    for (std::size_t i = 0; i < averages.size(); ++i) {
        if (!averages[i] || *averages[i] <= 0.0)
            continue;
        // Points per dart are a third of the 3-dart average: the difference x 20
        // in tens is the 3-dart difference x 2/3.
        const long tens = std::lround((*best - *averages[i]) * 2.0 / 3.0);
        // The cap keeps 501 at 251 or above, whatever the gap.
        starts[i] = gameStart - std::min(static_cast<int>(tens) * 10, mostOff);
    }
    return starts;
}

} // namespace ochebox
