/*
 * Plays the target games. A player's CurrentValueIndex is a position in the step list FValueList,
 * and each dart whose hit fits the current step moves it on by one and adds a point.
 * SuggestTargets simulates the current turn without changing it, and NextThrow and isGameOver
 * build on it. CheckinThrow scores a finished turn and passes it on. InitGame sets the limits and
 * calls the descendant's FillValueList.
 */
#include "rules/roundtheboard.h"

#include "rules/fieldcode.h"
#include "support/inifile.h"

#include <algorithm>

namespace ochebox {

std::string RoundTheBoard::StepTarget(int step) const
{
    if (step < 0 || step >= StepCount())
        return {};
    const Hitlistclass& entry = *FValueList[static_cast<std::size_t>(step)];
    // A step with no entries gives an empty target, the same as a step outside the list.
    return entry.Count() > 0 ? entry.Get(0).AimIndex() : std::string();
}

void RoundTheBoard::AddStep(std::initializer_list<std::string_view> targets)
{
    auto step = std::make_unique<Hitlistclass>();
    for (const std::string_view target : targets)
        step->Add().SetAimIndex(std::string(target));
    FValueList.push_back(std::move(step));
}

void RoundTheBoard::AddStep(const std::string& target)
{
    auto step = std::make_unique<Hitlistclass>();
    step->Add().SetAimIndex(target);
    FValueList.push_back(std::move(step));
}

void RoundTheBoard::AddEveryFieldSteps()
{
    for (int n = 1; n <= 20; ++n) {
        const std::string number = std::to_string(n);
        AddStep({"LS" + number, "SS" + number, "D" + number, "T" + number});
    }
    AddStep({"SS25", "D25"});
}

void RoundTheBoard::ClearTargets()
{
    FValueList.clear();
    // The players' own copies are cleared too, so a game that never calls CopyStepsToPlayers keeps
    // none, and TargetsLeft reports nothing for it.
    for (int i = 0; i < FPlayerlist.Count(); ++i)
        FPlayerlist.Get(i).MyValueList().clear();
}

void RoundTheBoard::CopyStepsToPlayers()
{
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        auto& copy = FPlayerlist.Get(i).MyValueList();
        copy.clear();
        for (int step = 0; step < StepCount(); ++step) {
            auto dart = std::make_unique<Hitclass>();
            dart->SetAimIndex(StepTarget(step));
            copy.push_back(std::move(dart));
        }
    }
}

bool RoundTheBoard::StepIsHit(int step, const std::string& hit) const
{
    if (step < 0 || step >= StepCount() || hit.empty())
        return false;
    const Hitlistclass& entry = *FValueList[static_cast<std::size_t>(step)];
    for (int i = 0; i < entry.Count(); ++i) {
        if (IsExactHit(entry.Get(i).AimIndex(), hit))
            return true;
    }
    return false;
}

bool RoundTheBoard::StepMatchesText(int step, const std::string& hit) const
{
    if (step < 0 || step >= StepCount() || hit.empty())
        return false;
    const Hitlistclass& entry = *FValueList[static_cast<std::size_t>(step)];
    for (int i = 0; i < entry.Count(); ++i) {
        if (EqualsNoCase(entry.Get(i).AimIndex(), hit))
            return true;
    }
    return false;
}

RoundTheBoard::Targets RoundTheBoard::SuggestTargets() const
{
    Targets targets;
    if (FPlayerlist.Count() == 0)
        return targets;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const Throwclass& turn = list.CurrentThrow();
    int step = list.CurrentValueIndex();
    // A full turn, or a player already past the last step, gets no suggestion.
    if (turn.AllHitsActive() || step >= StepCount())
        return targets;
    for (int slot = 1; slot <= 3; ++slot) {
        const Hitclass& dart = turn.Hit(slot);
        if (dart.HitActive()) {
            // A thrown dart moves the simulated step only if it matched, and it takes no target
            // slot either way.
            if (StepMatchesText(step, dart.HitIndex()))
                ++step;
            continue;
        }
        // The suggestion assumes that every remaining dart hits.
        if (step < FMaxPoints)
            targets[static_cast<std::size_t>(slot - 1)] = StepTarget(step);
        // Each unthrown dart is assumed to hit, so the next slot aims one step further. No target
        // is given once the step reaches MaxPoints. Example: at step 4 with dart 1 on step 4,
        // slots 2 and 3 get steps 5 and 6.
        ++step;
    }
    return targets;
}

Throwclass& RoundTheBoard::NextThrow()
{
    Throwclass& next = CurrentPlayerObject().MyThrowList().NextThrow();
    // The targets are read from the current turn first; the suggestion turn is then emptied and
    // given them as aims, with an empty aim where there is no target.
    const Targets targets = SuggestTargets();
    next.ClearAll();
    for (int slot = 1; slot <= 3; ++slot)
        next.Hit(slot).SetAimIndex(targets[static_cast<std::size_t>(slot - 1)]);
    return next;
}

bool RoundTheBoard::isGameOver() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const int open = list.CurrentThrow().OpenHitIndex();
    // OpenHitIndex gives the next unthrown slot (from 1), or 0 when there is none. An unfinished
    // turn with nothing left to aim at ends the game at once.
    if (open != 0 && SuggestTargets()[static_cast<std::size_t>(open - 1)].empty())
        return true;
    return FRound > FMaxRound || list.Points() >= FMaxPoints;
}

int RoundTheBoard::LeadingPlayer() const
{
    int leader = 0;
    // best starts at 0, so a player needs at least one point to lead, and the strict > keeps the
    // lower index on ties.
    int best = 0;
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const int points = FPlayerlist.Get(i).MyThrowList().Points();
        if (points > best) {
            best = points;
            leader = i;
        }
    }
    return leader;
}

void RoundTheBoard::InitGame()
{
    FMaxRound = 60;
    FMaxPoints = 21;
    // FillValueList is virtual and runs after the limits are set. Descendants call this first and
    // then set their own type, caption and limits.
    FillValueList();
    FCaptionName = "Round the Board";
}

bool RoundTheBoard::SetGetThrowToCount()
{
    if (FPlayerlist.Count() > 0)
        CurrentPlayerObject().MyThrowList().CurrentThrow().SetTocount(true);
    return true;
}

std::string RoundTheBoard::GetGameOverMessage() const
{
    if (FPlayerlist.Count() == 0)
        return "Practice over ";
    const Playerclass& leader = FPlayerlist.Get(LeadingPlayer());
    // With one player the text reads "Practice over  with 12 points." (two spaces) for a score of
    // 12.
    const std::string opening = FPlayerlist.Count() == 1 ? "Practice over " : "Game over. The Winner is: " + leader.NickName();
    return opening + " with " + std::to_string(leader.MyThrowList().Points()) + " points.";
}

bool RoundTheBoard::CheckinThrow()
{
    CheckinThrowBase();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    int singles = 0;
    int doubles = 0;
    int trebles = 0;
    // Scoring stops once the player has passed the last step. Each matching dart adds one step and
    // one point, and its field kind is counted for the Shanghai rule.
    for (int slot = 1; slot <= 3 && list.CurrentValueIndex() < StepCount(); ++slot) {
        const std::string& hit = turn.Hit(slot).HitIndex();
        if (StepIsHit(list.CurrentValueIndex(), hit)) {
            list.SetCurrentValueIndex(list.CurrentValueIndex() + 1);
            list.SetPoints(list.Points() + 1);
            if (IsTripleCode(hit))
                ++trebles;
            else if (IsDoubleCode(hit))
                ++doubles;
            else
                ++singles;
        }
        // The end is judged on the points reached so far: re-running the
        // suggestion here would count the darts of this turn twice.
        if (!FIgnoreMissHits && list.Points() >= FMaxPoints)
            break;
    }
    // One single, one double and one treble hit in the same turn jump straight to MaxPoints, but
    // only where the descendant enables the rule.
    if (UsesShanghaiRule() && singles == 1 && doubles == 1 && trebles == 1)
        list.SetPoints(FMaxPoints);
    // The end is judged before the position is reset and the turn is cleared, so it sees the turn
    // as it was checked in.
    const bool over = isGameOver();
    if (FIgnoreMissHits)
        list.SetCurrentValueIndex(FRound * 3);
    turn.ClearAll();
    turn.SetTocount(true);
    if (!over)
        NextPlayer();
    return true;
}

void RoundTheBoard::StartNewGame()
{
    BaseGameClass::StartNewGame();
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        ThrowListClass& list = FPlayerlist.Get(i).MyThrowList();
        list.SetCurrentValueIndex(0);
        list.SetPoints(0);
    }
}

bool RoundTheBoard::SetProperty(const std::string& name, const std::string& value)
{
    bool flag = false;
    // A value that does not parse as Boolean goes on to the base class, like an unknown name.
    if (name == "IgnoreMissHits" && ParseBoolText(value, flag)) {
        FIgnoreMissHits = flag;
        return true;
    }
    return BaseGameClass::SetProperty(name, value);
}

std::optional<int> RoundTheBoard::TargetsLeft(const Playerclass& player) const
{
    const int steps = static_cast<int>(player.MyValueList().size());
    if (steps == 0)
        return std::nullopt;
    // The index is clamped to the copy's size: with 21 steps, index 25 leaves 0 and index -1
    // leaves 21.
    return steps - std::clamp(player.MyThrowList().CurrentValueIndex(), 0, steps);
}

void RoundtheBoards::InitGame()
{
    RoundTheBoard::InitGame();
    FGameTyp = "constpractice_roundsingle";
    FCaptionName = "Round the Board single fields";
    FMaxRound = 60;
    FMaxPoints = 21;
}

void RoundtheBoards::FillValueList()
{
    ClearTargets();
    AddEveryFieldSteps();
}

void RoundtheBoardD::InitGame()
{
    RoundTheBoard::InitGame();
    FGameTyp = "constpractice_rounddouble";
    FCaptionName = "Round the Board double fields";
    FMaxRound = 60;
    // MaxPoints 20 equals the 20 double steps, so finishing the list also reaches the points
    // limit.
    FMaxPoints = 20;
}

void RoundtheBoardD::FillValueList()
{
    ClearTargets();
    for (int n = 1; n <= 20; ++n)
        AddStep("D" + std::to_string(n));
}

void RoundtheBoardDB::InitGame()
{
    RoundTheBoard::InitGame();
    FGameTyp = "constpractice_rounddouble_bull";
    FCaptionName = "Round the Board mit Bullseye im Wechsel";
    FMaxRound = 160;
    // The 40 steps are D1 to D20, each followed by a bull step, so MaxPoints equals the list's
    // length.
    FMaxPoints = 40;
}

void RoundtheBoardDB::FillValueList()
{
    ClearTargets();
    for (int n = 1; n <= 20; ++n) {
        AddStep("D" + std::to_string(n));
        AddStep({"D25", "SS25"});
    }
}

} // namespace ochebox
