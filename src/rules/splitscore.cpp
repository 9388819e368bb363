/*
 * Scores the halve-it game on top of Shanghai. InitGame sets nine rounds. FillValueList lays down
 * one suggestion step per round. CheckinThrow adds the darts that CountsInRound accepts for
 * FRound, or halves the total when none count. It then advances CurrentValueIndex, which
 * SuggestTargets reads as the step to suggest.
 */
#include "rules/splitscore.h"

#include "rules/fieldcode.h"

namespace ochebox {

namespace {

// Whether a dart counts in a round of Splitscore.
bool CountsInRound(int round, const Hitclass& dart)
{
    // Empty slots and darts stored as "na" never score, whatever the round.
    if (!dart.HitActive() || dart.HitIndex() == "na")
        return false;
    switch (round) {
    case 3:
        return dart.HitDouble();
    case 6:
        return dart.HitTriple();
    default:
        break;
    }
    // The zeros at rounds 3 and 6 are never read, because the switch answers those rounds first;
    // round 4, for example, reads kNumbers[3], which is 17.
    static constexpr int kNumbers[] = {15, 16, 0, 17, 18, 0, 19, 20, 25};
    return round >= 1 && round <= 9 && dart.BaseValue() == kNumbers[round - 1];
}

} // namespace

int SplitScore::Halve(int points)
{
    const int half = points / 2;
    // Truncation toward zero rounds odd positives down and odd negatives up: -5 gives half -2 and
    // other -3, so the even -2 is kept.
    if (points % 2 == 0)
        return half;
    // An exact half: of the two neighbours take the even one.
    const int other = half + (points > 0 ? 1 : -1);
    return half % 2 == 0 ? half : other;
}

void SplitScore::InitGame()
{
    Shanghai::InitGame();
    FGameTyp = "constsplitscore";
    FCaptionName = "Splitscore";
    FMaxRound = 9;
    FMaxPoints = 21;
    FIgnoreMissHits = true;
}

void SplitScore::FillValueList()
{
    ClearTargets();
    const auto numberStep = [this](int n) {
        const std::string number = std::to_string(n);
        // A number step lists the number's left single, small single, double and treble. The
        // double and treble rounds only suggest D20 or T20, even though any double or treble
        // counts.
        AddStep({"LS" + number, "SS" + number, "D" + number, "T" + number});
    };
    numberStep(15);
    numberStep(16);
    AddStep({"D20", "D20", "D20"});
    numberStep(17);
    numberStep(18);
    AddStep({"T20", "T20", "T20"});
    numberStep(19);
    numberStep(20);
    AddStep({"SS25", "D25"});
}

int SplitScore::GetcurrentThrowPoints()
{
    if (FPlayerlist.Count() == 0)
        return 0;
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    int points = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        Hitclass& dart = turn.Hit(slot);
        const bool counts = CountsInRound(FRound, dart);
        // toCount is rewritten for all three darts on every call, so a dart that stops counting
        // goes back to 0.
        dart.SettoCount(counts ? 1 : 0);
        if (counts)
            points += dart.GetHitvalue();
    }
    return points;
}

bool SplitScore::CheckinThrow()
{
    CheckinThrowBase();
    const int points = GetcurrentThrowPoints();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    // A turn that scores nothing halves the running total, so 45 becomes 22.
    list.SetPoints(points != 0 ? list.Points() + points : Halve(list.Points()));
    list.SetCurrentValueIndex(list.CurrentValueIndex() + 1);
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    if (!isGameOver())
        NextPlayer();
    return true;
}

bool SplitScore::isGameOver() const
{
    return FRound > FMaxRound;
}

RoundTheBoard::Targets SplitScore::SuggestTargets() const
{
    Targets targets;
    if (FPlayerlist.Count() == 0)
        return targets;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const Throwclass& turn = list.CurrentThrow();
    const std::string target = StepTarget(list.CurrentValueIndex());
    for (int slot = 1; slot <= 3; ++slot) {
        if (!turn.Hit(slot).HitActive())
            targets[static_cast<std::size_t>(slot - 1)] = target;
    }
    return targets;
}

} // namespace ochebox
