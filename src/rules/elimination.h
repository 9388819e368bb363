#pragma once

#include "rules/basegameclass.h"

#include <vector>

namespace ochebox {

// Elimination: every player counts up from 0 to exactly 301 (Targetvalue); a
// player whose score is matched by an opponent's running score during that
// opponent's turn goes back to 0. With double out, 301 must be reached with a
// double (or, with TripleOut, a treble) and 300 is a bust.
class Elimination : public BaseGameClass {
public:
    // The scores that would land the current player exactly on an opponent:
    // for every other player above the current player's running score, the
    // difference, ascending. Needs players.
    std::vector<int> Chances() const;
    // The current player's score plus the counting value of the turn is 301.
    bool isGameOver() const override;
    // The highest score; ties go to the lower index.
    int LeadingPlayer() const override;
    // A checkout route exists in range: 2..170 left with double out, 1..180 without.
    bool ShowNextthrow() const override;
    // Start value 0, target 301, "constelimination", caption "Elimination"; undo
    // only without double in.
    void InitGame() override;
    // Whether the turn so far counts (no overshoot, no 300 and a finishing double
    // under double out); stored in the turn.
    bool SetGetThrowToCount() override;
    // "Game over. The Winner is: NICK after N rounds" or "Game over after N rounds".
    std::string GetGameOverMessage() const override;
    // Applies double in, stores the turn, sends back every opponent hit by the
    // running score, adds the turn and passes it on unless the game is over.
    bool CheckinThrow() override;
    // Takes back the last turn, the opponents it sent back to 0 included.
    void UndoCheckin() override;
    void StartNewGame() override;
    bool ShowsCheckout() const override { return true; }
    bool CheckoutCountsUp() const override { return true; }

    int Targetvalue() const { return FTargetvalue; }

protected:
    int FTargetvalue = 301;

private:
    // Every player's score before each checked-in turn, so undo can restore the
    // players a turn sent back.
    std::vector<std::vector<int>> FScoresBefore;
};

} // namespace ochebox
