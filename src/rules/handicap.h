#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ochebox {

// What a game gives a weaker player as his handicap.
enum class HandicapKind {
    None, // the game takes no handicap
    StartScore, // the countdown games: a lower start score
    FreeMarks, // cricket: marks on 15 to 20 before the first dart
};

// One player's handicap: a start score in the countdown games, free marks in
// cricket. The empty handicap (no start score, no free marks) is none.
struct Handicap {
    // The numbers that take free marks, and the most marks on each.
    static constexpr int kLowestNumber = 15;
    static constexpr int kHighestNumber = 20;
    static constexpr int kMostMarks = 3;

    // The start score of every leg; 0: the game's own.
    int start = 0;
    // Free marks on 15 .. 20 (index 0 is 15).
    std::array<int, 6> freeMarks {};

    // Marks on number; 0 for a number outside 15 to 20.
    int FreeMarksOn(int number) const;
    // Sets the marks on number; false, and nothing changes, for a number
    // outside 15 to 20 or marks outside 0 to 3.
    bool SetFreeMarks(int number, int marks);
    bool HasFreeMarks() const;
    bool Empty() const { return start == 0 && !HasFreeMarks(); }
    bool operator==(const Handicap&) const = default;
};

// The suggested start scores of a countdown game from the players' recorded
// 3-dart averages (nullopt: none recorded), one per player in the same order.
// The strongest player starts at gameStart; every other one lower by the
// difference of their points-per-dart averages x 20, rounded to the nearest
// multiple of 10 (18 against 14 points per dart: 80 off). A handicap never
// takes off more than half of gameStart, rounded down to a multiple of 10
// (301: at least 151; 501: at least 251), so the weaker player still has a
// leg to play. A player without a recorded average (or one of 0) gets no
// handicap and starts at gameStart, and does not count as the strongest;
// without any recorded average everyone starts at gameStart.
std::vector<int> SuggestStartScores(const std::vector<std::optional<double>>& averages, int gameStart);

} // namespace ochebox
