/*
 * Implements the turn cycle shared by the game types. Darts go into the current player's current
 * turn through AddPoint or AddAim, and after each change the subclass's SetGetThrowToCount judges
 * the turn. CheckinThrowBase stores a copy of the turn in the player's throw list, while
 * NextPlayer and UndoCheckin move the current index and the round. Every method that moves the
 * turn or changes the player list keeps the current index, the index of the player before it and
 * the round in step. Whenever darts or turns are taken back, double-in state is derived again from
 * what is stored, and GameOver writes a finished game in one recording that is rolled back if any
 * step throws.
 */
#include "rules/basegameclass.h"

#include "rules/fieldcode.h"
#include "rules/gamerecorder.h"
#include "rules/ruleserrors.h"
#include "support/daynumber.h"
#include "support/guid.h"

#include <algorithm>
#include <cctype>

namespace ochebox {

// Each game gets a fresh id here and again in StartNewGame, and the clock defaults to NowDayNumber
// so GameOver can date a game without SetClock.
BaseGameClass::BaseGameClass()
    : FGameID(NewGuid())
    , FClock(&NowDayNumber)
{
}

BaseGameClass::~BaseGameClass() = default;

Throwclass& BaseGameClass::NextThrow()
{
    // The base versions of the target-game operations only throw; only games with targets override
    // them.
    throw EAbstractError();
}

int BaseGameClass::GetcurrentThrowPoints()
{
    throw EAbstractError();
}

bool BaseGameClass::CheckinThrowBase()
{
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    // The turn is stamped with the score and target position it started from; UndoCheckin restores
    // both from this stored copy.
    list.CurrentThrow().SetPoints(list.Points());
    list.CurrentThrow().SetValueIndex(list.CurrentValueIndex());
    list.Add(list.CurrentThrow());
    return true;
}

void BaseGameClass::NextPlayer()
{
    // After the last player the index wraps to 0 and a new round begins: with three players, index
    // 2 in round 3 becomes index 0 in round 4.
    ++FCurrentPlayerIndex;
    if (FCurrentPlayerIndex >= FPlayerlist.Count()) {
        FCurrentPlayerIndex = 0;
        ++FRound;
    }
    // The before-index wraps the other way, so index 0 gives Count() - 1.
    FPlayerbeforecurrentPlayerIndex = FCurrentPlayerIndex == 0 ? FPlayerlist.Count() - 1 : FCurrentPlayerIndex - 1;
}

void BaseGameClass::UndoCheckin()
{
    if (FPlayerlist.Count() == 0)
        return;
    // The darts entered so far go, and with them a bust they may have made: the
    // empty turn counts again, so it cannot be checked in as a bust.
    CurrentPlayerObject().MyThrowList().CurrentThrow().ClearAll();
    CurrentPlayerObject().MyThrowList().CurrentThrow().SetTocount(true);
    if (FDoubleIn)
        RecomputeDoubleIn(CurrentPlayerObject());
    // Steps back one player; at index 0 in round 1 there is no earlier turn, so only the current
    // turn has been cleared and the index stays at 0.
    --FCurrentPlayerIndex;
    if (FCurrentPlayerIndex < 0 && FRound == 1) {
        FCurrentPlayerIndex = 0;
        return;
    }
    // Going back past the first player lands on the last player of the previous round.
    if (FCurrentPlayerIndex < 0) {
        FCurrentPlayerIndex = FPlayerlist.Count() - 1;
        --FRound;
    }
    FPlayerbeforecurrentPlayerIndex = FCurrentPlayerIndex == 0 ? FPlayerlist.Count() - 1 : FCurrentPlayerIndex - 1;
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    // The player now at the oche gets back the points and target position stored with his last
    // turn, and that turn is removed; a player with no stored turn keeps his values.
    if (list.Count() > 0) {
        const Throwclass& last = list.Get(list.Count() - 1);
        list.SetPoints(last.Points());
        list.SettmpPoints(list.Points());
        list.SetCurrentValueIndex(last.ValueIndex());
        list.RemoveLast();
        // Taking back the opening double must close the player again.
        if (FDoubleIn)
            RecomputeDoubleIn(CurrentPlayerObject());
    }
}

bool BaseGameClass::CanUndoCheckin() const
{
    for (int i = 0; i < FPlayerlist.Count(); ++i)
        if (FPlayerlist.Get(i).MyThrowList().Count() > 0)
            return true;
    return false;
}

void BaseGameClass::RecomputeDoubleIn(Playerclass& player)
{
    ThrowListClass& list = player.MyThrowList();
    bool opened = false;
    // Stops at the first stored turn with a scoring value; if there is none, the turn being
    // entered decides.
    for (int t = 0; t < list.Count() && !opened; ++t)
        opened = list.Get(t).GetThrowValue(true) > 0;
    opened = opened || list.CurrentThrow().GetThrowValue(true) > 0;
    list.SetDoubleincomplete(opened);
}

bool BaseGameClass::ClearDart()
{
    if (FPlayerlist.Count() == 0)
        return false;
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    // Open slot 1 means the first slot is still free, so the turn has no dart to take back.
    if (turn.OpenHitIndex() == 1)
        return false;
    turn.ClearLastEntry(true);
    if (FDoubleIn)
        RecomputeDoubleIn(CurrentPlayerObject());
    // The dart that broke the turn may be the one taken back.
    const bool counts = SetGetThrowToCount();
    // As in AddPoint, the turn's new verdict is copied to the Valid flag of all three slots.
    for (int i = 1; i <= 3; ++i)
        turn.Hit(i).SetValid(counts);
    return true;
}

bool BaseGameClass::RemovePlayer(int index)
{
    // The last remaining player cannot be removed, so this never empties the list.
    if (index < 0 || index >= FPlayerlist.Count() || FPlayerlist.Count() <= 1)
        return false;
    FPlayerlist.Delete(index);
    // Removing a player before the current one shifts the index down so the same player keeps the
    // turn. With players A, B, C and C at the oche (2), removing A gives index 1, still C.
    // Removing C at index 2 leaves 2 >= Count() 2, so the turn wraps to 0 and the round goes up.
    if (index < FCurrentPlayerIndex) {
        --FCurrentPlayerIndex;
    } else if (FCurrentPlayerIndex >= FPlayerlist.Count()) {
        // The last player of the round left while it was his turn.
        FCurrentPlayerIndex = 0;
        ++FRound;
    }
    FPlayerbeforecurrentPlayerIndex = FCurrentPlayerIndex == 0 ? FPlayerlist.Count() - 1 : FCurrentPlayerIndex - 1;
    return true;
}

bool BaseGameClass::ParseBoolText(const std::string& text, bool& value)
{
    // Capitalised "True" and "False" are accepted here as well.
    if (text == "1" || text == "true" || text == "True") {
        value = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "False") {
        value = false;
        return true;
    }
    return false;
}

bool BaseGameClass::SetProperty(const std::string& name, const std::string& value)
{
    bool flag = false;
    int number = 0;
    // Both parses are tried up front; "1" and "0" read as a Boolean and as a number, so "1" sets
    // either DoubleIn or StartValue, depending on the name.
    const bool isBool = ParseBoolText(value, flag);
    const bool isNumber = ParseInteger(value, number);
    if (name == "DoubleIn" && isBool)
        FDoubleIn = flag;
    else if (name == "DoubleOut" && isBool)
        FDoubleOut = flag;
    else if (name == "TripleOut" && isBool)
        FTripleOut = flag;
    else if (name == "CanUndoThrow" && isBool)
        FCanUndoThrow = flag;
    else if (name == "StartValue" && isNumber && number > 0)
        FStartValue = number;
    else if (name == "FixedDoubleInBaseValue" && isNumber && ((number >= 0 && number <= 20) || number == 25))
        FFixedDoubleInBaseValue = number;
    else if (name == "FixedDoubleOutBaseValue" && isNumber && ((number >= 0 && number <= 20) || number == 25))
        FFixedDoubleOutBaseValue = number;
    else
        return false;
    return true;
}

std::optional<bool> BaseGameClass::PropertyIs(const std::string& name, const std::string& value) const
{
    bool flag = false;
    int number = 0;
    const bool isBool = ParseBoolText(value, flag);
    const bool isNumber = ParseInteger(value, number);
    // Nothing is changed. A value such as "1" that names no Boolean option still reaches the
    // number check, whereas "true" for StartValue gives nullopt.
    if (isBool) {
        if (name == "DoubleIn")
            return FDoubleIn == flag;
        if (name == "DoubleOut")
            return FDoubleOut == flag;
        if (name == "TripleOut")
            return FTripleOut == flag;
        if (name == "CanUndoThrow")
            return FCanUndoThrow == flag;
    }
    if (isNumber) {
        if (name == "StartValue")
            return FStartValue == number;
        if (name == "FixedDoubleInBaseValue")
            return FFixedDoubleInBaseValue == number;
        if (name == "FixedDoubleOutBaseValue")
            return FFixedDoubleOutBaseValue == number;
    }
    return std::nullopt;
}

void BaseGameClass::StartNewGame()
{
    FRound = 1;
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        Playerclass& player = FPlayerlist.Get(i);
        ThrowListClass& list = player.MyThrowList();
        list.SetPoints(0);
        list.SettmpPoints(0);
        // Besides the points, the turn in progress, the checkout turn and the stored turns go, and
        // both double flags close; the session's game count goes up by one.
        list.CurrentThrow().ClearAll();
        // A turn busted in an abandoned game must not carry over.
        list.CurrentThrow().SetTocount(true);
        list.CheckOutThrow().ClearAll();
        list.Clear();
        list.SetDoubleincomplete(false);
        list.SetDoubleOutcomplete(false);
        player.SetNumberofGamesinSession(player.NumberofGamesinSession() + 1);
        player.SetThrowsatdoubleCurrentGame(0);
        player.SetHitsatdoubleCurrentGame(0);
    }
    FCurrentPlayerIndex = 0;
    // Player 0 starts, so the player before him is the last one.
    FPlayerbeforecurrentPlayerIndex = FPlayerlist.Count() - 1;
    FGameID = NewGuid();
}

void BaseGameClass::GameOver()
{
    // Nothing is recorded without a recorder or players, nor when the leader has no stored turn,
    // since NewGame takes the id of the leader's last turn.
    if (!FRecorder || FPlayerlist.Count() == 0)
        return;
    const Playerclass& leader = FPlayerlist.Get(LeadingPlayer());
    const ThrowListClass& leaderTurns = leader.MyThrowList();
    if (leaderTurns.Count() == 0)
        return;

    // All writes belong to one recording: it is committed after every player is written, and any
    // exception rolls it back and is rethrown to the caller.
    FRecorder->BeginRecording();
    try {
        FRecorder->NewGame(FGameID, FGameTyp, FClock(), leaderTurns.Get(leaderTurns.Count() - 1).ID());
        for (int i = 0; i < FPlayerlist.Count(); ++i) {
            const Playerclass& player = FPlayerlist.Get(i);
            // Computer players' turns, double rates and scores are not written.
            if (player.IsComputerPlayer())
                continue;
            const ThrowListClass& turns = player.MyThrowList();
            for (int t = 0; t < turns.Count(); ++t)
                FRecorder->AddThrow(turns.Get(t), FGameID, player.ID());
            FRecorder->UpdatePlayerDoublerate(FGameID, player.ID(), player.ThrowsatdoubleCurrentGame(),
                                              player.HitsatdoubleCurrentGame());
            FRecorder->UpdatePlayerScore(FGameTyp, player.ID(), turns.Points());
        }
        FRecorder->CommitRecording();
    } catch (...) {
        FRecorder->RollbackRecording();
        throw;
    }
}

int BaseGameClass::LeadingAveragePlayer() const
{
    int best = 0;
    double bestAverage = 0.0;
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const double average = FPlayerlist.Get(i).MyThrowList().Average();
        // The strict comparison makes the first of equal averages win, and starting at 0.0 means
        // that when no average is above 0 the result is index 0.
        if (average > bestAverage) {
            bestAverage = average;
            best = i;
        }
    }
    return best;
}

int BaseGameClass::HighestPointsPlayer(int above) const
{
    int leader = 0;
    int best = above;
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        const int points = FPlayerlist.Get(p).MyThrowList().Points();
        // With points 0, 5, 5 and above 0, player 1 wins the tie against player 2; if nobody
        // exceeds above, the result is 0.
        if (points > best) {
            best = points;
            leader = p;
        }
    }
    return leader;
}

bool BaseGameClass::IsExactHit(const std::string& aim, const std::string& hit)
{
    // The qualified name calls the free function of the same name, not this static member.
    return ochebox::IsExactHit(aim, hit);
}

bool BaseGameClass::OpensDoubleIn(const std::string& code) const
{
    if (!IsDoubleCode(code))
        return false;
    // Only a double opens; once a fixed base value above 0 is set, the double must also have that
    // base value.
    return FFixedDoubleInBaseValue <= 0 || BaseValueOf(code) == FFixedDoubleInBaseValue;
}

bool BaseGameClass::AddPoint(std::string code, int x, int y)
{
    if (code == "00")
        code = "0";
    if (FPlayerlist.Count() == 0)
        return false;
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    // The dart is refused when all three slots are active, when the turn is decided, or when open
    // index 0 shows no free slot.
    if (turn.AllHitsActive() || TurnDecided() || turn.OpenHitIndex() == 0)
        return false;
    Hitclass& dart = turn.Hit(turn.OpenHitIndex());
    dart.SetHitIndex(code);
    // Any uncounted field left in the slot is cleared first; KeepUncounted may set it again below.
    dart.SetUncountedIndex(std::string());
    dart.SetXHit(x);
    dart.SetYHit(y);
    // Until the player has opened, a dart that opens marks him opened and counts, while any other
    // dart is turned into a miss and its field is kept.
    if (FDoubleIn && !list.Doubleincomplete()) {
        if (OpensDoubleIn(code))
            list.SetDoubleincomplete(true);
        else
            KeepUncounted(dart);
    }
    // Judging after every dart lets the game type mark the turn as no longer counting at once.
    const bool counts = SetGetThrowToCount();
    for (int i = 1; i <= 3; ++i)
        turn.Hit(i).SetValid(counts);
    return true;
}

void BaseGameClass::KeepUncounted(Hitclass& dart)
{
    // A miss keeps no uncounted field, so only a real field is shown as uncounted.
    if (dart.HitIndex() != "0")
        dart.SetUncountedIndex(dart.HitIndex());
    dart.SetHitIndex("0");
}

bool BaseGameClass::AddAim(std::string code, int x, int y)
{
    if (code == "00")
        code = "0";
    if (FPlayerlist.Count() == 0)
        return false;
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    // Aims fill the first slot without an aim, whatever the hits are, so aims can run ahead of the
    // darts.
    for (int i = 1; i <= 3; ++i) {
        Hitclass& dart = turn.Hit(i);
        if (!dart.AimActive()) {
            dart.SetAimIndex(std::move(code));
            dart.SetXAim(x);
            dart.SetYAim(y);
            return true;
        }
    }
    return false;
}

bool BaseGameClass::CheckinAllowed() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    const Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    // A turn that no longer counts can be checked in before all three darts are entered.
    return isGameOver() || !turn.Tocount() || turn.AllHitsActive() || CanCheckin();
}

void BaseGameClass::CountDoubleAims()
{
    if (FPlayerlist.Count() == 0)
        return;
    Playerclass& player = CurrentPlayerObject();
    // The stored counters are read, the turn's figures added and the totals written back, so
    // calling this twice for one turn counts that turn twice.
    int throws = player.ThrowsatdoubleCurrentGame();
    int hits = player.HitsatdoubleCurrentGame();
    DoubleAimsOf(player.MyThrowList().CurrentThrow(), throws, hits);
    player.SetThrowsatdoubleCurrentGame(throws);
    player.SetHitsatdoubleCurrentGame(hits);
}

void BaseGameClass::DoubleAimsOf(const Throwclass& turn, int& throws, int& hits)
{
    for (int i = 1; i <= 3; ++i) {
        const Hitclass& dart = turn.Hit(i);
        if (!dart.AimDouble())
            continue;
        ++throws;
        // A hit counts only when the dart landed on a double and its code equals the aimed code
        // exactly.
        if (dart.HitDouble() && dart.HitIndex() == dart.AimIndex())
            ++hits;
    }
}

std::string BaseGameClass::HandicapRefusal(const Handicap& handicap) const
{
    // The empty handicap is always accepted, whatever the game takes.
    if (handicap.Empty())
        return {};
    switch (HandicapTaken()) {
    case HandicapKind::None:
        return "this game takes no handicap";
    case HandicapKind::StartScore:
        if (handicap.HasFreeMarks())
            return "this game takes a start score as its handicap, not free marks";
        // With StartValue 501, a start from 2 to 501 is accepted, while 1 or 502 is refused.
        if (handicap.start < 2 || handicap.start > FStartValue)
            return "a start score must be a whole number from 2 to " + std::to_string(FStartValue) + ", not "
                + std::to_string(handicap.start);
        return {};
    case HandicapKind::FreeMarks:
        if (handicap.start != 0)
            return "this game takes free marks as its handicap, not a start score";
        for (int marks : handicap.freeMarks)
            if (marks < 0 || marks > Handicap::kMostMarks)
                return "free marks are 0 to 3 on a number";
        return {};
    }
    return {};
}

std::string BaseGameClass::HandicapRefusalFor(int index, const Handicap& handicap) const
{
    if (index < 0 || index >= FPlayerlist.Count())
        return "there is no player " + std::to_string(index + 1);
    if (!handicap.Empty() && FPlayerlist.Get(index).IsComputerPlayer())
        return "the computer opponent replays a whole game of its own and takes no handicap";
    return HandicapRefusal(handicap);
}

std::string BaseGameClass::SetHandicap(int index, const Handicap& handicap)
{
    if (std::string why = HandicapRefusalFor(index, handicap); !why.empty())
        return why;
    // After the refusal checks, any stored turn or any dart in a turn being entered, by any
    // player, means the leg has begun.
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const ThrowListClass& list = FPlayerlist.Get(i).MyThrowList();
        if (list.Count() > 0 || list.CurrentThrow().DartsEntered() > 0)
            return "a handicap is given before the first dart of a leg";
    }
    Playerclass& player = FPlayerlist.Get(index);
    player.MyThrowList().SetPlayerHandicap(handicap);
    // The handicap is stored first, so the game type's ApplyHandicap can read it from the throw
    // list.
    ApplyHandicap(player);
    return {};
}

} // namespace ochebox
