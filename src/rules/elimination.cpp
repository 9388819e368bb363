/*
 * Plays Elimination on top of BaseGameClass. Players count up from FStartValue to FTargetvalue,
 * SetGetThrowToCount marks whether the open turn counts, and CheckinThrow books it. Before each
 * booking, CheckinThrow pushes every player's score onto FScoresBefore and then sends back any
 * opponent whose score equals one of the thrower's running scores. UndoCheckin pops that snapshot
 * after the base undo, so check-ins and undos must stay paired one to one.
 */
#include "rules/elimination.h"

#include <algorithm>

namespace ochebox {

void Elimination::InitGame()
{
    FStartValue = 0;
    FTargetvalue = 301;
    FGameTyp = "constelimination";
    FCaptionName = "Elimination";
}

void Elimination::StartNewGame()
{
    BaseGameClass::StartNewGame();
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        ThrowListClass& list = FPlayerlist.Get(p).MyThrowList();
        list.SetPoints(FStartValue);
        list.SettmpPoints(FStartValue);
    }
    FScoresBefore.clear();
}

bool Elimination::SetGetThrowToCount()
{
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    const int sum = list.Points() + turn.GetThrowValue(true);
    bool counts = false;
    if (!FDoubleOut) {
        counts = sum <= FTargetvalue;
    } else if (sum <= FTargetvalue - 2) {
        counts = true;
    } else if (sum == FTargetvalue) {
        const Hitclass* last = nullptr;
        // Searches slots 3 down to 1 for the last active dart, which must be a double, or a treble
        // when FTripleOut is set. With no active dart, last stays null and the turn does not
        // count.
        for (int i = 3; i >= 1 && !last; --i) {
            if (turn.Hit(i).HitActive())
                last = &turn.Hit(i);
        }
        counts = last && (last->HitDouble() || (FTripleOut && last->HitTriple()));
    }
    turn.SetTocount(counts);
    return counts;
}

bool Elimination::isGameOver() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    return list.Points() + list.CurrentThrow().GetThrowValue(false) == FTargetvalue;
}

bool Elimination::CheckinThrow()
{
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    // Until the player has opened, active darts are walked in order. The first one OpensDoubleIn
    // accepts opens the player and ends the walk, and each earlier dart other than the miss "0"
    // goes to KeepUncounted. The counting flag is recomputed only when a dart changed.
    if (FDoubleIn && !list.Doubleincomplete()) {
        bool changed = false;
        for (int i = 1; i <= 3; ++i) {
            Hitclass& dart = turn.Hit(i);
            if (!dart.HitActive())
                continue;
            if (OpensDoubleIn(dart.HitIndex())) {
                list.SetDoubleincomplete(true);
                break;
            }
            if (dart.HitIndex() != "0") {
                KeepUncounted(dart);
                changed = true;
            }
        }
        if (changed)
            SetGetThrowToCount();
    }

    // The snapshot is taken before any score changes and is pushed even when nobody is sent back,
    // so UndoCheckin always finds the entry of the turn it undoes.
    std::vector<int> before;
    for (int p = 0; p < FPlayerlist.Count(); ++p)
        before.push_back(FPlayerlist.Get(p).MyThrowList().Points());
    FScoresBefore.push_back(std::move(before));

    CheckinThrowBase();
    // Every running score of the turn hits, whether or not the turn counts.
    int running[3] = {};
    // Worked number: from 100, with darts scoring 20, 5 and 60, the running scores are 120, 125
    // and 185, and an opponent standing on 125 goes back to the start value.
    int sum = list.Points();
    for (int i = 1; i <= 3; ++i) {
        sum += turn.Hit(i).GetHitvalue();
        running[i - 1] = sum;
    }
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        if (p == CurrentPlayer())
            continue;
        ThrowListClass& other = FPlayerlist.Get(p).MyThrowList();
        for (int score : running) {
            if (other.Points() == score) {
                other.SetPoints(FStartValue);
                other.SettmpPoints(FStartValue);
                break;
            }
        }
    }

    list.SetPoints(list.Points() + turn.GetThrowValue(false));
    list.SettmpPoints(list.Points());
    turn.ClearAll();
    turn.SetTocount(true);
    // When the game is over NextPlayer is skipped, so the current player stays the one who reached
    // the target.
    if (!isGameOver())
        NextPlayer();
    return true;
}

void Elimination::UndoCheckin()
{
    BaseGameClass::UndoCheckin();
    if (FScoresBefore.empty())
        return;
    const std::vector<int>& before = FScoresBefore.back();
    for (int p = 0; p < FPlayerlist.Count() && p < static_cast<int>(before.size()); ++p) {
        ThrowListClass& list = FPlayerlist.Get(p).MyThrowList();
        list.SetPoints(before[p]);
        list.SettmpPoints(before[p]);
    }
    FScoresBefore.pop_back();
}

int Elimination::LeadingPlayer() const
{
    return HighestPointsPlayer(FStartValue);
}

bool Elimination::ShowNextthrow() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const int left = FTargetvalue - (list.Points() + list.CurrentThrow().GetThrowValue(true));
    return FDoubleOut ? left >= 2 && left <= 170 : left >= 1 && left <= 180;
}

std::string Elimination::GetGameOverMessage() const
{
    if (FPlayerlist.Count() > 1) {
        return "Game over. The Winner is: " + FPlayerlist.Get(LeadingPlayer()).NickName() + " after "
            + std::to_string(FRound) + " rounds";
    }
    return "Game over after " + std::to_string(FRound) + " rounds";
}

std::vector<int> Elimination::Chances() const
{
    std::vector<int> chances;
    const PlayerListClass& players = FPlayerlist;
    const int currentIndex = CurrentPlayer();
    const ThrowListClass& current = players.Get(currentIndex).MyThrowList();
    // Worked number: with the running score at 100 and opponents on 140 and 90, only 140 lies
    // above, giving the single chance 40.
    const int running = current.Points() + current.CurrentThrow().GetThrowValue(true);
    for (int i = 0; i < players.Count(); ++i) {
        if (i == currentIndex)
            continue;
        const int other = players.Get(i).MyThrowList().Points();
        if (other > running)
            chances.push_back(other - running);
    }
    std::sort(chances.begin(), chances.end());
    return chances;
}

} // namespace ochebox
