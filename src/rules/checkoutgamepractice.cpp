/*
 * Runs a checkout training as a chain of separate inner CheckOutDummy games, one per checkout
 * score. The outer game keeps the player's whole history and the round count, while FCurrentGame
 * plays the current checkout with a copy of the first player. Each checkin copies the outer
 * current throw into the inner game (PassTurnToInner), checks it in on both, then mirrors the
 * inner points back (SyncPoints). When a checkout finishes, or after any turn with FinishinOne,
 * NextCheckout chooses the next score, and the old game waits in FFinishedGame until the next
 * checkin stores it or an undo reopens it.
 */
#include "rules/checkoutgamepractice.h"

#include "rules/checkouttable.h"
#include "rules/fieldcode.h"

#include <algorithm>
#include <filesystem>

namespace ochebox {

namespace {

// Scores above 170 end the training; NextCheckout gives 171 when no higher score up to 170 has a
// route.
constexpr int kHighestCheckout = 170;
constexpr int kLowestCheckout = 2;

} // namespace

CheckoutgamePractice::CheckoutgamePractice() = default;
CheckoutgamePractice::~CheckoutgamePractice() = default;

void CheckoutgamePractice::InitGame()
{
    CheckOutDummy::InitGame();
    FGameTyp = "constpractice_checkoutgame";
    FDoubleOut = true;
    // A value of 0 means no start score was set and becomes 61; anything below 2 is raised to 2.
    if (FStartValue == 0)
        FStartValue = 61;
    // A score of 1 can never be finished on a double.
    FStartValue = std::max(FStartValue, kLowestCheckout);

    FFinishedGame.reset();
    FCurrentGame = NewCheckout(FStartValue);
    FCaptionName = "Checkout Trainingspiel";
}

// Each checkout is a fresh game. Triple-out is copied in and double-out is always on. Only the
// first player's ID and names are copied, so the inner player starts with no turns.
std::unique_ptr<CheckOutDummy> CheckoutgamePractice::NewCheckout(int start) const
{
    auto game = std::make_unique<CheckOutDummy>();
    game->SetTripleOut(FTripleOut);
    game->InitGame();
    game->SetDoubleOut(true);
    game->SetStartValue(start);
    if (FPlayerlist.Count() > 0) {
        const Playerclass& outer = FPlayerlist.Get(0);
        auto inner = std::make_unique<Playerclass>(outer.ID());
        inner->SetNickName(outer.NickName());
        inner->SetVorName(outer.VorName());
        inner->SetNachName(outer.NachName());
        game->PlayerList().Add(std::move(inner));
    }
    game->StartNewGame();
    return game;
}

void CheckoutgamePractice::StartNewGame()
{
    CountDownGame::StartNewGame();
    FFinishedGame.reset();
    // Another training starts again at the first score.
    if (FCurrentGame)
        FCurrentGame = NewCheckout(FStartValue);
    SyncPoints();
}

void CheckoutgamePractice::StoreFinishedParts()
{
    if (!FFinishedGame)
        return;
    // Taken out first: a recording that asks the player must not find it twice.
    const std::unique_ptr<CheckOutDummy> finished = std::move(FFinishedGame);
    // The finished game gets the outer game's recorder before its GameOver is called.
    finished->SetRecorder(Recorder());
    finished->GameOver();
}

bool CheckoutgamePractice::CanUndoCheckin() const
{
    // An undo is possible while the checkout has turns, or when it has none but a finished
    // checkout is parked for UndoCheckin to reopen.
    return FCurrentGame && FCurrentGame->PlayerList().Count() > 0
        && (FCurrentGame->CurrentPlayerObject().MyThrowList().Count() > 0 || FFinishedGame);
}

bool CheckoutgamePractice::SetProperty(const std::string& name, const std::string& value)
{
    bool flag = false;
    int number = 0;
    // Upvalue takes 1 to 100 and Downvalue 1 to 20. Text that is not a number, or is out of range,
    // changes nothing and gives false.
    if (name == "Upvalue" || name == "Downvalue") {
        const int highest = name == "Upvalue" ? 100 : 20;
        if (!ParseInteger(value, number) || number < 1 || number > highest)
            return false;
        (name == "Upvalue" ? FUpvalue : FDownvalue) = number;
        return true;
    }
    if (name == "FinishinOne") {
        if (!ParseBoolText(value, flag))
            return false;
        FFinishinOne = flag;
        return true;
    }
    if (name == "IniPath") {
        FIniPath = value;
        return true;
    }
    return CheckOutDummy::SetProperty(name, value);
}

int CheckoutgamePractice::CurrentCheckout() const
{
    return FCurrentGame ? FCurrentGame->StartValue() : 0;
}

bool CheckoutgamePractice::isGameOver() const
{
    // A finished checkout alone does not end the training; TurnDecided covers that case.
    return FCurrentGame && FCurrentGame->StartValue() > kHighestCheckout;
}

bool CheckoutgamePractice::TurnDecided() const
{
    return isGameOver() || (FCurrentGame && FCurrentGame->PlayerList().Count() > 0 && FCurrentGame->isGameOver());
}

bool CheckoutgamePractice::CanCheckin() const
{
    return TurnDecided();
}

bool CheckoutgamePractice::ShowNextthrow() const
{
    return FCurrentGame ? FCurrentGame->ShowNextthrow() : CheckOutDummy::ShowNextthrow();
}

Throwclass& CheckoutgamePractice::NextThrow()
{
    return FCurrentGame ? FCurrentGame->NextThrow() : CheckOutDummy::NextThrow();
}

std::string CheckoutgamePractice::GetGameOverMessage() const
{
    return "Training beendet.";
}

void CheckoutgamePractice::NextPlayer()
{
    // The training has one player, so the turn returns to index 0 and only the round counts up.
    FCurrentPlayerIndex = 0;
    FPlayerbeforecurrentPlayerIndex = 0;
    ++FRound;
}

bool CheckoutgamePractice::PassTurnToInner()
{
    if (!FCurrentGame || FCurrentGame->PlayerList().Count() == 0 || FPlayerlist.Count() == 0)
        return false;
    Throwclass& outer = CurrentPlayerObject().MyThrowList().CurrentThrow();
    FCurrentGame->CurrentPlayerObject().MyThrowList().CurrentThrow() = outer;
    // The whole current throw is copied in; then the outer throw's Tocount follows what the inner
    // game decides for it.
    outer.SetTocount(FCurrentGame->SetGetThrowToCount());
    return true;
}

void CheckoutgamePractice::SyncPoints()
{
    if (!FCurrentGame || FCurrentGame->PlayerList().Count() == 0 || FPlayerlist.Count() == 0)
        return;
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    list.SetPoints(FCurrentGame->CurrentPlayerObject().MyThrowList().Points());
    list.SettmpPoints(list.Points());
}

bool CheckoutgamePractice::SetGetThrowToCount()
{
    if (!PassTurnToInner())
        return CheckOutDummy::SetGetThrowToCount();
    return CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount();
}

int CheckoutgamePractice::NextCheckout(int value, bool up) const
{
    // Without a checkout table, the score is only raised to 2. Going up, the first score from
    // value to 170 with a route is taken, else 171 (or value if higher), which ends the training.
    // Going down, the search starts at 170 at most and stops at 2, returning value unchanged when
    // no score has a route.
    value = std::max(value, kLowestCheckout);
    if (FIniPath.empty())
        return value;
    const auto table = CheckoutTable::Cached(std::filesystem::path(FIniPath) / "checkout.ini");
    if (table->Empty())
        return value;
    const auto hasRoute = [&](int score) {
        return table->HasRoute(true, 3, score) || table->HasRoute(true, 2, score) || table->HasRoute(true, 1, score);
    };
    if (up) {
        for (int score = value; score <= kHighestCheckout; ++score) {
            if (hasRoute(score))
                return score;
        }
        return std::max(value, kHighestCheckout + 1);
    }
    for (int score = std::min(value, kHighestCheckout); score >= kLowestCheckout; --score) {
        if (hasRoute(score))
            return score;
    }
    return value;
}

bool CheckoutgamePractice::CheckinThrow()
{
    // Without an inner game or a player, nothing is checked in.
    if (!PassTurnToInner())
        return false;
    // The player has gone on past the checkout finished last: it is stored now.
    StoreFinishedParts();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    FCurrentGame->CountDoubleAims();
    // The outer list keeps every turn of the training for its statistics.
    CheckinThrowBase();
    FCurrentGame->CheckinThrow();
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    SyncPoints();
    if (isGameOver())
        return true;

    const bool finished = FCurrentGame->isGameOver();
    if (finished || FFinishinOne) {
        // With Upvalue 10 and Downvalue 5 at checkout 61: a checkout finished in its first turn
        // searches up from 71; one finished later, or unfinished with FinishinOne, searches down
        // from 56.
        const bool inOneTurn = finished && FCurrentGame->Round() == 1;
        const int next =
            NextCheckout(FCurrentGame->StartValue() + (inOneTurn ? FUpvalue : -FDownvalue), inOneTurn);
        // Kept until the next turn, so that its last turn can still be taken back.
        FFinishedGame = std::move(FCurrentGame);
        FCurrentGame = NewCheckout(next);
        SyncPoints();
    }
    // At 171 or more the training is over and the round is not advanced.
    if (!isGameOver())
        NextPlayer();
    return true;
}

void CheckoutgamePractice::UndoCheckin()
{
    if (!FCurrentGame || FCurrentGame->PlayerList().Count() == 0 || FPlayerlist.Count() == 0)
        return;
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    // When the fresh checkout has no turn yet, the undo goes back into the finished one and the
    // fresh game is dropped.
    if (FCurrentGame->CurrentPlayerObject().MyThrowList().Count() == 0 && FFinishedGame)
        FCurrentGame = std::move(FFinishedGame);
    Playerclass& innerPlayer = FCurrentGame->CurrentPlayerObject();
    ThrowListClass& innerList = innerPlayer.MyThrowList();
    // A checkout without turns has nothing to take back, so only the current throw is cleared and
    // filled again.
    if (innerList.Count() == 0) {
        if (FDoubleIn)
            RecomputeDoubleIn(CurrentPlayerObject());
        PassTurnToInner();
        return;
    }
    if (FCurrentGame->isGameOver()) {
        // The finishing turn kept the turn with the player: it only goes.
        const Throwclass& last = innerList.Get(innerList.Count() - 1);
        innerList.SetPoints(last.Points());
        innerList.SettmpPoints(last.Points());
        innerList.SetCurrentValueIndex(last.ValueIndex());
        innerList.RemoveLast();
        innerList.CurrentThrow().ClearAll();
        innerList.CurrentThrow().SetTocount(true);
    } else {
        FCurrentGame->UndoCheckin();
    }
    // The checkout's double rate is what its remaining turns aimed and hit.
    int throws = 0;
    int hits = 0;
    for (int t = 0; t < innerList.Count(); ++t)
        DoubleAimsOf(innerList.Get(t), throws, hits);
    innerPlayer.SetThrowsatdoubleCurrentGame(throws);
    innerPlayer.SetHitsatdoubleCurrentGame(hits);
    // The outer list drops its copy of the turn, and the round goes back but never below 1.
    if (list.Count() > 0)
        list.RemoveLast();
    if (FRound > 1)
        --FRound;
    // Taking back the opening double closes the player again, as in the
    // countdown games.
    if (FDoubleIn)
        RecomputeDoubleIn(CurrentPlayerObject());
    SyncPoints();
}

} // namespace ochebox
