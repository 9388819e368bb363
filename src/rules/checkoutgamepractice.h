#pragma once

#include "rules/countdowngame.h"

#include <memory>
#include <string>

namespace ochebox {

// The checkout training: the first player practises finishing one score at a time
// (double out, countdown rules) in an inner CheckOutDummy. A checkout finished in
// the first turn moves the next score up by Upvalue, otherwise down by Downvalue,
// to the nearest score with a route in the checkout table; the training ends once
// the score passes 170. With FinishinOne every checkout gets a single turn, else
// the player throws until it is finished.
//
// Set StartValue (default 61), TripleOut, Upvalue, Downvalue, FinishinOne and
// IniPath, add the player, then InitGame and StartNewGame. Owns the inner game.
class CheckoutgamePractice : public CheckOutDummy {
public:
    CheckoutgamePractice();
    ~CheckoutgamePractice() override;

    // The score to practise has passed 170.
    bool isGameOver() const override;
    int LeadingPlayer() const override { return 0; }
    // The inner game's (the checkout route is shown).
    bool ShowNextthrow() const override;
    // The inner game's; countdown games have no targets (EAbstractError).
    Throwclass& NextThrow() override;
    // The training is over, or the turn finished the current checkout.
    bool CanCheckin() const override;
    // "constpractice_checkoutgame", double out, start value 61 when none is set
    // (at least 2), caption "Checkout Trainingspiel"; creates the inner game with
    // a copy of the first player.
    void InitGame() override;
    // The countdown judgement of the inner game; stored in the outer turn too.
    bool SetGetThrowToCount() override;
    // "Training beendet."
    std::string GetGameOverMessage() const override;
    // The inner game checks the turn in; a finished checkout (or, with FinishinOne,
    // any turn) is put aside for recording and the next score set up. The one
    // put aside before is recorded through the recorder now: the player has
    // gone on. Returns false only when there is no player.
    bool CheckinThrow() override;
    // Takes back the last turn: one of the current checkout, or the finishing
    // turn of the checkout put aside, which is then played on (nothing of it
    // was recorded). A recorded checkout stays: taking back stops there.
    void UndoCheckin() override;
    // The current checkout has a turn, or a finished one is not recorded yet.
    bool CanUndoCheckin() const override;
    // One player only: the turn stays with the first player and the round goes on.
    void NextPlayer() override;
    void StartNewGame() override;
    // Records the finished checkout put aside; the unfinished one is not a game.
    void GameOver() override { StoreFinishedParts(); }
    void StoreFinishedParts() override;
    // Once the training or the current checkout is over.
    bool TurnDecided() const override;
    // Accepts "Upvalue" (1..100), "Downvalue" (1..20), "FinishinOne" and
    // "IniPath" besides the options of every game.
    bool SetProperty(const std::string& name, const std::string& value) override;

    int Upvalue() const { return FUpvalue; }
    void SetUpvalue(int v) { FUpvalue = v; }
    int Downvalue() const { return FDownvalue; }
    void SetDownvalue(int v) { FDownvalue = v; }
    bool FinishinOne() const { return FFinishinOne; }
    void SetFinishinOne(bool v) { FFinishinOne = v; }
    // The data folder holding "checkout.ini"; empty: no table.
    const std::string& IniPath() const { return FIniPath; }
    void SetIniPath(std::string v) { FIniPath = std::move(v); }

    // The score being practised (the inner game's start value); 0 before InitGame.
    int CurrentCheckout() const;
    // The inner game of the current checkout; null before InitGame.
    const CheckOutDummy* CurrentGame() const { return FCurrentGame.get(); }

    // The score a checkout moves to from value: the nearest score at or beyond
    // value (up: value, value + 1, ... stopping past 170; down: value, value - 1,
    // ... never below 2) with a double-out route in the table of IniPath. Without a
    // table value itself, at least 2.
    int NextCheckout(int value, bool up) const;

protected:
    std::unique_ptr<CheckOutDummy> FCurrentGame;
    int FUpvalue = 10;
    int FDownvalue = 3;
    bool FFinishinOne = false;
    std::string FIniPath;
    // The checkout finished last, until the next turn is checked in.
    std::unique_ptr<CheckOutDummy> FFinishedGame;

private:
    // A new inner game for the score start, with a copy of the first player.
    std::unique_ptr<CheckOutDummy> NewCheckout(int start) const;
    // Copies the outer turn into the inner player's turn and judges it there.
    bool PassTurnToInner();
    void SyncPoints();
};

} // namespace ochebox
