#pragma once

#include "rules/basegameclass.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ochebox {

// The target games: every player works through the steps of the target list
// (ValueList), one step on for each dart that hits a field of the current step,
// one point per step. The game ends when a player reaches MaxPoints, runs out of
// steps or the round limit is passed. Descendants fill the target list
// (FillValueList) and change the scoring where their game needs it.
//
// A player's position is the turn list's CurrentValueIndex (from 0), the score its
// Points. Players are added before InitGame.
class RoundTheBoard : public BaseGameClass {
public:
    // The targets suggested for the three dart slots of the current turn; an empty
    // text where no dart is to be thrown.
    using Targets = std::array<std::string, 3>;

    // The game is over when the current player has no target for the next dart of
    // an unfinished turn, the round limit is passed or the player has MaxPoints.
    bool isGameOver() const override;
    // The current player's suggestion turn, its aims set to the targets of the
    // darts still to throw (assuming each of them hits). Owned by the player's
    // turn list; empty when the turn is complete. Throws EListError without players.
    Throwclass& NextThrow() override;
    // The player with the most points; ties and nobody above 0 give the lower index.
    int LeadingPlayer() const override;
    bool ShowNextthrow() const override { return true; }
    // MaxRound 60, MaxPoints 21, the target list, caption "Round the Board".
    void InitGame() override;
    // Every turn counts.
    bool SetGetThrowToCount() override;
    // "Practice over " with one player, else "Game over. The Winner is: " and the
    // leader's nickname; then " with ", the leader's points and " points.".
    std::string GetGameOverMessage() const override;
    // Moves the player on one step per dart that hits its step (IsExactHit), stores
    // the turn and passes the turn on unless the game is over.
    bool CheckinThrow() override;
    // Every player back at step 0 with 0 points.
    void StartNewGame() override;
    // Adds "IgnoreMissHits" (Boolean).
    bool SetProperty(const std::string& name, const std::string& value) override;
    // Steps left to the end of the player's own target list; empty when the game
    // keeps none for the player.
    std::optional<int> TargetsLeft(const Playerclass& player) const override;

    int MaxPoints() const { return FMaxPoints; }
    void SetMaxPoints(int v) { FMaxPoints = v; }
    bool IgnoreMissHits() const { return FIgnoreMissHits; }
    void SetIgnoreMissHits(bool v) { FIgnoreMissHits = v; }
    // Number of steps of the target list.
    int StepCount() const { return static_cast<int>(FValueList.size()); }
    // The first target of a step (the field suggested); empty outside the list.
    std::string StepTarget(int step) const;

protected:
    // Builds the target list (and, where the game keeps them, the players' copies).
    virtual void FillValueList() = 0;
    // The suggestion for the current player, computed without changing anything.
    virtual Targets SuggestTargets() const;
    // Whether the Shanghai rule (single, double and treble in one turn) applies.
    virtual bool UsesShanghaiRule() const { return false; }

    // Appends a step whose darts aim at the given fields, the first one suggested.
    void AddStep(std::initializer_list<std::string_view> targets);
    void AddStep(const std::string& target);
    // Appends the 21 steps of round the board over every field: {LS, SS, D, T} of
    // 1 to 20, then {SS25, D25}.
    void AddEveryFieldSteps();
    // Empties the target list and every player's own copy.
    void ClearTargets();
    // Gives every player a copy of the steps: one dart per step aiming at its first target.
    void CopyStepsToPlayers();
    // A hit code counts for the step: exactly (check-in) or by text ignoring case
    // (the suggestion's simulation).
    bool StepIsHit(int step, const std::string& hit) const;
    bool StepMatchesText(int step, const std::string& hit) const;

    int FMaxPoints = 0;
    bool FIgnoreMissHits = false;
};

// Round the board over every field: LS, SS, D, T of 1 to 20, then the bull.
class RoundtheBoards : public RoundTheBoard {
public:
    void InitGame() override; // "constpractice_roundsingle", 60 rounds, 21 steps
protected:
    void FillValueList() override;
};

// Round the board over the doubles 1 to 20.
class RoundtheBoardD : public RoundTheBoard {
public:
    void InitGame() override; // "constpractice_rounddouble", 60 rounds, 20 steps
protected:
    void FillValueList() override;
};

// Round the board over the doubles, each followed by the bull (either ring).
class RoundtheBoardDB : public RoundTheBoard {
public:
    void InitGame() override; // "constpractice_rounddouble_bull", 160 rounds, 40 steps
protected:
    void FillValueList() override;
};

} // namespace ochebox
