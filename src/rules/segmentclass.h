#pragma once

#include "rules/roundtheboard.h"

#include <string>

namespace ochebox {

// The segment trainings: a fixed number of rounds at given targets, one step per
// dart. The target list comes from a definition (openValueList) unless a
// descendant builds a fixed one. With IgnoreMissHits (the usual setting) every
// round has its own three steps. The training ends with the last player's turn in
// the last round.
class SegmentClass : public RoundTheBoard {
public:
    // Target definition: comma-separated entries "field=count" ("D20=3,T19=1"); a
    // count that is not a number gives 3 steps. Used by Segment_D and FreePractice.
    std::string openValueList;

    // Rounds limited to 1..100; MaxPoints 3 x rounds, MaxRound rounds; the target list.
    void InitGame() override;
    // Over only in the last round, for the last player in the order, once their
    // turn is complete or has no target left for the next dart.
    bool isGameOver() const override;
    // "Practice over! with " (one player) or "Practice over! The best player was: "
    // with the leader's nickname and " with "; then the leader's hits,
    // " hits out of ", 3 x Round and " trys.".
    std::string GetGameOverMessage() const override;
    // Adds "SegmentsRounds" (whole number, 1..100) and "openValueList" (a
    // definition that CheckDefinition accepts).
    bool SetProperty(const std::string& name, const std::string& value) override;

    // Whether a target definition names only board fields (IsBoardFieldCode,
    // any letter case). False with the reason (naming the entry that is wrong)
    // otherwise. A count that is not a number is allowed (3 steps), and so is a
    // definition without entries (a training without targets).
    static bool CheckDefinition(const std::string& definition, std::string& error);

    int SegmentsRounds() const { return FSegmentsRounds; }
    void SetSegmentsRounds(int v) { FSegmentsRounds = v; }

    // The most rounds a training plays, and the most steps a definition gives
    // (a longer definition is cut off there).
    static constexpr int kMaxRounds = 100;
    static constexpr int kMaxDefinitionSteps = 10000;

protected:
    // Builds the steps from openValueList (SegmentsRounds times the entries in
    // order) and gives every player a copy.
    void FillValueList() override;
    // As RoundTheBoard's, but the remaining slots run on through consecutive steps
    // until the list ends, whatever MaxPoints says.
    Targets SuggestTargets() const override;
    // SegmentsRounds times three steps of the same target fields.
    void FillRepeatedSteps(std::initializer_list<std::string_view> targets);

    int FSegmentsRounds = 50;
};

// Segment 20, any ring.
class Segment_20 : public SegmentClass {
public:
    void InitGame() override; // "constpractice_segment_20"
protected:
    void FillValueList() override;
};

// Segment 19, any ring.
class Segment_19 : public SegmentClass {
public:
    void InitGame() override; // "constpractice_segment_19"
protected:
    void FillValueList() override;
};

// Treble 20.
class Segment_triple_20 : public SegmentClass {
public:
    void InitGame() override; // "constpractice_segment_treble_20"
protected:
    void FillValueList() override;
};

// Treble 19.
class Segment_triple_19 : public SegmentClass {
public:
    void InitGame() override; // "constpractice_segment_treble_19"
protected:
    void FillValueList() override;
};

// The bull, either ring.
class Segment_bulls : public SegmentClass {
public:
    void InitGame() override; // "constpractice_segment_bulls"
protected:
    void FillValueList() override;
};

// One chosen double, from openValueList ("D20=3").
class Segment_D : public SegmentClass {
public:
    void InitGame() override; // "constpractice_double"; an empty definition becomes "D20=3"
};

// The doubles used when halving a finish: 20, 16, 10, 8, 5, 4, 2, 1, one per
// round, the cycle played SegmentsRounds times (8 rounds each).
class Segments : public SegmentClass {
public:
    void InitGame() override; // "constpractice_dout_segments"
protected:
    void FillValueList() override;
};

} // namespace ochebox
