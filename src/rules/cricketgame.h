#pragma once

#include "rules/basegameclass.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ochebox {

// Cricket on 15 to 20 and the bull: three marks close a number, further marks
// score its value while some other player still has it open. The player who has
// closed every number with at least as many points as anyone else wins; after 20
// rounds the leader wins.
//
// Options (set before InitGame): cut throat (scoring marks are taken off every
// opponent still open on the number instead of being added to the thrower),
// without the bull, and counting scoring marks in the marks per round.
class CricketGame : public BaseGameClass {
public:
    // The cricket numbers in order: 15..20 and, unless WithoutBullseye, 25.
    // Filled by InitGame.
    std::vector<int> HitArray;

    // The game is won by the leader (LeadingPlayer) once he has closed every
    // number, the current turn included, and no other player has more points;
    // it is over in any case once the 20 rounds are played out.
    bool isGameOver() const override;
    // The player with the most closed numbers (current turn included); with as
    // many, the one with strictly more committed points; else the earlier one.
    int LeadingPlayer() const override;
    bool ShowNextthrow() const override { return false; }
    // No double out, start value 0, "constcricket" ("constcricket_cutthroat" in
    // cut throat), 20 rounds, HitArray, caption "Cricket" or "Cricket Cut
    // Throat Modus".
    void InitGame() override;
    void StartNewGame() override;
    // Takes back the last turn and the points it gave: in cut throat the
    // points it took off the other players as well.
    void UndoCheckin() override;
    // There is no bust: always true. Also brings the darts' marks (toCount) and,
    // in cut throat, the opponents' tmpPoints up to date for the turn so far.
    bool SetGetThrowToCount() override;
    // "Game over. The Winner is: NICK after N rounds", or with one player
    // "Practice over after N rounds"; the round limit shows as 20 rounds.
    std::string GetGameOverMessage() const override;
    // Scores and stores the turn, commits cut-throat deductions of every other
    // player and passes the turn on unless the game is over. Always true.
    bool CheckinThrow() override;
    // As GetCurrentThrowPoints.
    int GetcurrentThrowPoints() override { return GetCurrentThrowPoints(); }
    // Accepts "CutThroat", "WithoutBullseye", "CountPointhitsforMPR" besides the
    // options of every game.
    bool SetProperty(const std::string& name, const std::string& value) override;

    // Free marks on 15 to 20 (see SetHandicap): they count as marks already
    // scored from the first visit, for closing a number (and so for who may
    // score on it and for the end of the game), but they are never points and
    // never marks of the player's own darts: a dart's marks (its toCount, the
    // MPR) are counted as if the free marks were not there.
    HandicapKind HandicapTaken() const override { return HandicapKind::FreeMarks; }
    // As every game's, and free marks need an opponent: refused with one player.
    std::string HandicapRefusal(const Handicap& handicap) const override;

    // The points of the current player's turn in progress. Sets each cricket
    // dart's toCount (the marks credited); in cut throat sets every other player's
    // tmpPoints to his Points less what this turn takes off him, and returns 0.
    // Calling it again gives the same result. Throws EListError without players.
    int GetCurrentThrowPoints();

    // Some player other than the current one has fewer than 3 marks on index in
    // his stored turns.
    bool GetHitOpen(int index) const;
    // Some player, the current one included, has fewer than 3 marks on index,
    // counting each player's turn in progress when bincludecurrent.
    bool GetHitOpen(int index, bool bincludecurrent) const;
    // The player has 3 or more marks on every number of HitArray. The turn in
    // progress is always counted (bincludeCurrent is kept for the screens' calls).
    // Throws EListError for an index outside the player list.
    bool AllHitsClosed(int iPlayerindex, bool bincludeCurrent) const;

    bool CutThroat() const { return FCutThroat; }
    void SetCutThroat(bool v) { FCutThroat = v; }
    bool WithoutBullseye() const { return FWithoutBullseye; }
    void SetWithoutBullseye(bool v) { FWithoutBullseye = v; }
    bool CountPointhitsforMPR() const { return FCountPointhitsforMPR; }
    void SetCountPointhitsforMPR(bool v) { FCountPointhitsforMPR = v; }

protected:
    bool FCutThroat = false;
    bool FWithoutBullseye = false;
    bool FCountPointhitsforMPR = false;
    // Every player's points before each stored turn, so that taking a turn
    // back restores what cut throat took off the others.
    std::vector<std::vector<std::pair<const Playerclass*, int>>> FPointsBefore;

    // Whether a dart beyond the closing marks may score its points; every dart
    // may in the standard game.
    virtual bool DartMayScore(const Hitclass& dart) const;

private:
    // What the turn in progress earns, dart by dart: the marks to credit (-1 for
    // a dart off the cricket numbers, whose toCount stays) and the points.
    struct TurnScore {
        std::array<int, 3> marks { -1, -1, -1 };
        std::array<int, 3> points { 0, 0, 0 };
        std::array<int, 3> number { 0, 0, 0 };
    };
    TurnScore ScoreCurrentTurn() const;
    bool IsCricketNumber(int number) const;
    int ClosedNumbers(int iPlayerindex) const;
};

// The Master variant: marks, the end of the game and the messages as in Cricket,
// but only doubles and trebles score points, both in the running score of the
// turn and in the points committed at check-in.
class CricketGameMaster : public CricketGame {
public:
    // As Cricket, recorded as "constcricketmaster" ("constcricketmaster_cutthroat"
    // in cut throat), captioned "Cricket Master" or "Cricket Master Cut Throat
    // Modus".
    void InitGame() override;

protected:
    bool DartMayScore(const Hitclass& dart) const override;
};

// The one-player training: Cricket without cut throat, "constpractice_cricket",
// caption "Cricket practice mode".
class CricketGamePractice : public CricketGame {
public:
    void InitGame() override;
};

} // namespace ochebox
