#pragma once

#include "rules/segmentclass.h"

namespace ochebox {

// Free throwing: SegmentsRounds rounds without targets; turns are stored, nothing
// is scored.
class SelfPractice : public SegmentClass {
public:
    void InitGame() override; // "constpractice_self", MaxRound SegmentsRounds
    // Stores the turn and passes the turn on unless the training is over.
    bool CheckinThrow() override;
    // Over once the last round has been played by everyone.
    bool isGameOver() const override;
    int LeadingPlayer() const override { return 0; }
    bool ShowNextthrow() const override { return false; }
    // "Training zu Ende"
    std::string GetGameOverMessage() const override;

protected:
    // No targets.
    void FillValueList() override;
    Targets SuggestTargets() const override { return {}; }
};

} // namespace ochebox
