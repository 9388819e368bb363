#pragma once

#include "rules/shanghai.h"

namespace ochebox {

// Bob's 27: the doubles 1 to 20 and the bull's eye, one per round. Players start
// at 27; every dart on the round's double adds its value, a turn without one loses
// the double's value. The game ends after 21 rounds or when a player goes below 0.
class Bobs27 : public Shanghai {
public:
    // "constbobs27", 21 rounds, IgnoreMissHits, every player at 27 with a copy of
    // the targets in MyValueList.
    void InitGame() override;
    // Every player at step 0 with 27 points.
    void StartNewGame() override;
    // Adds the turn's score, or subtracts the value of the double missed; one step on.
    bool CheckinThrow() override;
    // Over after round 21 or when the current player is below 0.
    bool isGameOver() const override;
    // The value of the current turn's darts that hit the step's double exactly.
    int GetcurrentThrowPoints() override;

protected:
    void FillValueList() override;
    // Every remaining dart slot gets the step's double.
    Targets SuggestTargets() const override;
    bool UsesShanghaiRule() const override { return false; }

private:
    void SetStartPoints();
};

} // namespace ochebox
