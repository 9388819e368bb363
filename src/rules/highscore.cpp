/*
 * Implements the Highscore rules on top of BaseGameClass. Every turn counts. CheckinThrow adds the
 * turn's value to the player's points, clears the turn and passes play on, and the game ends once
 * FRound passes FMaxRound.
 */
#include "rules/highscore.h"

namespace ochebox {

void Highscore::InitGame()
{
    FStartValue = 0;
    FMaxRound = 7;
    FCanUndoThrow = true;
    FGameTyp = "consthighscore";
    FCaptionName = "Highscore";
}

void Highscore::StartNewGame()
{
    // The base reset runs first; every player's points are then zeroed, because this game counts
    // up from 0.
    BaseGameClass::StartNewGame();
    for (int p = 0; p < FPlayerlist.Count(); ++p)
        FPlayerlist.Get(p).MyThrowList().SetPoints(0);
}

bool Highscore::SetGetThrowToCount()
{
    // No condition applies: every turn counts.
    CurrentPlayerObject().MyThrowList().CurrentThrow().SetTocount(true);
    return true;
}

bool Highscore::isGameOver() const
{
    return FRound > FMaxRound;
}

bool Highscore::CheckinThrow()
{
    CheckinThrowBase();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    // The turn's value is added to the total, and tmpPoints is kept equal to the new total.
    list.SetPoints(list.Points() + turn.GetThrowValue(false));
    list.SettmpPoints(list.Points());
    // The turn object is reused for the next turn, so it is emptied and marked to count again.
    turn.ClearAll();
    turn.SetTocount(true);
    // Once the game is over, the turn is not passed on and the last player stays current.
    if (!isGameOver())
        NextPlayer();
    return true;
}

int Highscore::LeadingPlayer() const
{
    return HighestPointsPlayer(FStartValue);
}

std::string Highscore::GetGameOverMessage() const
{
    if (FPlayerlist.Count() == 0)
        return "Game over.";
    const Playerclass& leader = FPlayerlist.Get(LeadingPlayer());
    const ThrowListClass& list = leader.MyThrowList();
    std::string message = FPlayerlist.Count() == 1 ? "Game over." : "Game over. The Winner is: " + leader.NickName();
    // Shows the leader's stored points plus any value still held in the current turn.
    return message + " mit " + std::to_string(list.Points() + list.CurrentThrow().GetThrowValue(false)) + " Punkten";
}

} // namespace ochebox
