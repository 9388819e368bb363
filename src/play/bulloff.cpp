/*
 * Runs a bull-off over a player list. Start announces the first player through Up. Every dart,
 * whether from Throw or from the computer's clock callback, goes through Count, which stores it on
 * the player at FCurrent and moves on. After the last player, Decide sorts the list and either
 * emits Decided or restarts the round through Again. FCurrent, the two bull counters and
 * FComputerAtThrow are the shared state. Cancel and FDecided block every later count, and the
 * clock is stopped on Again, Cancel and destruction, so a pending computer dart cannot land
 * afterwards.
 */
#include "play/bulloff.h"

#include "rules/computerplayerclass.h"
#include "rules/hitmap.h"
#include "rules/playerlistclass.h"

#include <algorithm>
#include <cmath>

namespace ochebox {

BullOff::BullOff(PlayerListClass& players, MatchClock& clock)
    : FPlayers(players)
    , FClock(clock)
{
}

BullOff::~BullOff()
{
    // Drops a pending computer dart whose callback captures this object.
    FClock.Stop();
}

// Euclidean distance from the centre, rounded by nearbyint in the default rounding mode; for
// example, (335, 321) gives sqrt(3² + 4²) = 5.
int BullOff::Distance(int x, int y)
{
    // Rounded to the nearest whole pixel, an exact half to the even neighbour.
    return static_cast<int>(std::nearbyint(std::sqrt(double(x - 332) * (x - 332) + double(y - 317) * (y - 317))));
}

void BullOff::Emit(const Event& event)
{
    if (FListener)
        FListener(event);
}

void BullOff::Start()
{
    if (FPlayers.Count() > 0 && !FDecided && !FCancelled)
        Up();
}

bool BullOff::Throw(const std::string& code, int x, int y)
{
    // A person cannot throw in place of a computer whose dart is already scheduled.
    if (FComputerAtThrow)
        return false;
    return Count(code, x, y, false);
}

void BullOff::Cancel()
{
    FCancelled = true;
    FComputerAtThrow = false;
    FClock.Stop();
}

bool BullOff::Count(const std::string& thrown, int x, int y, bool computer)
{
    if (FDecided || FCancelled || FCurrent >= FPlayers.Count())
        return false;
    const std::string code = thrown == "00" ? std::string("0") : thrown;
    // The counters add up over the whole round until Again resets them.
    if (code == "D25")
        ++FCountBull;
    else if (code == "SS25")
        ++FCountOuterBull;
    // The check comes before the dart is stored, so a second bull's eye is never written to the
    // player and the round restarts at once.
    if (FCountBull >= 2) {
        Again(); // a second bull's eye in the round: all throw again at once
        return true;
    }
    Playerclass& player = FPlayers.Get(FCurrent);
    player.BullHit().SetHitIndex(code);
    player.BullHit().SetXHit(x);
    player.BullHit().SetYHit(y);
    player.SetBulldistanceinPixel(Distance(x, y));
    Emit({ EventKind::DartThrown, FCurrent, code, x, y, computer });
    // The last player of the round has thrown, so Decide judges the round instead of moving on.
    if (FCurrent >= FPlayers.Count() - 1) {
        Decide();
        return true;
    }
    ++FCurrent;
    Up();
    return true;
}

void BullOff::Decide()
{
    // Closest first; equal distances keep their order.
    bool exchanged = true;
    // Bubble sort that swaps only when the distance is strictly smaller, so equal distances keep
    // their order; distances 7, 3, 7 become 3, 7, 7 with the two sevens in their old order.
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i + 1 < FPlayers.Count(); ++i) {
            if (FPlayers.Get(i + 1).BulldistanceinPixel() < FPlayers.Get(i).BulldistanceinPixel()) {
                FPlayers.Exchange(i, i + 1);
                exchanged = true;
            }
        }
    }
    // Two or more outer bulls with no bull's eye restart the round, as does a tie between the two
    // nearest after sorting, for example 4, 4, 9.
    const bool outerBullsOnly = FCountOuterBull >= 2 && FCountBull == 0;
    const bool tie
        = FPlayers.Count() > 1 && FPlayers.Get(0).BulldistanceinPixel() == FPlayers.Get(1).BulldistanceinPixel();
    if (outerBullsOnly || tie) {
        Again();
        return;
    }
    FDecided = true;
    Emit(Event { EventKind::Decided, 0, {}, 0, 0, false });
}

void BullOff::Again()
{
    FClock.Stop();
    FComputerAtThrow = false;
    // Everyone throws again from place 0, with the list in its sorted order from Decide when the
    // round got that far.
    FCurrent = 0;
    FCountBull = 0;
    FCountOuterBull = 0;
    Emit(Event { EventKind::Again, 0, {}, 0, 0, false });
    // A cancelled bull-off announces no one.
    if (!FCancelled)
        Up();
}

void BullOff::Up()
{
    auto* computer = dynamic_cast<ComputerPlayerClass*>(&FPlayers.Get(FCurrent));
    // Up sets this; ComputerThrows and Again clear it, and it is what Throw checks.
    FComputerAtThrow = computer != nullptr;
    Emit(Event { EventKind::PlayerUp, FCurrent, {}, 0, 0, false });
    if (computer && FComputerAtThrow)
        FClock.Start(std::max(0, computer->Timespan()) * 1000, [this] { ComputerThrows(); });
}

void BullOff::ComputerThrows()
{
    // The clock may fire after a cancel or a decision, so the state is checked again here.
    if (!FComputerAtThrow || FDecided || FCancelled || FCurrent >= FPlayers.Count())
        return;
    auto* computer = dynamic_cast<ComputerPlayerClass*>(&FPlayers.Get(FCurrent));
    // Cleared before Count, because Count may call Up for a following computer, which sets the
    // flag again; clearing it afterwards would wipe that.
    FComputerAtThrow = false;
    if (!computer)
        return;
    const TPoint point = computer->GetBullShot();
    // The computer's aim point becomes a code through the shared hit map.
    Count(HitMap::Shared().CalcHit(point.x, point.y), point.x, point.y, true);
}

} // namespace ochebox
