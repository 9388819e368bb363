/*
 * Runs the user-defined training on top of SegmentClass, and without FCloseAll every override
 * hands over to SegmentClass. With FCloseAll, each player's MyValueList is copied into a Ring of
 * aim codes, played through from the player's stored position and written back. CheckinThrow,
 * isGameOver and SuggestTargets all use the same PlayThrough, so they agree on what a turn closes.
 * Each CloseAll check-in pushes one FTargetsBefore entry, and UndoCheckin pops one after the base
 * undo.
 */
#include "rules/freepractice.h"

namespace ochebox {

int FreePractice::RoundsForSteps(int steps)
{
    // (steps + 0.5) / 3 = (2 steps + 1) / 6, rounded to the nearest whole number
    // with an exact half going to the even neighbour.
    const int numerator = 2 * steps + 1;
    // Worked numbers: 4 steps give numerator 9, rounds 1 and rest 3, and odd rounds go up to 2. 7
    // steps give 15, rounds 2 and rest 3, which stays 2 until the check below raises it to (7 + 2)
    // / 3 = 3.
    int rounds = numerator / 6;
    const int rest = numerator % 6;
    if (rest > 3 || (rest == 3 && rounds % 2 != 0))
        ++rounds;
    // That rounding gives 7 steps only 2 rounds; every step must get its dart.
    if (steps > 1 && 3 * rounds < steps)
        rounds = (steps + 2) / 3;
    return rounds;
}

void FreePractice::ComputeLimits()
{
    FMaxPoints = 3 * StepCount();
    FMaxRound = RoundsForSteps(StepCount());
}

void FreePractice::InitGame()
{
    SegmentClass::InitGame();
    ComputeLimits();
    FGameTyp = "constpractice_free1";
    FCaptionName = "Training";
}

void FreePractice::StartNewGame()
{
    // FillValueList runs before ComputeLimits. Old undo entries are dropped so UndoCheckin cannot
    // restore targets from an earlier game.
    SegmentClass::StartNewGame();
    FillValueList();
    ComputeLimits();
    FTargetsBefore.clear();
}

void FreePractice::UndoCheckin()
{
    SegmentClass::UndoCheckin();
    if (!FCloseAll || FTargetsBefore.empty())
        return;
    // The pair is copied out before pop_back destroys it. The player is found by address, and
    // their list is rebuilt from the saved aim codes as fresh Hitclass objects.
    const auto [thrower, ring] = FTargetsBefore.back();
    FTargetsBefore.pop_back();
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        if (&FPlayerlist.Get(i) != thrower)
            continue;
        auto& targets = FPlayerlist.Get(i).MyValueList();
        targets.clear();
        for (const std::string& target : ring) {
            auto dart = std::make_unique<Hitclass>();
            dart->SetAimIndex(target);
            targets.push_back(std::move(dart));
        }
    }
}

FreePractice::Ring FreePractice::RingOf(const Playerclass& player)
{
    Ring ring;
    ring.reserve(player.MyValueList().size());
    for (const auto& target : player.MyValueList())
        ring.push_back(target->AimIndex());
    return ring;
}

int FreePractice::StartPosition(const Playerclass& player, const Ring& ring)
{
    const int pos = player.MyThrowList().CurrentValueIndex();
    // A stored position outside the ring, whether negative or past its end, starts at 0.
    return pos < 0 || pos >= static_cast<int>(ring.size()) ? 0 : pos;
}

void FreePractice::PlayThrough(Ring& ring, int& pos, const Throwclass& turn) const
{
    for (int slot = 1; slot <= 3 && !ring.empty(); ++slot) {
        const Hitclass& dart = turn.Hit(slot);
        // Play stops at the first dart that is not entered or is marked "na", so later slots are
        // never read.
        if (!dart.HitActive() || dart.HitIndex() == "na")
            break;
        if (IsExactHit(ring[static_cast<std::size_t>(pos)], dart.HitIndex())) {
            ring.erase(ring.begin() + pos);
            // Worked number: ring D20, D16, D10 with pos 2 and a hit on D10 leaves D20, D16. Pos 2
            // is then past the end and wraps to 0.
            if (pos >= static_cast<int>(ring.size()))
                pos = 0;
        } else if (FIgnoreMissHits) {
            // Without IgnoreMissHits a miss leaves pos on the same target, so the next dart must
            // hit it.
            pos = (pos + 1) % static_cast<int>(ring.size());
        }
    }
}

// The ring arrives by value, so the caller's ring is untouched; once it is empty, the remaining
// slots are not checked.
bool FreePractice::ClosesInOne(Ring ring, int pos, const Throwclass& turn)
{
    for (int slot = 1; slot <= 3; ++slot) {
        if (ring.empty())
            return true;
        if (!IsExactHit(ring[static_cast<std::size_t>(pos)], turn.Hit(slot).HitIndex()))
            return false;
        ring.erase(ring.begin() + pos);
        if (pos >= static_cast<int>(ring.size()))
            pos = 0;
    }
    return true;
}

bool FreePractice::CheckinThrow()
{
    if (!FCloseAll)
        return SegmentClass::CheckinThrow();
    CheckinThrowBase();
    Playerclass& player = CurrentPlayerObject();
    ThrowListClass& list = player.MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    Ring ring = RingOf(player);
    // The snapshot is pushed before any change, even when the turn closes nothing, so every
    // check-in has its undo entry.
    FTargetsBefore.emplace_back(&player, ring);
    int pos = StartPosition(player, ring);
    // With CloseinOne, a turn that fails the test leaves the player's targets unchanged.
    if (!FcloseinOne || ClosesInOne(ring, pos, turn)) {
        PlayThrough(ring, pos, turn);
        auto& targets = player.MyValueList();
        targets.clear();
        for (const std::string& target : ring) {
            auto dart = std::make_unique<Hitclass>();
            dart->SetAimIndex(target);
            targets.push_back(std::move(dart));
        }
    }
    const bool finished = player.MyValueList().empty();
    if (!finished)
        list.SetCurrentValueIndex(pos >= static_cast<int>(ring.size()) ? 0 : pos);
    turn.ClearAll();
    turn.SetTocount(true);
    // A player who has emptied the list keeps the turn, so isGameOver finds the current player's
    // list empty.
    if (!finished)
        NextPlayer();
    return true;
}

bool FreePractice::isGameOver() const
{
    if (!FCloseAll)
        return SegmentClass::isGameOver();
    if (FPlayerlist.Count() == 0)
        return false;
    if (CurrentPlayerObject().MyValueList().empty())
        return true;
    // The end test plays each player's turn through by the rules of the check-in,
    // so it never declares the end while the check-in would leave targets open.
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const Playerclass& player = FPlayerlist.Get(i);
        // Three darts close at most three targets.
        if (player.MyValueList().size() > 3)
            continue;
        Ring ring = RingOf(player);
        int pos = StartPosition(player, ring);
        const Throwclass& turn = player.MyThrowList().CurrentThrow();
        if (FcloseinOne && !ClosesInOne(ring, pos, turn))
            continue;
        PlayThrough(ring, pos, turn);
        if (ring.empty())
            return true;
    }
    return false;
}

RoundTheBoard::Targets FreePractice::SuggestTargets() const
{
    if (!FCloseAll)
        return SegmentClass::SuggestTargets();
    Targets targets;
    if (FPlayerlist.Count() == 0)
        return targets;
    const Playerclass& player = CurrentPlayerObject();
    const Throwclass& turn = player.MyThrowList().CurrentThrow();
    Ring ring = RingOf(player);
    if (turn.AllHitsActive() || ring.empty())
        return targets;
    // The darts thrown so far are played through as the check-in will, so a target
    // closed in this turn is never suggested again.
    int pos = StartPosition(player, ring);
    PlayThrough(ring, pos, turn);
    if (ring.empty())
        return targets;
    // The remaining slots get the targets from pos onward around the ring. For example, ring D20,
    // D16 with pos 1 and slot 2 open gives D16 for slot 2 and D20 for slot 3.
    for (int slot = turn.OpenHitIndex(); slot <= 3; ++slot) {
        targets[static_cast<std::size_t>(slot - 1)] = ring[static_cast<std::size_t>(pos)];
        pos = (pos + 1) % static_cast<int>(ring.size());
    }
    return targets;
}

int FreePractice::LeadingPlayer() const
{
    int leader = 0;
    // Starting at StepCount, a player leads only with strictly fewer targets than that; when
    // nobody has fewer, player 0 is returned.
    int fewest = StepCount();
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const int left = static_cast<int>(FPlayerlist.Get(i).MyValueList().size());
        if (left < fewest) {
            fewest = left;
            leader = i;
        }
    }
    return leader;
}

std::string FreePractice::GetGameOverMessage() const
{
    return "Training zu Ende.";
}

bool FreePractice::SetProperty(const std::string& name, const std::string& value)
{
    bool flag = false;
    if (name == "CloseAll" && ParseBoolText(value, flag)) {
        FCloseAll = flag;
        return true;
    }
    if (name == "CloseinOne" && ParseBoolText(value, flag)) {
        FcloseinOne = flag;
        return true;
    }
    return SegmentClass::SetProperty(name, value);
}

std::optional<int> FreePractice::TargetsLeft(const Playerclass& player) const
{
    if (FCloseAll)
        return static_cast<int>(player.MyValueList().size());
    return SegmentClass::TargetsLeft(player);
}

} // namespace ochebox
