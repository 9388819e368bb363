#pragma once

#include "rules/shanghai.h"

namespace ochebox {

// Splitscore (halve it): nine rounds, each with its own target (15, 16, any
// double, 17, 18, any treble, 19, 20, the bull). A turn adds the full value of the
// darts on the round's target; a turn without one halves the player's points.
// Players start at 0; the game ends after nine rounds.
class SplitScore : public Shanghai {
public:
    void InitGame() override; // "constsplitscore", 9 rounds, IgnoreMissHits
    // Adds the turn's score, or halves the points when it scored nothing; one step on.
    bool CheckinThrow() override;
    // Over once the ninth round has been played by everyone.
    bool isGameOver() const override;
    // The value of the current turn's darts on this round's target; sets toCount of
    // each dart to 1 when it counts, else 0. 0 outside rounds 1 to 9.
    int GetcurrentThrowPoints() override;

    // Half of points rounded to the nearest whole number, an exact half going to
    // the even neighbour (45 -> 22, 35 -> 18).
    static int Halve(int points);

protected:
    void FillValueList() override;
    // Every remaining dart slot gets the first target of the player's step.
    Targets SuggestTargets() const override;
    bool UsesShanghaiRule() const override { return false; }
};

} // namespace ochebox
