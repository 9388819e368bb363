#pragma once

#include "rules/basegameclass.h"

namespace ochebox {

// Highscore: the most points in seven rounds wins. Every turn counts.
class Highscore : public BaseGameClass {
public:
    // Once the seventh round is played out.
    bool isGameOver() const override;
    // The highest score; ties go to the lower index.
    int LeadingPlayer() const override;
    bool ShowNextthrow() const override { return false; }
    // Start value 0, seven rounds, undo allowed, "consthighscore", "Highscore".
    void InitGame() override;
    bool SetGetThrowToCount() override;
    // "Game over." or "Game over. The Winner is: NICK", then " mit ", the
    // winner's points and " Punkten".
    std::string GetGameOverMessage() const override;
    // Stores the turn, adds its value and passes the turn on unless the game is over.
    bool CheckinThrow() override;
    void StartNewGame() override;
};

} // namespace ochebox
