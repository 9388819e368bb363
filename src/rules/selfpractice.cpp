/*
 * Free-throw training on SegmentClass's setup: no targets, and each turn's darts are cleared and
 * marked as counting before the turn passes on.
 */
#include "rules/selfpractice.h"

namespace ochebox {

void SelfPractice::InitGame()
{
    SegmentClass::InitGame();
    FMaxRound = FSegmentsRounds;
    FMaxPoints = 3 * FSegmentsRounds;
    FGameTyp = "constpractice_self";
    FCaptionName = "Training";
}

void SelfPractice::FillValueList()
{
    ClearTargets();
}

bool SelfPractice::CheckinThrow()
{
    CheckinThrowBase();
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    turn.ClearAll();
    turn.SetTocount(true);
    if (!isGameOver())
        NextPlayer();
    return true;
}

bool SelfPractice::isGameOver() const
{
    // The last round itself is still played; the training is over only once the round counter
    // moves past it.
    return FRound > FMaxRound;
}

std::string SelfPractice::GetGameOverMessage() const
{
    return "Training zu Ende";
}

} // namespace ochebox
