/*
 * Plays Bob's 27 on Shanghai's step machinery. FillValueList lays down the 21 doubles, and
 * InitGame and StartNewGame put every player at 27 after the base setup. CheckinThrow scores each
 * turn through GetcurrentThrowPoints, moves the player one step on and passes the turn.
 */
#include "rules/bobs27.h"

#include "rules/fieldcode.h"

namespace ochebox {

namespace {

constexpr int kBobsStart = 27;

} // namespace

void Bobs27::InitGame()
{
    Shanghai::InitGame();
    FGameTyp = "constbobs27";
    FCaptionName = "Bobs 27";
    FMaxRound = 21;
    FMaxPoints = 21;
    FIgnoreMissHits = true;
    SetStartPoints();
    CopyStepsToPlayers();
}

void Bobs27::SetStartPoints()
{
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        ThrowListClass& list = FPlayerlist.Get(i).MyThrowList();
        list.SetPoints(kBobsStart);
        list.SettmpPoints(kBobsStart);
    }
}

void Bobs27::StartNewGame()
{
    Shanghai::StartNewGame();
    SetStartPoints();
}

void Bobs27::FillValueList()
{
    ClearTargets();
    for (int n = 1; n <= 20; ++n)
        AddStep("D" + std::to_string(n));
    AddStep("D25");
}

int Bobs27::GetcurrentThrowPoints()
{
    if (FPlayerlist.Count() == 0)
        return 0;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const std::string target = StepTarget(list.CurrentValueIndex());
    if (target.empty())
        return 0;
    int points = 0;
    // Darts are matched by their full hit code, so a single or treble of the step's number adds
    // nothing.
    for (int slot = 1; slot <= 3; ++slot) {
        const Hitclass& dart = list.CurrentThrow().Hit(slot);
        if (dart.HitIndex() == target)
            points += dart.GetHitvalue();
    }
    return points;
}

bool Bobs27::CheckinThrow()
{
    CheckinThrowBase();
    const int points = GetcurrentThrowPoints();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    if (points != 0)
        list.SetPoints(list.Points() + points);
    else
        list.SetPoints(list.Points() - 2 * BaseValueOf(StepTarget(list.CurrentValueIndex())));
    // The step moves on whether the turn scored or not.
    list.SetCurrentValueIndex(list.CurrentValueIndex() + 1);
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    // When the game ends, the turn stays with this player, whose points isGameOver reads.
    if (!isGameOver())
        NextPlayer();
    return true;
}

bool Bobs27::isGameOver() const
{
    if (FRound > FMaxRound)
        return true;
    // Only the current player is checked; right after CheckinThrow, that is the player who just
    // went below 0.
    return FPlayerlist.Count() > 0 && CurrentPlayerObject().MyThrowList().Points() < 0;
}

RoundTheBoard::Targets Bobs27::SuggestTargets() const
{
    Targets targets;
    if (FPlayerlist.Count() == 0)
        return targets;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const std::string target = StepTarget(list.CurrentValueIndex());
    // Slots already thrown keep an empty target.
    for (int slot = 1; slot <= 3; ++slot) {
        if (!list.CurrentThrow().Hit(slot).HitActive())
            targets[static_cast<std::size_t>(slot - 1)] = target;
    }
    return targets;
}

} // namespace ochebox
