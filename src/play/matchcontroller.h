#pragma once

#include "play/handicaps.h"
#include "play/matchclock.h"
#include "play/matchevent.h"
#include "play/matchrules.h"

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ochebox {

class BaseGameClass;
class CheckoutTable;
class GameRecording;
class Playerclass;
class RetryingRecorder;

// The match in play, whoever enters its darts: the game screens, the keyboard
// line, ochebox-cli play, the API of ochebox-server and of the desktop program,
// the computer player. It owns what a match is beyond one game's rules: the
// turn in progress with its double attempts, check-in and quick check-in, taking
// back a dart or a turn with everything it counted, the computer's turn on a
// clock, the end of a leg, set and match with the order for the next leg, the
// question whether to go on, and recording with retry and the unsaved games.
//
// Inputs call its operations; each returns whether it was done and, if not,
// why (the one list of refusals every front end shows). Views observe its
// events. Events are sent while an operation runs; a view may call GoOn from
// its GoOnAsked handler and Abort from any handler, other operations are
// refused until the running one is done.
class MatchController {
public:
    struct Outcome {
        bool ok = true;
        std::string why;
        explicit operator bool() const { return ok; }
        static Outcome Refused(std::string why) { return { false, std::move(why) }; }
    };
    using Listener = std::function<void(const MatchEvent&)>;
    // Asked when a finished game could not be stored: true to try again. Without
    // one the game is kept in the data folder's unsaved games at once.
    using RetryQuestion = std::function<bool(const GameRecording& game, const std::exception& error)>;

    // game: set up, InitGame and StartNewGame done; not owned, must outlive
    // this. While the controller lives it stands between the game and its
    // recorder (given back at the end). dataFolder: where checkout.ini is read
    // and unsaved games are kept (empty: none are kept).
    MatchController(BaseGameClass& game, MatchRules rules, MatchClock& clock, std::filesystem::path dataFolder);
    ~MatchController();
    MatchController(const MatchController&) = delete;
    MatchController& operator=(const MatchController&) = delete;

    // Views: the returned number forgets the listener again.
    int Observe(Listener listener);
    void Forget(int id);
    void SetRetryQuestion(RetryQuestion question) { FRetryQuestion = std::move(question); }

    // --- inputs ---
    // Gives the players their handicaps (by their places now; a place without
    // one: none, so an empty Handicaps takes them all away) for every leg of
    // the match and of a new match after it: each leg starts with them again.
    // Only before the match's first dart, and so before Start when the
    // computer may throw first; it sends no event, so a view shows the match
    // after it. Refused, with nothing changed, when the game takes no such
    // handicap or a value is out of its range: the reason names the player.
    Outcome SetHandicaps(const Handicaps& handicaps);
    // Begins play: the computer throws when it is first at the oche.
    void Start();
    // A dart that scored field code (a code as DartText gives it) at the hit-map
    // pixel x, y (0, 0: no position). It counts the double attempt of the
    // current player; with quick check-in a complete turn is then checked in.
    Outcome EnterDart(const std::string& code, int x = 0, int y = 0);
    // With aim entry (MatchRules::keepAim) the aim of the next dart without
    // one; without it the double the next dart goes for (as ChooseDouble).
    Outcome EnterAim(const std::string& code, int x = 0, int y = 0);
    // Without aim entry: the double the next dart goes for (a field that is no
    // double clears the choice).
    Outcome ChooseDouble(const std::string& code);
    Outcome ClearDart();
    // The last aim of the turn, or the aim of slot 1 to 3.
    Outcome ClearAim(int slot = 0);
    Outcome Checkin();
    // Takes back one step: the last dart of the turn in progress (as
    // ClearDart) while the turn has one, else the last turn checked in with
    // everything it counted; a computer's turn that would then be thrown again
    // goes as well, so the person at the oche gets his own turn back.
    Outcome Undo();
    // The answer to GoOnAsked: true plays the next leg (or a new match), false
    // closes the match.
    Outcome GoOn(bool goOn);
    // Ends the match now; record stores the unfinished game as it stands.
    Outcome Abort(bool record);
    // Takes the player at that place out of the game (not the last one).
    Outcome RemovePlayer(int index);

    // --- state ---
    BaseGameClass& Game() { return FGame; }
    const BaseGameClass& Game() const { return FGame; }
    const MatchRules& Rules() const { return FRules; }
    bool Playing() const { return FPhase == Phase::Playing; }
    bool AwaitingGoOn() const { return FPhase == Phase::AwaitingGoOn; }
    bool Closed() const { return FPhase == Phase::Closed; }
    bool ComputerAtThrow() const { return FComputerAtThrow; }
    // Why a dart or any other input is not taken now; empty when it is.
    std::string Blocked() const;
    // Why Checkin, Undo or ClearDart would be refused now; empty when not.
    std::string CheckinRefusal() const;
    std::string UndoRefusal() const;
    // Why the player at index cannot leave the game now; empty when he can.
    std::string RemovePlayerRefusal(int index) const;
    std::string ClearDartRefusal() const;
    // The turn may be checked in now by the person at the oche.
    bool CheckinReady() const;
    // Legs of the current set and sets finished so far.
    int LegsPlayed() const { return FLegsPlayed; }
    int SetsPlayed() const { return FSetsPlayed; }
    // The finished leg's message while the match waits or is closed after it.
    std::string GameOverMessage() const;

    // --- figures the views show ---
    // The double the player's next dart goes for ("D20"), empty when none.
    std::string DoubleAttempt() const { return DoubleAttemptOf(CurrentIndex()); }
    std::string DoubleAttemptOf(int player) const;
    // The score a view shows: Points - the turn so far; Elimination and
    // Highscore count up. A bust scores nothing.
    int ScoreLeft(const Playerclass& player) const;
    // The current turn no longer counts (countdown games and Elimination).
    bool TurnIsBust() const;
    // The checkout route for the darts left in the turn, codes without a
    // leading "L"; all empty when those darts cannot finish.
    std::array<std::string, 3> CheckoutRoute() const;
    // The same route as field codes ("LT20", "LD16").
    std::array<std::string, 3> CheckoutCodes() const;
    // A target game's targets for the current turn's three darts (the game's
    // suggestion); all empty in a game without targets.
    std::array<std::string, 3> Targets() const;
    // Whether a target is the aim of a dart thrown without one: with aim
    // entry, and always in the level training, in the target games but Split
    // Score (whose targets are any double or treble).
    bool TargetsAreAims() const;
    // Whether the score left is one a turn could finish (2 to 170) while the
    // turn has darts left: a view says "no checkout" when the route is empty.
    bool FinishableScoreLeft() const;

private:
    enum class Phase { Playing, AwaitingGoOn, Closed };
    enum class ComputerStep { None, Dart, Checkin };
    struct DoubleDelta {
        int throws = 0;
        int hits = 0;
    };
    struct LoggedTurn {
        const Playerclass* player = nullptr;
        DoubleDelta delta;
    };
    // Sets a flag for the time of an operation.
    class BusyScope;

    void Emit(const MatchEvent& event);
    MatchEvent EventOf(MatchEventKind kind) const;
    int CurrentIndex() const;
    bool CurrentIsComputer() const;
    bool InputRefused(std::string& why) const;
    Outcome AddDart(const std::string& code, int x, int y, bool computer);
    void MaybeQuickCheckin();
    void CheckinTurn();
    void EndLeg();
    void StartNextLeg(bool setWon);
    bool UndoOnce();
    // A target game's target becomes the aim of the dart in slot when it has none.
    void TakeTargetAim(int slot);
    void AddDelta(Playerclass& player, const DoubleDelta& delta, int sign);
    int TotalTurns() const;
    bool RecordingFailed(const GameRecording& game, const std::exception& error);
    void ContinueComputer();
    void ComputerStepDue();
    void EndComputerTurn();
    const CheckoutTable& Checkouts() const;

    BaseGameClass& FGame;
    MatchRules FRules;
    MatchClock& FClock;
    std::filesystem::path FDataFolder;
    Phase FPhase = Phase::Playing;
    bool FBusy = false;
    bool FComputerAtThrow = false;
    ComputerStep FComputerStep = ComputerStep::None;
    int FComputerX = 0;
    int FComputerY = 0;
    int FLegsPlayed = 0;
    int FSetsPlayed = 0;
    std::string FLegMessage;
    std::optional<std::string> FChosenDouble;
    std::array<DoubleDelta, 3> FDartDoubles {};
    std::vector<LoggedTurn> FDoubleLog;
    std::vector<std::pair<int, Listener>> FListeners;
    int FNextListener = 1;
    RetryQuestion FRetryQuestion;
    std::unique_ptr<RetryingRecorder> FRecordGuard;
    mutable std::shared_ptr<const CheckoutTable> FCheckoutTable;
    // The last route and the turn it was asked for: a redraw asks for it
    // several times (the route, the double attempt of each side).
    struct RouteKey {
        const Playerclass* player = nullptr;
        int points = 0;
        int thrown = 0;
        int openSlot = 0;
        int turns = 0;
        bool opened = false;
        bool operator==(const RouteKey&) const = default;
    };
    mutable std::optional<RouteKey> FRouteKey;
    mutable std::array<std::string, 3> FRoute;
};

} // namespace ochebox
