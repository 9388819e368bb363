/*
 * Drives a match over a BaseGameClass. Each input first asks InputRefused, then changes the game
 * and tells listeners through Emit. CheckinTurn scores a turn and then either calls EndLeg, which
 * counts legs and sets and stores the leg, or hands over to the next turn; a computer's turn runs
 * as dart and check-in steps on the MatchClock. FPhase and FBusy gate every input. FDartDoubles
 * holds each dart's double attempt and FDoubleLog holds each turn's, so ClearDart and Undo can
 * subtract them again.
 */
#include "play/matchcontroller.h"

#include "rules/basegameclass.h"
#include "rules/bobs27.h"
#include "rules/checkouttable.h"
#include "rules/computerplayerclass.h"
#include "rules/countdowngame.h"
#include "rules/elimination.h"
#include "rules/gamerecording.h"
#include "rules/highscore.h"
#include "rules/hitmap.h"
#include "rules/retryingrecorder.h"
#include "rules/ruleserrors.h"
#include "rules/splitscore.h"
#include "rules/tamrinpractice.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ochebox {

class MatchController::BusyScope {
public:
    // Sets the flag and later restores its earlier value rather than false, so an inner scope
    // inside an outer one leaves the flag set, also on early return or exception.
    explicit BusyScope(bool& flag)
        : FFlag(flag)
        , FBefore(flag)
    {
        FFlag = true;
    }
    ~BusyScope() { FFlag = FBefore; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& FFlag;
    bool FBefore;
};

namespace {

bool IsDoubleCode(const std::string& code)
{
    // True for a D in either case anywhere in the code, not only at its front.
    return std::any_of(code.begin(), code.end(), [](char c) { return std::toupper(static_cast<unsigned char>(c)) == 'D'; });
}

std::string Upper(std::string text)
{
    // Lets double codes be compared without regard to case.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

MatchController::MatchController(
    BaseGameClass& game, MatchRules rules, MatchClock& clock, std::filesystem::path dataFolder)
    : FGame(game)
    , FRules(rules)
    , FClock(clock)
    , FDataFolder(std::move(dataFolder))
{
    if (FGame.Recorder()) {
        // The guard wraps the game's own recorder and sends its failures to RecordingFailed; it is
        // owned here and lives as long as the controller.
        FRecordGuard = std::make_unique<RetryingRecorder>(FGame.Recorder(),
            [this](const GameRecording& recording, const std::exception& error) {
                return RecordingFailed(recording, error);
            });
        FGame.SetRecorder(FRecordGuard.get());
    }
    // The places in the match's starting order, when the caller left them
    // unset: after a won set the starter of the next one is found by them.
    PlayerListClass& players = FGame.PlayerList();
    // Places count as unset when every player shares place 0's StartIndex; in match play, three
    // players at 0, 0, 0 become 0, 1, 2, while any differing value leaves all as given.
    bool unset = FRules.matchPlay && players.Count() > 1;
    for (int i = 1; unset && i < players.Count(); ++i)
        unset = players.Get(i).StartIndex() == players.Get(0).StartIndex();
    for (int i = 0; unset && i < players.Count(); ++i)
        players.Get(i).SetStartIndex(i);
}

MatchController::~MatchController()
{
    FClock.Stop();
    // The inner recorder goes back only if the game still holds the guard, so the game never keeps
    // a pointer to the destroyed guard, and a recorder set in between stays.
    if (FRecordGuard && FGame.Recorder() == FRecordGuard.get())
        FGame.SetRecorder(FRecordGuard->Inner());
}

int MatchController::Observe(Listener listener)
{
    // Each call takes the next counter value, so ids are distinct and Forget removes exactly one
    // listener.
    const int id = FNextListener++;
    FListeners.emplace_back(id, std::move(listener));
    return id;
}

void MatchController::Forget(int id)
{
    std::erase_if(FListeners, [id](const auto& entry) { return entry.first == id; });
}

void MatchController::Emit(const MatchEvent& event)
{
    // A listener may forget itself or another one while it is told.
    const auto listeners = FListeners;
    // A listener added during this loop is not in the copy and misses the current event, and one
    // forgotten meanwhile is skipped by looking it up in the live list.
    for (const auto& [id, listener] : listeners)
        if (std::any_of(FListeners.begin(), FListeners.end(), [id = id](const auto& e) { return e.first == id; }))
            listener(event);
}

MatchEvent MatchController::EventOf(MatchEventKind kind) const
{
    MatchEvent event;
    event.kind = kind;
    event.player = CurrentIndex();
    // Legs and sets are reported counting from 1, from the numbers already played.
    event.leg = FLegsPlayed + 1;
    event.set = FSetsPlayed + 1;
    return event;
}

int MatchController::CurrentIndex() const
{
    // -1 stands for no player when the list is empty.
    return FGame.PlayerList().Count() > 0 ? FGame.CurrentPlayer() : -1;
}

bool MatchController::CurrentIsComputer() const
{
    return FGame.PlayerList().Count() > 0 && FGame.CurrentPlayerObject().IsComputerPlayer();
}

std::string MatchController::Blocked() const
{
    std::string why;
    InputRefused(why);
    return why;
}

bool MatchController::InputRefused(std::string& why) const
{
    // The first matching reason wins, so an empty list is reported before any phase, and a running
    // computer turn before FBusy.
    if (FGame.PlayerList().Count() == 0)
        why = "no game is being played";
    else if (FPhase == Phase::AwaitingGoOn)
        why = "the game is over";
    else if (FPhase == Phase::Closed)
        why = "the game is over";
    else if (FComputerAtThrow)
        why = "the computer player is throwing";
    else if (FBusy)
        why = "the turn is being checked in";
    else
        return false;
    return true;
}

bool MatchController::CheckinReady() const
{
    // Excludes a computer player, whose check-in comes from its own clock step.
    return FPhase == Phase::Playing && !FBusy && FGame.PlayerList().Count() > 0 && FGame.CheckinAllowed()
        && !CurrentIsComputer();
}

std::string MatchController::GameOverMessage() const
{
    // Empty while playing; the last leg's message while waiting or closed.
    return FPhase == Phase::Playing ? std::string() : FLegMessage;
}

// --- input ---

MatchController::Outcome MatchController::SetHandicaps(const Handicaps& handicaps)
{
    if (std::string why; InputRefused(why))
        return Outcome::Refused(why);
    const PlayerListClass& players = FGame.PlayerList();
    // Any dart of the match refuses a handicap: a leg or set played, a turn stored, or a dart in
    // the current turn.
    const bool begun = FLegsPlayed > 0 || FSetsPlayed > 0 || TotalTurns() > 0
        || FGame.CurrentPlayerObject().MyThrowList().CurrentThrow().DartsEntered() > 0;
    if (begun)
        return Outcome::Refused("a handicap is given before the first dart of the match");
    // Places beyond the players are accepted only with an empty handicap; with two players, a
    // third entry that is empty passes.
    for (int place = players.Count(); place < static_cast<int>(handicaps.players.size()); ++place)
        if (!handicaps.At(place).Empty())
            return Outcome::Refused("there is no player " + std::to_string(place + 1) + " for a handicap");
    // Every handicap is checked before any is given, so a refusal changes nothing.
    for (int place = 0; place < players.Count(); ++place)
        if (const std::string why = FGame.HandicapRefusalFor(place, handicaps.At(place)); !why.empty())
            return Outcome::Refused(players.Get(place).NickName() + ": " + why);
    // Applies the handicaps in a second pass, only after every place passed HandicapRefusalFor.
    for (int place = 0; place < players.Count(); ++place)
        if (const std::string why = FGame.SetHandicap(place, handicaps.At(place)); !why.empty())
            return Outcome::Refused(players.Get(place).NickName() + ": " + why);
    return {};
}

void MatchController::Start()
{
    // A person at the start waits for input; only a computer is set going, and not twice.
    if (FPhase == Phase::Playing && CurrentIsComputer() && !FComputerAtThrow)
        ContinueComputer();
}

MatchController::Outcome MatchController::EnterDart(const std::string& code, int x, int y)
{
    if (std::string why; InputRefused(why))
        return Outcome::Refused(why);
    const Outcome added = AddDart(code, x, y, false);
    if (added)
        MaybeQuickCheckin();
    return added;
}

MatchController::Outcome MatchController::AddDart(const std::string& code, int x, int y, bool computer)
{
    Playerclass& player = FGame.CurrentPlayerObject();
    const Throwclass& turn = player.MyThrowList().CurrentThrow();
    // Slot 0 means the turn has no open dart left.
    const int slot = turn.OpenHitIndex();
    if (slot == 0)
        return Outcome::Refused("the turn is complete: check it in first");
    // Taken before the dart is added, because adding it changes the score the attempt is derived
    // from.
    const std::string attempt = DoubleAttempt();
    const std::string aimBefore = turn.Hit(slot).AimIndex();
    // The target aim is set before AddPoint sees the dart; when the game refuses the dart, the
    // slot's earlier aim goes back.
    TakeTargetAim(slot);
    if (!FGame.AddPoint(code, x, y)) {
        const_cast<Throwclass&>(turn).Hit(slot).SetAimIndex(aimBefore);
        return Outcome::Refused(FGame.isGameOver() ? "the game is won: check the turn in"
                                                   : "the turn is complete: check it in first");
    }
    // A refused dart counts nothing, not even the double attempt.
    DoubleDelta delta;
    if (!attempt.empty()) {
        delta.throws = 1;
        // With attempt "D16", code "d16" counts one throw and one hit, while "S16" counts one
        // throw and no hit.
        delta.hits = Upper(attempt) == Upper(code == "00" ? std::string("0") : code) ? 1 : 0;
        AddDelta(player, delta, +1);
    }
    // Stored even when empty, so clearing this slot later subtracts exactly what was added here.
    FDartDoubles[static_cast<std::size_t>(slot - 1)] = delta;
    FChosenDouble.reset();
    MatchEvent event = EventOf(MatchEventKind::DartEntered);
    event.slot = slot;
    // The event carries the code as the game stored it, not the raw input.
    event.code = turn.Hit(slot).HitIndex();
    event.uncounted = turn.Hit(slot).UncountedIndex();
    event.x = x;
    event.y = y;
    event.computer = computer;
    Emit(event);
    return {};
}

MatchController::Outcome MatchController::EnterAim(const std::string& code, int x, int y)
{
    // Without aim entry a player names no aim per dart, only the double he
    // goes for: every input's aim means that, as the right button does.
    if (!FRules.keepAim)
        return ChooseDouble(code);
    if (std::string why; InputRefused(why))
        return Outcome::Refused(why);
    const Throwclass& turn = FGame.CurrentPlayerObject().MyThrowList().CurrentThrow();
    int slot = 0;
    // The first slot from 1 to 3 without an aim takes this one.
    for (int i = 1; i <= 3 && slot == 0; ++i)
        if (!turn.Hit(i).AimActive())
            slot = i;
    if (slot == 0 || !FGame.AddAim(code, x, y))
        return Outcome::Refused("every dart of this turn has its aim already");
    MatchEvent event = EventOf(MatchEventKind::AimEntered);
    event.slot = slot;
    event.code = turn.Hit(slot).AimIndex();
    event.x = x;
    event.y = y;
    Emit(event);
    // An aim may be the last one a finished turn waited for, so it can trigger a quick check-in.
    MaybeQuickCheckin();
    return {};
}

MatchController::Outcome MatchController::ChooseDouble(const std::string& code)
{
    if (std::string why; InputRefused(why))
        return Outcome::Refused(why);
    // A non-double is kept as an empty choice, which DoubleAttemptOf returns as-is, so such a
    // choice means no double attempt for the darts that follow.
    FChosenDouble = IsDoubleCode(code) ? code : std::string();
    MatchEvent event = EventOf(MatchEventKind::DoubleChosen);
    event.code = *FChosenDouble;
    Emit(event);
    return {};
}

std::string MatchController::ClearDartRefusal() const
{
    if (std::string why; InputRefused(why))
        return why;
    // Slot 1 is the first to be filled, so an empty slot 1 means the turn has no dart.
    if (!FGame.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitActive())
        return "no dart to take back in this turn";
    return {};
}

MatchController::Outcome MatchController::ClearDart()
{
    if (const std::string why = ClearDartRefusal(); !why.empty())
        return Outcome::Refused(why);
    Playerclass& player = FGame.CurrentPlayerObject();
    const Throwclass& turn = player.MyThrowList().CurrentThrow();
    int slot = 0;
    // The last filled slot, searched from 3 down, is the one taken back.
    for (int i = 3; i >= 1 && slot == 0; --i)
        if (turn.Hit(i).HitActive())
            slot = i;
    if (slot == 0 || !FGame.ClearDart())
        return Outcome::Refused("no dart to take back in this turn");
    // The dart taken back takes its double attempt with it.
    AddDelta(player, FDartDoubles[static_cast<std::size_t>(slot - 1)], -1);
    FDartDoubles[static_cast<std::size_t>(slot - 1)] = {};
    FChosenDouble.reset();
    MatchEvent event = EventOf(MatchEventKind::DartCleared);
    event.slot = slot;
    Emit(event);
    return {};
}

MatchController::Outcome MatchController::ClearAim(int slot)
{
    if (std::string why; InputRefused(why))
        return Outcome::Refused(why);
    // Slot 0 takes back the last aim entered and also the chosen double; slots 1 to 3 take back
    // that dart's aim only.
    if (slot < 0 || slot > 3)
        return Outcome::Refused("a dart's slot is 1, 2 or 3");
    Throwclass& turn = FGame.CurrentPlayerObject().MyThrowList().CurrentThrow();
    if (slot == 0) {
        turn.ClearLastAimEntry();
        FChosenDouble.reset();
    } else {
        turn.ClearAimEntry(slot);
    }
    MatchEvent event = EventOf(MatchEventKind::AimCleared);
    event.slot = slot;
    Emit(event);
    return {};
}

std::string MatchController::CheckinRefusal() const
{
    if (std::string why; InputRefused(why))
        return why;
    if (!FGame.CheckinAllowed())
        return "the turn cannot be checked in yet: three darts, a bust or the finish are needed";
    return {};
}

MatchController::Outcome MatchController::Checkin()
{
    if (const std::string why = CheckinRefusal(); !why.empty())
        return Outcome::Refused(why);
    CheckinTurn();
    return {};
}

void MatchController::MaybeQuickCheckin()
{
    if (!FRules.quickCheckin || !CheckinReady())
        return;
    // With aim entry, every thrown dart needs its aim before the turn checks in by itself.
    if (FRules.keepAim) {
        const Throwclass& turn = FGame.CurrentPlayerObject().MyThrowList().CurrentThrow();
        for (int i = 1; i <= 3; ++i)
            if (turn.Hit(i).HitActive() && !turn.Hit(i).AimActive())
                return; // the turn waits for its aims
    }
    CheckinTurn();
}

void MatchController::CheckinTurn()
{
    Playerclass& player = FGame.CurrentPlayerObject();
    const Throwclass& turn = player.MyThrowList().CurrentThrow();
    bool over = false;
    {
        // Inputs are refused while listeners react to the score and while the game checks the turn
        // in.
        BusyScope busy(FBusy);
        // Read before CheckinThrow and again after it, so a win seen either way ends the leg.
        over = FGame.isGameOver();
        MatchEvent scored = EventOf(MatchEventKind::TurnScored);
        scored.value = turn.GetThrowValue(false);
        scored.bust = TurnIsBust();
        const int points = player.MyThrowList().Points();
        // With 100 points and a turn of 60, rest is 40; in Elimination the same numbers give 301 -
        // 100 - 60 = 141.
        scored.rest = dynamic_cast<const Elimination*>(&FGame) ? 301 - points - scored.value : points - scored.value;
        // Highscore gets no sound here; otherwise a turn of 60 plays "60.mp3", and a winning turn
        // plays "Gewonnen.mp3".
        if (!dynamic_cast<const Highscore*>(&FGame))
            scored.sound = over ? "Gewonnen.mp3" : std::to_string(scored.value) + ".mp3";
        Emit(scored);
        if (FPhase == Phase::Closed)
            return; // the match was ended while the score showed

        // This turn's double statistics, kept so that an undo can take them back.
        DoubleDelta delta;
        for (const DoubleDelta& dart : FDartDoubles) {
            delta.throws += dart.throws;
            delta.hits += dart.hits;
        }
        // The change across CountDoubleAims adds the game's own aim count to the darts' attempts,
        // so one log entry lets UndoOnce take back both.
        const int throwsBefore = player.ThrowsatdoubleCurrentGame();
        const int hitsBefore = player.HitsatdoubleCurrentGame();
        FGame.CountDoubleAims();
        delta.throws += player.ThrowsatdoubleCurrentGame() - throwsBefore;
        delta.hits += player.HitsatdoubleCurrentGame() - hitsBefore;
        // The player is kept by address; RemovePlayer purges the leaving player's entries.
        FDoubleLog.push_back({ &player, delta });
        FDartDoubles = {};
        FChosenDouble.reset();

        FGame.CheckinThrow();
        over = over || FGame.isGameOver();
    }
    if (over)
        EndLeg();
    else
        Emit(EventOf(MatchEventKind::TurnCheckedIn));
    // FBusy is restored by now, so a computer's next turn starts with input gates as before.
    if (FPhase == Phase::Playing && CurrentIsComputer())
        ContinueComputer();
    else
        EndComputerTurn();
}

void MatchController::EndLeg()
{
    PlayerListClass& players = FGame.PlayerList();
    // The game's leading player is taken as the leg's winner.
    const int winnerIndex = FGame.LeadingPlayer();
    Playerclass& winner = players.Get(winnerIndex);
    winner.SetLegswon(winner.Legswon() + 1);
    winner.MyThrowList().SetDoubleOutcomplete(true);
    ++FLegsPlayed;
    MatchEvent won = EventOf(MatchEventKind::LegWon);
    won.player = winnerIndex;
    won.leg = FLegsPlayed;
    bool setWon = false;
    bool matchWon = false;
    if (FRules.matchPlay) {
        int others = 0;
        for (int i = 0; i < players.Count(); ++i)
            if (i != winnerIndex)
                others = std::max(others, players.Get(i).Legswon());
        // For example, with legs = 3 and two clear legs required, 3:2 wins nothing yet, while 4:2
        // wins the set.
        if (winner.Legswon() >= FRules.legs && (!FRules.twoClearLegs || winner.Legswon() - others >= 2)) {
            setWon = true;
            FLegsPlayed = 0;
            ++FSetsPlayed;
            winner.SetSetswon(winner.Setswon() + 1);
            matchWon = winner.Setswon() >= FRules.sets;
            // The next set starts at 0:0; after the last set the legs stay, so
            // the views show how the match ended.
            if (!matchWon)
                for (int i = 0; i < players.Count(); ++i)
                    players.Get(i).SetLegswon(0);
        }
        won.kind = matchWon ? MatchEventKind::MatchWon : setWon ? MatchEventKind::SetWon : MatchEventKind::LegWon;
        won.sound = matchWon ? "match.mp3" : setWon ? "set.mp3" : "leg.mp3";
        // Reported as the number of sets played, counted after this set.
        won.set = FSetsPlayed;
        won.milliseconds = 3000;
    }
    FLegMessage = FGame.GetGameOverMessage();
    FPhase = Phase::AwaitingGoOn;
    // The leg is stored before anyone is asked anything: whatever the answer,
    // and whatever happens to the program while the question stands.
    {
        BusyScope busy(FBusy);
        FGame.GameOver();
    }
    Emit(won);
    if (FPhase != Phase::AwaitingGoOn)
        return; // ended while the result showed
    // In match play a leg or set that does not end the match goes straight on to the next leg,
    // without asking.
    if (FRules.matchPlay && !matchWon) {
        StartNextLeg(setWon);
        return;
    }
    MatchEvent asked = EventOf(MatchEventKind::GoOnAsked);
    asked.player = winnerIndex;
    // current tells the listener whether the match, not only a leg, has ended.
    asked.current = matchWon;
    Emit(asked);
}

MatchController::Outcome MatchController::GoOn(bool goOn)
{
    if (FPhase != Phase::AwaitingGoOn)
        return Outcome::Refused("no game waits for an answer");
    if (!goOn) {
        // Declining closes the match, and every input is refused from then on.
        FPhase = Phase::Closed;
        Emit(EventOf(MatchEventKind::MatchClosed));
        return {};
    }
    bool setWon = false;
    // setWon stays false, so the next leg's starter always comes from the list's swap.
    if (FRules.matchPlay) {
        // Another match: sets and legs start again.
        FSetsPlayed = 0;
        FLegsPlayed = 0;
        for (int i = 0; i < FGame.PlayerList().Count(); ++i) {
            FGame.PlayerList().Get(i).SetLegswon(0);
            FGame.PlayerList().Get(i).SetSetswon(0);
        }
    }
    StartNextLeg(setWon);
    if (FPhase == Phase::Playing && CurrentIsComputer() && !FComputerAtThrow)
        ContinueComputer();
    return {};
}

void MatchController::StartNextLeg(bool setWon)
{
    PlayerListClass& players = FGame.PlayerList();
    // Taken before StartNewGame resets the game.
    const int leader = FGame.LeadingPlayer();
    players.Refreshcomputerplay();
    // After a won set the starter of the next set is the player whose place in
    // the match's starting order is the number of sets played modulo 2.
    const bool starterInPlace = FRules.matchPlay && setWon
        && static_cast<int>(std::lround(players.Get(0).StartIndex())) == FSetsPlayed % 2;
    if (!starterInPlace)
        players.swap(FRules.sortByAverage, leader);
    FGame.StartNewGame();
    // Per-leg state goes, so an undo cannot reach back into the previous leg.
    FDartDoubles = {};
    FDoubleLog.clear();
    FChosenDouble.reset();
    FLegMessage.clear();
    FPhase = Phase::Playing;
    Emit(EventOf(MatchEventKind::LegStarted));
}

std::string MatchController::UndoRefusal() const
{
    if (std::string why; InputRefused(why))
        return why;
    // A dart of the turn in progress can always be taken back.
    if (FGame.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitActive())
        return {};
    if (!FGame.CanUndoThrow())
        return "this game does not allow taking back a turn";
    if (!FGame.CanUndoCheckin())
        return "nothing to take back yet";
    return {};
}

MatchController::Outcome MatchController::Undo()
{
    if (const std::string why = UndoRefusal(); !why.empty())
        return Outcome::Refused(why);
    // One step per call, as Ctrl+Z is used: the last dart of the turn in
    // progress while it has one, the last checked-in turn only once it is empty.
    if (FGame.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitActive())
        return ClearDart();
    {
        BusyScope busy(FBusy);
        // Undo hands the turn back to the person: the computer's turn that would
        // now be thrown again goes as well, so the player re-enters his own turn.
        if (UndoOnce() && CurrentIsComputer() && FGame.CanUndoCheckin())
            UndoOnce();
        FChosenDouble.reset();
    }
    Emit(EventOf(MatchEventKind::TurnUndone));
    if (FPhase == Phase::Playing && CurrentIsComputer())
        ContinueComputer();
    return {};
}

bool MatchController::UndoOnce()
{
    // The current turn's dart attempts are taken back first, since UndoCheckin leaves that turn
    // behind.
    Playerclass& current = FGame.CurrentPlayerObject();
    for (const DoubleDelta& dart : FDartDoubles)
        AddDelta(current, dart, -1);
    FDartDoubles = {};
    const int before = TotalTurns();
    FGame.UndoCheckin();
    // When no turn came off, the log stays untouched, so it keeps pairing with the stored turns.
    if (TotalTurns() >= before || FDoubleLog.empty())
        return false;
    const LoggedTurn logged = FDoubleLog.back();
    FDoubleLog.pop_back();
    // Found by address; when that player has left, nothing is subtracted.
    for (int i = 0; i < FGame.PlayerList().Count(); ++i)
        if (&FGame.PlayerList().Get(i) == logged.player)
            AddDelta(FGame.PlayerList().Get(i), logged.delta, -1);
    return true;
}

MatchController::Outcome MatchController::Abort(bool record)
{
    if (FPhase == Phase::Closed)
        return Outcome::Refused("the game is over");
    // Only a leg in progress is stored here; in AwaitingGoOn EndLeg has stored it already.
    const bool unfinished = FPhase == Phase::Playing;
    FClock.Stop();
    FComputerStep = ComputerStep::None;
    FComputerAtThrow = false;
    FPhase = Phase::Closed;
    // The unfinished game counts for the statistics; a finished leg is stored already.
    if (record && unfinished && FGame.PlayerList().Count() > 0)
        FGame.GameOver();
    else if (unfinished && FGame.PlayerList().Count() > 0)
        FGame.StoreFinishedParts();
    Emit(EventOf(MatchEventKind::MatchClosed));
    return {};
}

std::string MatchController::RemovePlayerRefusal(int index) const
{
    if (std::string why; InputRefused(why))
        return why;
    if (index < 0 || index >= FGame.PlayerList().Count())
        return "there is no player at that place";
    if (FGame.PlayerList().Count() <= 1)
        return "the last player cannot leave the game";
    return {};
}

MatchController::Outcome MatchController::RemovePlayer(int index)
{
    if (const std::string why = RemovePlayerRefusal(index); !why.empty())
        return Outcome::Refused(why);
    const bool wasCurrent = index == FGame.CurrentPlayer();
    const Playerclass* leaving = &FGame.PlayerList().Get(index);
    // Purged before the game removes the player, while the address still identifies the player.
    std::erase_if(FDoubleLog, [leaving](const LoggedTurn& turn) { return turn.player == leaving; });
    if (wasCurrent)
        FDartDoubles = {};
    if (!FGame.RemovePlayer(index))
        return Outcome::Refused("the player cannot leave the game");
    FChosenDouble.reset();
    MatchEvent event = EventOf(MatchEventKind::PlayerRemoved);
    event.slot = index;
    event.current = wasCurrent;
    Emit(event);
    if (FPhase == Phase::Playing && CurrentIsComputer() && !FComputerAtThrow)
        ContinueComputer();
    return {};
}

// --- the computer's turn ---

void MatchController::ContinueComputer()
{
    // A dart step waits for GetThrow's delay, then ComputerStepDue adds the dart and calls this
    // again. This goes on until the turn is finished or check-in is allowed, when a check-in step
    // is scheduled instead.
    if (FPhase != Phase::Playing || !CurrentIsComputer()) {
        EndComputerTurn();
        return;
    }
    auto* computer = dynamic_cast<ComputerPlayerClass*>(&FGame.CurrentPlayerObject());
    if (!computer) {
        EndComputerTurn();
        return;
    }
    FComputerAtThrow = true;
    const Throwclass& turn = computer->MyThrowList().CurrentThrow();
    // Timespan 2 waits 2000 ms; a negative value waits 0.
    const int pause = std::max(0, computer->Timespan()) * 1000;
    if (FGame.CheckinAllowed() || turn.OpenHitIndex() == 0) {
        FComputerStep = ComputerStep::Checkin;
        FClock.Start(pause, [this] { ComputerStepDue(); });
        return;
    }
    // Only the first dart of the turn announces it.
    if (turn.OpenHitIndex() == 1)
        Emit(EventOf(MatchEventKind::ComputerTurnStarted));
    int wait = 0;
    const TPoint point = computer->GetThrow(turn.OpenHitIndex(), wait);
    FComputerX = point.x;
    FComputerY = point.y;
    FComputerStep = ComputerStep::Dart;
    FClock.Start(std::max(0, wait) * 1000, [this] { ComputerStepDue(); });
}

void MatchController::ComputerStepDue()
{
    // Cleared before acting, because AddDart and CheckinTurn may schedule the next step
    // themselves.
    const ComputerStep step = FComputerStep;
    FComputerStep = ComputerStep::None;
    if (FPhase != Phase::Playing || !CurrentIsComputer()) {
        EndComputerTurn();
        return;
    }
    if (step == ComputerStep::Dart) {
        // A dart without a landing point (0, 0) is a miss.
        const std::string code = HitMap::Shared().CalcHit(FComputerX, FComputerY);
        AddDart(code, FComputerX, FComputerY, true);
        ContinueComputer();
    } else if (step == ComputerStep::Checkin) {
        CheckinTurn();
    }
}

void MatchController::EndComputerTurn()
{
    FClock.Stop();
    FComputerStep = ComputerStep::None;
    // ComputerTurnEnded is emitted once, only while a computer turn was running.
    if (!FComputerAtThrow)
        return;
    FComputerAtThrow = false;
    Emit(EventOf(MatchEventKind::ComputerTurnEnded));
}

// --- figures ---

std::string MatchController::DoubleAttemptOf(int index) const
{
    if (index < 0 || index >= FGame.PlayerList().Count())
        return {};
    // An explicit choice, even the empty one, overrides everything derived below.
    if (index == CurrentIndex() && FChosenDouble)
        return *FChosenDouble;
    const Playerclass& player = FGame.PlayerList().Get(index);
    switch (FRules.family) {
    case GameFamily::Cricket:
        return {};
    case GameFamily::RoundTheBoard:
        // Bob's 27: every dart goes for the round's double.
        if (index == CurrentIndex() && !FRules.keepAim && dynamic_cast<const Bobs27*>(&FGame)
            && FGame.ShowNextthrow())
            return Targets()[2];
        return {};
    case GameFamily::Countdown:
        break;
    }
    if (FGame.FixedDoubleInBaseValue() > 0) {
        // Las Vegas: the player's fixed double to open with, then the one to finish on.
        if (!player.MyThrowList().Doubleincomplete())
            return "D" + std::to_string(FGame.FixedDoubleInBaseValue());
        // With a fixed closing base of 16 and 32 left, the attempt is "D16".
        if (ScoreLeft(player) == 2 * FGame.FixedDoubleOutBaseValue())
            return "D" + std::to_string(FGame.FixedDoubleOutBaseValue());
        return {};
    }
    if (index != CurrentIndex() || FRules.keepAim || !FGame.ShowNextthrow())
        return {};
    // The double the player goes for is the next suggested dart, if a double.
    const auto route = CheckoutRoute();
    // The first non-empty dart decides: a route of T20, D20 gives no attempt, and a route of D16
    // gives "D16".
    for (const std::string& dart : route) {
        if (!dart.empty())
            return dart.front() == 'D' ? dart : std::string();
    }
    return {};
}

int MatchController::ScoreLeft(const Playerclass& player) const
{
    const ThrowListClass& list = player.MyThrowList();
    if (FGame.PlayerList().Count() > 0 && &player == &FGame.CurrentPlayerObject() && TurnIsBust())
        return list.Points(); // a bust scores nothing
    const int value = list.CurrentThrow().GetThrowValue(true);
    if (dynamic_cast<const Elimination*>(&FGame) || dynamic_cast<const Highscore*>(&FGame))
        return list.Points() + value;
    return list.Points() - value;
}

bool MatchController::TurnIsBust() const
{
    if (FGame.PlayerList().Count() == 0)
        return false;
    if (!dynamic_cast<const CountDownGame*>(&FGame) && !dynamic_cast<const Elimination*>(&FGame))
        return false;
    // A bust exists only in countdown and Elimination games: a turn that does not count.
    return !FGame.CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount();
}

const CheckoutTable& MatchController::Checkouts() const
{
    // Loaded on first use from the data folder, then kept for the controller's life.
    if (!FCheckoutTable)
        FCheckoutTable = CheckoutTable::Cached(FDataFolder / "checkout.ini");
    return *FCheckoutTable;
}

std::array<std::string, 3> MatchController::CheckoutCodes() const
{
    std::array<std::string, 3> route;
    if (FGame.PlayerList().Count() == 0)
        return route;
    // The suggestion is kept in the turn list's own slot, so it is asked of a
    // game that is otherwise left as it is.
    auto& game = const_cast<BaseGameClass&>(FGame);
    ThrowListClass& list = game.CurrentPlayerObject().MyThrowList();
    const RouteKey key { &game.CurrentPlayerObject(), list.Points(), list.CurrentThrow().GetThrowValue(true),
        list.CurrentThrow().OpenHitIndex(), list.Count(), list.Doubleincomplete() };
    // The cached route is reused while player, points, turn value, open slot, turn count and
    // opening double are unchanged, and the list's checkout throw still starts with the cached
    // first dart.
    if (FRouteKey && *FRouteKey == key && list.CheckOutThrow().Hit(1).HitIndex() == FRoute[0])
        return FRoute;
    const Throwclass& suggestion = list.GetCheckOutThrow(Checkouts(), game.DoubleOut(), game.CheckoutCountsUp(), true);
    for (int i = 1; i <= 3; ++i)
        route[static_cast<std::size_t>(i - 1)] = suggestion.Hit(i).HitIndex();
    FRouteKey = key;
    FRoute = route;
    return route;
}

std::array<std::string, 3> MatchController::CheckoutRoute() const
{
    std::array<std::string, 3> route = CheckoutCodes();
    // A leading L is removed from the code; "LD16" becomes "D16".
    for (std::string& code : route)
        if (!code.empty() && code.front() == 'L')
            code.erase(0, 1);
    return route;
}

bool MatchController::FinishableScoreLeft() const
{
    if (FGame.PlayerList().Count() == 0)
        return false;
    const ThrowListClass& list = FGame.CurrentPlayerObject().MyThrowList();
    // A full turn has no dart left to finish with.
    if (list.CurrentThrow().OpenHitIndex() == 0)
        return false;
    const int thrown = list.CurrentThrow().GetThrowValue(true);
    // Counting up, 200 points plus 60 thrown leave 301 - 260 = 41, which is finishable; only 2 to
    // 170 count.
    const int score = FGame.CheckoutCountsUp() ? 301 - (list.Points() + thrown) : list.Points() - thrown;
    return score >= 2 && score <= 170;
}

// --- bookkeeping ---

std::array<std::string, 3> MatchController::Targets() const
{
    std::array<std::string, 3> targets;
    if (FGame.PlayerList().Count() == 0)
        return targets;
    try {
        // The suggestion is kept in the game's own slot, so it is asked of a
        // game that is otherwise left as it is.
        const Throwclass& next = const_cast<BaseGameClass&>(FGame).NextThrow();
        // Only the aims of the game's next throw are used.
        for (int i = 1; i <= 3; ++i)
            targets[static_cast<std::size_t>(i - 1)] = next.Hit(i).AimIndex();
    } catch (const EAbstractError&) {
        // a game without targets
    }
    return targets;
}

bool MatchController::TargetsAreAims() const
{
    // The level training judges a level by the darts that hit their aim.
    return FRules.family == GameFamily::RoundTheBoard && !dynamic_cast<const SplitScore*>(&FGame)
        && (FRules.keepAim || dynamic_cast<const TamrinPractice*>(&FGame));
}

void MatchController::TakeTargetAim(int slot)
{
    // A dart of a target game without an aim of its own was aimed at its
    // target, so the aim statistics count it without an aim entered per dart.
    if (!TargetsAreAims() || !FGame.ShowNextthrow())
        return;
    Throwclass& turn = FGame.CurrentPlayerObject().MyThrowList().CurrentThrow();
    // An aim the player entered stays.
    if (turn.Hit(slot).AimActive())
        return;
    const std::string target = Targets()[static_cast<std::size_t>(slot - 1)];
    if (!target.empty())
        turn.Hit(slot).SetAimIndex(target);
}

void MatchController::AddDelta(Playerclass& player, const DoubleDelta& delta, int sign)
{
    // Both figures stay at 0 or more, even when more is taken back than was added.
    player.SetThrowsatdoubleCurrentGame(std::max(0, player.ThrowsatdoubleCurrentGame() + sign * delta.throws));
    player.SetHitsatdoubleCurrentGame(std::max(0, player.HitsatdoubleCurrentGame() + sign * delta.hits));
}

int MatchController::TotalTurns() const
{
    int total = 0;
    // Counts every player's stored turns; UndoOnce compares it before and after UndoCheckin.
    for (int i = 0; i < FGame.PlayerList().Count(); ++i)
        total += FGame.PlayerList().Get(i).MyThrowList().Count();
    return total;
}

bool MatchController::RecordingFailed(const GameRecording& game, const std::exception& error)
{
    // A yes from the question is passed on as true, and nothing is written.
    if (FRetryQuestion && FRetryQuestion(game, error))
        return true;
    // Given up: the game goes to a file that the next start offers to import.
    std::string why = "no data folder";
    std::filesystem::path file;
    if (!FDataFolder.empty())
        file = game.WriteToFolder(FDataFolder, why);
    // GameKept carries the file's path and GameLost the reason, each with the recorder's error as
    // detail.
    MatchEvent event = EventOf(file.empty() ? MatchEventKind::GameLost : MatchEventKind::GameKept);
    event.text = file.empty() ? why : file.string();
    event.detail = error.what();
    Emit(event);
    return false;
}

} // namespace ochebox
