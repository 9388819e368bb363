#pragma once

#include "rules/handicap.h"
#include "rules/hitlistclass.h"
#include "rules/playerlistclass.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ochebox {

class GameRecorder;

// The abstract base of every game type and training: whose turn it is, rounds,
// the game's identity, the rule options and the turn cycle (store a turn, pass
// the turn on, undo, start a new game, record a finished game).
//
// Calling contract: create, set options, add players, InitGame, StartNewGame; then
// per dart AddPoint (or the slot-level SetGetThrowToCount), per turn CheckinThrow,
// and at the end GameOver. Owns its players and its target list.
class BaseGameClass {
public:
    BaseGameClass(); // empty lists, a new GameID, CanUndoThrow true
    virtual ~BaseGameClass();
    BaseGameClass(const BaseGameClass&) = delete;
    BaseGameClass& operator=(const BaseGameClass&) = delete;

    // --- the virtual operations, in slot order ---

    // The game is over, judged on the current player including the turn being entered.
    virtual bool isGameOver() const = 0;
    // The target games' suggestion: the current player's NextThrow turn filled with
    // the fields to aim at. Games without targets throw EAbstractError.
    virtual Throwclass& NextThrow();
    virtual int CurrentPlayer() const { return FCurrentPlayerIndex; }
    virtual int PlayerbeforecurrentPlayer() const { return FPlayerbeforecurrentPlayerIndex; }
    // The player in the lead; the winner once the game is over.
    virtual int LeadingPlayer() const = 0;
    // The screen shows its suggestion panel (checkout route or targets).
    virtual bool ShowNextthrow() const = 0;
    // The turn may be checked in before all three darts are entered.
    virtual bool CanCheckin() const { return isGameOver(); }
    // Sets the game type, caption, the options the game type fixes and the targets.
    virtual void InitGame() = 0;
    // After every dart: whether the turn so far counts; stored in the current turn.
    virtual bool SetGetThrowToCount() = 0;
    virtual std::string GetGameOverMessage() const = 0;
    // Stores a copy of the current turn with the score and target position before it.
    virtual bool CheckinThrowBase();
    // Scores the current turn, stores it and passes the turn on.
    virtual bool CheckinThrow() = 0;
    // The score of the turn being entered (target games); others throw EAbstractError.
    virtual int GetcurrentThrowPoints();
    // Takes back the last checked-in turn with everything it counted (scores,
    // marks, targets, levels) and clears the turn in progress.
    virtual void UndoCheckin();
    // Whether a checked-in turn can be taken back now: by default once any
    // player has one.
    virtual bool CanUndoCheckin() const;
    virtual void NextPlayer();
    virtual void StartNewGame();
    // Records the finished game through the recorder (none set: nothing happens).
    virtual void GameOver();
    // Records the parts of an unfinished game that are games of their own and
    // finished (the checkout training's last checkout) when the game is closed
    // without recording it. Nothing by default.
    virtual void StoreFinishedParts() {}

    // --- properties ---
    int StartValue() const { return FStartValue; }
    void SetStartValue(int v) { FStartValue = v; }
    bool DoubleOut() const { return FDoubleOut; }
    void SetDoubleOut(bool v) { FDoubleOut = v; }
    bool TripleOut() const { return FTripleOut; }
    void SetTripleOut(bool v) { FTripleOut = v; }
    bool DoubleIn() const { return FDoubleIn; }
    void SetDoubleIn(bool v) { FDoubleIn = v; }
    bool CanUndoThrow() const { return FCanUndoThrow; }
    void SetCanUndoThrow(bool v) { FCanUndoThrow = v; }
    int FixedDoubleInBaseValue() const { return FFixedDoubleInBaseValue; }
    void SetFixedDoubleInBaseValue(int v) { FFixedDoubleInBaseValue = v; }
    int FixedDoubleOutBaseValue() const { return FFixedDoubleOutBaseValue; }
    void SetFixedDoubleOutBaseValue(int v) { FFixedDoubleOutBaseValue = v; }
    PlayerListClass& PlayerList() { return FPlayerlist; }
    const PlayerListClass& PlayerList() const { return FPlayerlist; }
    const std::string& GameID() const { return FGameID; }
    const std::string& GameTyp() const { return FGameTyp; }
    int Round() const { return FRound; }
    int MaxRound() const { return FMaxRound; }
    const std::string& CaptionName() const { return FCaptionName; }
    std::vector<std::unique_ptr<Hitlistclass>>& ValueList() { return FValueList; }
    const std::vector<std::unique_ptr<Hitlistclass>>& ValueList() const { return FValueList; }

    // The index of the player with the highest average; ties and a game where
    // nobody has scored give the lower index (0).
    int LeadingAveragePlayer() const;

    // The exact-hit rule of field codes.
    static bool IsExactHit(const std::string& aim, const std::string& hit);

    // The player whose turn it is. Throws EListError without players.
    Playerclass& CurrentPlayerObject() { return FPlayerlist.Get(CurrentPlayer()); }
    const Playerclass& CurrentPlayerObject() const { return FPlayerlist.Get(CurrentPlayer()); }

    // --- dart entry as the screens do it ---

    // Enters a dart hit into the next free slot of the current turn: "00" is taken
    // as "0"; the dart is refused (returns false, nothing changes) when the turn is
    // complete or decided (TurnDecided). Applies the double-in rule, then
    // SetGetThrowToCount, and marks all three darts Valid as the turn counts.
    bool AddPoint(std::string code, int x = 0, int y = 0);
    // Enters an aim into the first dart slot without one; false when none is free.
    bool AddAim(std::string code, int x = 0, int y = 0);
    // The turn may be checked in now: the game is over, the turn no longer counts,
    // all three darts are in, or CanCheckin.
    bool CheckinAllowed() const;
    // Counts the current turn's darts aimed at a double, and those that hit that
    // double exactly, into the current player's double counters (done at check-in).
    void CountDoubleAims();
    // Adds the darts of turn aimed at a double to throws, and those that hit
    // that double exactly to hits.
    static void DoubleAimsOf(const Throwclass& turn, int& throws, int& hits);
    // Whether a dart opens a player in a double-in game.
    bool OpensDoubleIn(const std::string& code) const;

    // Takes the player at index out of the game: he is freed and his turns are
    // not recorded. The turn stays with the player whose turn it was, or passes
    // to the next one when that player leaves. Returns false and changes nothing
    // for an index outside the list or for the last remaining player.
    bool RemovePlayer(int index);

    // Takes back the last dart entered in the current turn (its aim stays), then
    // judges the turn again. Returns false when the turn has no dart.
    bool ClearDart();

    // Sets a rule option by its property name ("DoubleIn", "StartValue", ...) from
    // text ("1"/"0", "true"/"false" or a decimal number). Returns false and leaves
    // the game unchanged for an unknown name or a value of the wrong kind. Game
    // types extend it with their own options.
    virtual bool SetProperty(const std::string& name, const std::string& value);
    // Whether a rule option of the base ("DoubleIn", "DoubleOut", "TripleOut",
    // "CanUndoThrow", "StartValue", "FixedDoubleInBaseValue",
    // "FixedDoubleOutBaseValue") has the value given as text, read as SetProperty
    // reads it; nullopt for any other name or a value of the wrong kind. Lets a
    // caller see that InitGame fixed an option it had set.
    std::optional<bool> PropertyIs(const std::string& name, const std::string& value) const;

    // The turn being entered is decided and takes no further dart: by default once
    // the game is over; a training also once its inner game is over.
    virtual bool TurnDecided() const { return isGameOver(); }

    // Whether the screens show a checkout route for this game, and whether the
    // route counts up to 301 instead of down to 0.
    virtual bool ShowsCheckout() const { return false; }
    virtual bool CheckoutCountsUp() const { return false; }

    // For the screens and the command-line tool: the targets a player still has to
    // hit, in games that keep a target list per player, and the level of a level
    // training. Empty where the game has no such figure.
    virtual std::optional<int> TargetsLeft(const Playerclass& /*player*/) const { return std::nullopt; }
    virtual std::optional<int> CurrentLevel() const { return std::nullopt; }

    // --- handicaps ---

    // What this game gives as a handicap; none by default.
    virtual HandicapKind HandicapTaken() const { return HandicapKind::None; }
    // Why the handicap cannot be given in this game, as a message for the
    // player; empty when it can. The empty handicap (none) always can. A
    // start score is 2 to StartValue; free marks 0 to 3 on 15 to 20.
    virtual std::string HandicapRefusal(const Handicap& handicap) const;
    // As HandicapRefusal, for the player at index: also refused for an index
    // outside the list and for the computer opponent, which replays a whole
    // game of its own.
    std::string HandicapRefusalFor(int index, const Handicap& handicap) const;
    // Gives the player at index the handicap (the empty one takes it away)
    // for this leg and every later one: StartNewGame keeps it. Only before
    // the first dart of a leg. Returns why it was refused, with nothing
    // changed, or empty when it was set.
    std::string SetHandicap(int index, const Handicap& handicap);

    // --- outside connections ---

    // Where GameOver records the game; not owned; null records nothing.
    void SetRecorder(GameRecorder* recorder) { FRecorder = recorder; }
    GameRecorder* Recorder() const { return FRecorder; }
    // The clock giving the date of a recorded game as a day number (the local time
    // by default).
    void SetClock(std::function<double()> clock) { FClock = std::move(clock); }

protected:
    int FStartValue = 0;
    bool FDoubleOut = false;
    bool FTripleOut = false;
    PlayerListClass FPlayerlist;
    int FCurrentPlayerIndex = 0;
    int FPlayerbeforecurrentPlayerIndex = 0;
    std::vector<std::unique_ptr<Hitlistclass>> FValueList;
    int FRound = 0;
    int FMaxRound = 0;
    std::string FGameID;
    std::string FGameTyp;
    bool FCanUndoThrow = true;
    bool FDoubleIn = false;
    std::string FCaptionName;
    int FFixedDoubleInBaseValue = 0;
    int FFixedDoubleOutBaseValue = 0;

    // The player with the most points; a player replaces the best so far only when
    // strictly higher, starting from `above`, so ties and a game where nobody got
    // past it give the lower index (0).
    int HighestPointsPlayer(int above) const;
    // Parses the value of SetProperty: a Boolean ("1", "0", "true", "false").
    static bool ParseBoolText(const std::string& text, bool& value);
    // Recomputes whether a player has opened a double-in game: before the opening
    // double no dart can score, so any scoring dart proves it.
    static void RecomputeDoubleIn(Playerclass& player);
    // A dart before the opening double scores nothing: its hit becomes a miss
    // and the field it hit is kept as its UncountedIndex for the views.
    static void KeepUncounted(Hitclass& dart);

    // Brings a handicap just set into the leg about to start (the countdown
    // games' start score). Nothing by default.
    virtual void ApplyHandicap(Playerclass& /*player*/) {}

private:
    GameRecorder* FRecorder = nullptr;
    std::function<double()> FClock;
};

} // namespace ochebox
