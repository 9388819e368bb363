/*
 * Sets Shanghai up over RoundTheBoard with seven rounds, every field's steps, and 21 as MaxPoints;
 * the practice mode only changes its type and caption.
 */
#include "rules/shanghai.h"

namespace ochebox {

void Shanghai::InitGame()
{
    RoundTheBoard::InitGame();
    FGameTyp = "constshanghai";
    FCaptionName = "Shanghai";
    FMaxRound = 7;
    FMaxPoints = 21;
}

void Shanghai::FillValueList()
{
    ClearTargets();
    AddEveryFieldSteps();
}

void ShanghaiPractice::InitGame()
{
    Shanghai::InitGame();
    FGameTyp = "constpractice_shanghai";
    FCaptionName = "Shanghai practice mode";
}

} // namespace ochebox
