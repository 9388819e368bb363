/*
 * Tests three catalogue games: Elimination, which counts up to 301, Highscore, and the checkout
 * training. Helpers add named players, set options before InitGame and StartNewGame, and enter
 * each turn dart by dart before checking it in. TableFolder writes a small checkout table into the
 * test temp folder, so the training's choice of the next score can be checked against routes
 * chosen per case. FakeRecorder collects what a game commits, which shows when a finished checkout
 * is recorded.
 */
#include "rules/checkoutgamepractice.h"
#include "rules/elimination.h"
#include "rules/gamecatalogue.h"
#include "rules/highscore.h"

#include "fakerecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

using Darts = std::vector<std::string>;

// Each player gets the id "id-" plus the name and the name as nickname. The recorder test expects
// "id-Ann" on recorded turns.
template <typename Game>
void AddPlayers(Game& game, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        auto player = std::make_unique<Playerclass>(std::string("id-") + name);
        player->SetNickName(name);
        game.PlayerList().Add(std::move(player));
    }
}

// Enters a turn of the current player dart by dart (every dart must be taken) and
// checks it in.
void PlayTurn(BaseGameClass& game, const Darts& darts)
{
    // An ASSERT fails the test but returns only from this helper, so a refused dart stops the turn
    // before check-in.
    for (const auto& dart : darts)
        ASSERT_TRUE(game.AddPoint(dart)) << dart;
    ASSERT_TRUE(game.CheckinAllowed());
    game.CountDoubleAims();
    game.CheckinThrow();
}

ThrowListClass& Turns(BaseGameClass& game, int player)
{
    return game.PlayerList().Get(player).MyThrowList();
}

// Double out and double in must be set before InitGame and StartNewGame.
std::unique_ptr<Elimination> NewElimination(int players, bool doubleOut = false, bool doubleIn = false)
{
    auto game = std::make_unique<Elimination>();
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < players; ++i)
        AddPlayers(*game, {names[i]});
    game->SetDoubleOut(doubleOut);
    game->SetDoubleIn(doubleIn);
    game->InitGame();
    game->StartNewGame();
    return game;
}

// A data folder of its own holding a checkout table with double-out routes for
// exactly the scores given.
std::string TableFolder(const std::string& name, const std::vector<int>& scores)
{
    const std::filesystem::path dir = std::filesystem::path(OCHEBOX_TEST_TMP) / name;
    std::filesystem::create_directories(dir);
    // Truncating makes a rerun replace an earlier table of the same name instead of adding to it.
    std::ofstream file(dir / "checkout.ini", std::ios::trunc);
    file << "[DO3]\n";
    for (int score : scores)
        file << score << "=T20,D" << (score > 60 ? 1 : score / 2) << "\n";
    file << "[DO1]\n2=D1\n";
    // Joining an empty name keeps a trailing separator, so the game can append "checkout.ini" to
    // the folder.
    return (dir / "").string();
}

// Filled positionally in the cases as start, up, down, finishInOne, iniPath. An empty iniPath
// means no checkout table.
struct CheckoutOptions {
    int start = 61;
    int up = 10;
    int down = 3;
    bool finishInOne = false;
    std::string iniPath;
};

std::unique_ptr<CheckoutgamePractice> NewCheckoutGame(const CheckoutOptions& o)
{
    auto game = std::make_unique<CheckoutgamePractice>();
    AddPlayers(*game, {"Ann"});
    game->SetStartValue(o.start);
    game->SetUpvalue(o.up);
    game->SetDownvalue(o.down);
    game->SetFinishinOne(o.finishInOne);
    game->SetIniPath(o.iniPath);
    game->InitGame();
    game->StartNewGame();
    return game;
}

} // namespace

TEST(Elimination, WhenATurnCountsAndFinishes)
{
    struct Case {
        int points;
        Darts darts;
        bool doubleOut, tripleOut;
        bool counts, over;
    };
    const Case cases[] = {
        {281, {"D10"}, true, false, true, true},
        {281, {"LS19"}, true, false, false, false},   // 300 is a bust with double out
        {281, {"LS20"}, true, false, false, false},   // 301 on a single
        {281, {"LS20"}, false, false, true, true},
        {281, {"LS19"}, false, false, true, false},   // 300 is fine with single out
        {281, {"T20"}, false, false, false, false},
        {271, {"T10"}, true, false, false, false},
        {271, {"T10"}, true, true, true, true},        // master out
        {250, {"LS1", "D25"}, true, false, true, true},
        {200, {"T20", "T20"}, true, false, false, false}, // 320 overshoots
        {180, {"T20", "T20"}, false, false, true, false},
        {0, {"0", "0", "0"}, true, false, true, false},
    };
    for (const auto& c : cases) {
        auto game = NewElimination(1, c.doubleOut);
        game->SetTripleOut(c.tripleOut);
        // Sets the running score directly, so each case starts just below the target of 301.
        Turns(*game, 0).SetPoints(c.points);
        for (const auto& dart : c.darts)
            ASSERT_TRUE(game->AddPoint(dart));
        // Read before check-in: a false Tocount marks the turn as a bust.
        const bool counts = Turns(*game, 0).CurrentThrow().Tocount();
        EXPECT_EQ(counts, c.counts) << c.points << " " << c.darts.back();
        EXPECT_EQ(game->isGameOver(), c.over) << c.points << " " << c.darts.back();
    }
}

TEST(Elimination, RunningScoresSendOpponentsBack)
{
    struct Case {
        const char* what;
        int thrower;
        std::vector<int> others;
        Darts darts;
        std::vector<int> othersAfter;
        int throwerAfter;
    };
    // In the bust case, the running totals are 270, then 290, which sends the opponent at 290 back
    // to 0. The T20 then takes the total to 350, a bust, yet the opponent stays at 0 while the
    // thrower returns to 250.
    const Case cases[] = {
        {"all three darts", 120, {180}, {"T20", "0", "0"}, {0}, 180},
        {"the second dart's total", 100, {140, 160}, {"LS20", "LS20", "LS20"}, {0, 0}, 160},
        {"no match", 100, {150}, {"LS20", "LS20", "LS20"}, {150}, 160},
        {"a bust still sends back", 250, {290}, {"LS20", "LS20", "T20"}, {0}, 250},
    };
    for (const auto& c : cases) {
        auto game = NewElimination(1 + static_cast<int>(c.others.size()));
        Turns(*game, 0).SetPoints(c.thrower);
        for (std::size_t i = 0; i < c.others.size(); ++i)
            Turns(*game, static_cast<int>(i) + 1).SetPoints(c.others[i]);
        // A score is matched after each dart: 100 becomes 120, 140, 160, hitting the opponents at
        // 140 and 160 but passing the one at 150.
        PlayTurn(*game, c.darts);
        for (std::size_t i = 0; i < c.others.size(); ++i)
            EXPECT_EQ(Turns(*game, static_cast<int>(i) + 1).Points(), c.othersAfter[i]) << c.what;
        EXPECT_EQ(Turns(*game, 0).Points(), c.throwerAfter) << c.what;
    }
}

TEST(Elimination, UndoBringsBackTheOpponentSentToZero)
{
    auto game = NewElimination(2);
    // Even before any turn the game offers taking back a dart.
    EXPECT_TRUE(game->CanUndoThrow());
    PlayTurn(*game, {"T20", "T20", "T20"});
    PlayTurn(*game, {"T20", "T20", "0"});
    PlayTurn(*game, {"LS20", "0", "0"}); // Ann 180 -> 200 passes nobody
    PlayTurn(*game, {"T20", "0", "0"});  // Bob 120 -> 180 ... Ann is at 200
    PlayTurn(*game, {"0", "0", "0"});
    PlayTurn(*game, {"LS20", "0", "0"}); // Bob 180 -> 200 sends Ann back
    EXPECT_EQ(Turns(*game, 0).Points(), 0);
    EXPECT_EQ(Turns(*game, 1).Points(), 200);
    // Takes back Bob's 180 → 200. Ann's 200 returns and the turn is Bob's again.
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentPlayer(), 1);
    EXPECT_EQ(Turns(*game, 0).Points(), 200);
    EXPECT_EQ(Turns(*game, 1).Points(), 180);

}

TEST(Elimination, UndoOfTheOpeningTurnClosesThePlayerAgain)
{
    auto game = NewElimination(2, false, true);
    ASSERT_TRUE(game->CanUndoThrow());
    // With double in, the LS20 before D5 is voided, so Ann has 10 + 20 = 30.
    PlayTurn(*game, {"LS20", "D5", "LS20"}); // the first single is voided
    EXPECT_EQ(Turns(*game, 0).Points(), 30);
    PlayTurn(*game, {"0", "0", "0"});
    // Takes back Bob's empty turn, then Ann's opening turn.
    game->UndoCheckin();
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(Turns(*game, 0).Points(), 0);
    // After the undo Ann is no longer open, so her next singles score nothing.
    EXPECT_FALSE(Turns(*game, 0).Doubleincomplete());
    PlayTurn(*game, {"LS20", "LS20", "LS20"}); // not open: nothing counts
    EXPECT_EQ(Turns(*game, 0).Points(), 0);
}

TEST(Elimination, DoubleInOpensOnTheFirstDouble)
{
    auto game = NewElimination(2, true, true);
    // The T20 before D5 is voided, then D5 and T20 give 70.
    PlayTurn(*game, {"T20", "D5", "T20"});
    EXPECT_EQ(Turns(*game, 0).Points(), 70);
    // The voided dart stays in the turn as the miss "0".
    EXPECT_EQ(Turns(*game, 0).Get(0).Hit(1).HitIndex(), "0");
    EXPECT_TRUE(Turns(*game, 0).Doubleincomplete());
    PlayTurn(*game, {"T20", "T20", "T20"});
    // Bob never hits a double, so his three trebles score nothing.
    EXPECT_EQ(Turns(*game, 1).Points(), 0);
}

TEST(Elimination, CheckoutShownCountingUp)
{
    struct Case {
        int points;
        bool doubleOut;
        bool shown;
    };
    // The checkout shows when 301 minus the score is finishable: double out shows 170 and 2 left
    // but not 171 or 1; single out shows 180 and 1 left but not 181.
    const Case cases[] = {
        {131, true, true},  {130, true, false}, {299, true, true}, {300, true, false},
        {300, false, true}, {121, false, true}, {120, false, false},
    };
    for (const auto& c : cases) {
        auto game = NewElimination(1, c.doubleOut);
        Turns(*game, 0).SetPoints(c.points);
        EXPECT_EQ(game->ShowNextthrow(), c.shown) << c.points << " " << c.doubleOut;
    }
    auto game = NewElimination(1);
    EXPECT_TRUE(game->ShowsCheckout());
    EXPECT_TRUE(game->CheckoutCountsUp());
    Turns(*game, 0).SetPoints(100);
    // 100 plus the T20 already entered leaves 141, which shows.
    game->AddPoint("T20"); // the darts of the turn count as thrown: 141 left
    EXPECT_TRUE(game->ShowNextthrow());
}

TEST(Elimination, GameToTheEnd)
{
    CatalogueSettings settings;
    settings.eliminationDoubleOut = true;
    // Catalogue entry 30 must build an Elimination that carries the double-out setting.
    auto created = CreateCatalogueGame(30, settings);
    auto* game = dynamic_cast<Elimination*>(created.get());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->DoubleOut());
    EXPECT_FALSE(game->DoubleIn());
    AddPlayers(*game, {"Ann", "Bob"});
    game->InitGame();
    game->StartNewGame();
    EXPECT_EQ(game->GameTyp(), "constelimination");
    EXPECT_EQ(game->CaptionName(), "Elimination");
    EXPECT_EQ(game->Targetvalue(), 301);
    PlayTurn(*game, {"T20", "T20", "T20"});
    PlayTurn(*game, {"T20", "T20", "LS20"});
    // Ann: 180 then 60 + 57 + 1 = 118 makes 298. Bob has 140 and misses next.
    PlayTurn(*game, {"T20", "T19", "LS1"}); // 298
    PlayTurn(*game, {"0", "0", "0"});
    EXPECT_EQ(game->LeadingPlayer(), 0);
    // 299, then D1 reaches exactly 301 on a double.
    game->AddPoint("LS1");
    game->AddPoint("D1");
    EXPECT_TRUE(game->isGameOver());
    // No dart is taken once the game is over.
    EXPECT_FALSE(game->AddPoint("0"));
    // Check-in adds the finishing darts to Ann's 301 and leaves her as the current player instead
    // of passing the turn on.
    game->CheckinThrow();
    EXPECT_EQ(Turns(*game, 0).Points(), 301);
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann after 3 rounds");

    // The settings are reused with the flags swapped, to show that each flag reaches the game on
    // its own.
    settings.eliminationDoubleIn = true;
    settings.eliminationDoubleOut = false;
    auto other = CreateCatalogueGame(30, settings);
    EXPECT_TRUE(other->DoubleIn());
    EXPECT_FALSE(other->DoubleOut());
}

TEST(Highscore, SevenRoundsAndTheMessages)
{
    // Catalogue entry 31 builds the Highscore game.
    auto created = CreateCatalogueGame(31, CatalogueSettings{});
    auto* solo = dynamic_cast<Highscore*>(created.get());
    ASSERT_NE(solo, nullptr);
    AddPlayers(*solo, {"Ann"});
    solo->InitGame();
    solo->StartNewGame();
    EXPECT_EQ(solo->GameTyp(), "consthighscore");
    EXPECT_EQ(solo->CaptionName(), "Highscore");
    EXPECT_EQ(solo->MaxRound(), 7);
    for (int round = 1; round <= 7; ++round) {
        ASSERT_FALSE(solo->isGameOver());
        PlayTurn(*solo, {"T20", "0", "0"});
    }
    EXPECT_TRUE(solo->isGameOver());
    // Seven rounds of one T20: 7 × 60 = 420.
    EXPECT_EQ(Turns(*solo, 0).Points(), 420);
    // With one player the message names no winner, only the points.
    EXPECT_EQ(solo->GetGameOverMessage(), "Game over. mit 420 Punkten");

    Highscore duel;
    AddPlayers(duel, {"Ann", "Bob"});
    duel.InitGame();
    duel.StartNewGame();
    for (int round = 1; round <= 7; ++round) {
        PlayTurn(duel, {"T20", "0", "0"});
        // Bob's extra single gives 7 × 61 = 427 against Ann's 420.
        PlayTurn(duel, {"T20", "LS1", "0"});
    }
    EXPECT_TRUE(duel.isGameOver());
    EXPECT_EQ(duel.LeadingPlayer(), 1);
    EXPECT_EQ(duel.GetGameOverMessage(), "Game over. The Winner is: Bob mit 427 Punkten");
}

TEST(Highscore, UndoAndTies)
{
    Highscore game;
    AddPlayers(game, {"Ann", "Bob"});
    game.InitGame();
    game.StartNewGame();
    PlayTurn(game, {"T20", "0", "0"});
    PlayTurn(game, {"T20", "0", "0"});
    EXPECT_EQ(game.LeadingPlayer(), 0); // a tie goes to the earlier player
    // Takes back Bob's T20: the turn returns to him with 0 points.
    game.UndoCheckin();
    EXPECT_EQ(game.CurrentPlayer(), 1);
    EXPECT_EQ(Turns(game, 1).Points(), 0);
    PlayTurn(game, {"T19", "0", "0"});
    EXPECT_EQ(Turns(game, 1).Points(), 57);
}

TEST(CheckoutGame, NextScoreAfterACheckout)
{
    // Three tables: routes for 58, 61 and 71; for 57, 61 and 72 with gaps; and a sparse one for 2,
    // 4, 50 and 161.
    const std::string full = TableFolder("full", {58, 61, 71});
    const std::string gaps = TableFolder("gaps", {57, 61, 72});
    const std::string low = TableFolder("low", {2, 4, 50, 161});
    struct Case {
        const char* what;
        CheckoutOptions options;
        std::vector<Darts> turns;
        int next;
    };
    // Worked cases: 61 finished in one turn goes up 10 to 71, or to 72 when 71 has no route.
    // Finished later it goes down 3 to 58, or to 57 past the missing 58. 61 − 8 = 53 has no route,
    // so the next listed below is 50. 50 + 10 = 60 leads up to 161, the next listed above. Scores
    // never drop below 2.
    const Case cases[] = {
        {"in one turn: up", {61, 10, 3, false, full}, {{"T15", "D8"}}, 71},
        {"in one turn: up to the next score with a route", {61, 10, 3, false, gaps}, {{"T15", "D8"}}, 72},
        {"in the second turn: down", {61, 10, 3, false, full}, {{"0", "0", "0"}, {"T15", "D8"}}, 58},
        {"down to the next score with a route", {61, 10, 3, false, gaps}, {{"0", "0", "0"}, {"T15", "D8"}}, 57},
        {"without a table up", {61, 10, 3, false, ""}, {{"T15", "D8"}}, 71},
        {"without a table down", {61, 10, 3, false, ""}, {{"LS1", "0", "0"}, {"LS20", "D20"}}, 58},
        {"one turn only: a miss lowers at once", {61, 10, 3, true, full}, {{"0", "0", "0"}}, 58},
        {"a bust ends the one turn too", {61, 10, 3, true, ""}, {{"T20", "LS1"}}, 58},
        {"never below 2", {4, 10, 3, true, ""}, {{"0", "0", "0"}}, 2},
        {"never below 2 with a table", {4, 10, 3, true, low}, {{"0", "0", "0"}}, 2},
        {"down past a missing route", {61, 10, 8, true, low}, {{"0", "0", "0"}}, 50},
        {"up past the last route", {50, 10, 3, false, low}, {{"D25"}}, 161},
    };
    for (const auto& c : cases) {
        auto game = NewCheckoutGame(c.options);
        for (const auto& turn : c.turns)
            PlayTurn(*game, turn);
        // The training's current checkout and the player's score must agree on the next start.
        EXPECT_EQ(game->CurrentCheckout(), c.next) << c.what;
        EXPECT_EQ(Turns(*game, 0).Points(), c.next) << c.what;
        EXPECT_FALSE(game->isGameOver()) << c.what;
    }
}

TEST(CheckoutGame, AScorePastOneHundredSeventyEndsTheTraining)
{
    struct Case {
        int start;
        std::string iniPath;
        Darts finish;
    };
    // 161 + 10 = 171 passes 170 and ends the training. From 160 the table lists 170, so play goes
    // on. From 150 nothing is listed above, so the training ends.
    const Case cases[] = {
        {161, "", {"T20", "T17", "D25"}},
        {160, TableFolder("high", {160, 161, 170}), {"T20", "T20", "D20"}}, // 170 has a route: not over
        {150, TableFolder("none", {150}), {"T20", "T20", "D15"}},
    };
    // Parallel to cases, by index.
    const bool over[] = {true, false, true};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto game = NewCheckoutGame({cases[i].start, 10, 3, false, cases[i].iniPath});
        PlayTurn(*game, cases[i].finish);
        EXPECT_EQ(game->isGameOver(), over[i]) << cases[i].start;
        // After the turn is checked in, CheckinAllowed must match the game-over state.
        EXPECT_EQ(game->CheckinAllowed(), over[i]) << cases[i].start;
    }
    auto game = NewCheckoutGame({161, 10, 3, false, ""});
    PlayTurn(*game, {"T20", "T17", "D25"});
    EXPECT_EQ(game->GetGameOverMessage(), "Training beendet.");
    EXPECT_EQ(game->LeadingPlayer(), 0);
    // A finished training accepts no more darts.
    EXPECT_FALSE(game->AddPoint("T20"));
}

// A finished checkout is a game of its own; it is recorded once the player
// has gone on (the next turn) or the training ends, so that until then its
// finishing turn can still be taken back.
TEST(CheckoutGame, EachCheckoutIsRecordedByTheInnerGameOnceThePlayerGoesOn)
{
    FakeRecorder recorder;
    auto game = NewCheckoutGame({61, 10, 3, false, ""});
    // The recorder is attached before any turn, so every commit shows up in committed.
    game->SetRecorder(&recorder);
    PlayTurn(*game, {"0", "0", "0"});
    PlayTurn(*game, {"T15", "D8"});
    // The 61 checkout is finished in its second turn, but it is not recorded yet, so that turn can
    // still be taken back.
    EXPECT_TRUE(recorder.committed.empty());
    // The first turn at the next score, 61 − 3 = 58, is what records the 61 checkout.
    PlayTurn(*game, {"0", "0", "0"}); // the first turn at 58
    ASSERT_FALSE(recorder.committed.empty());
    EXPECT_EQ(recorder.committed.front().what, "game");
    // The game record carries the training's game type after a "|" separator.
    EXPECT_NE(recorder.committed.front().a.find("|constpractice_checkoutgame"), std::string::npos);
    int turns = 0;
    for (const auto& call : recorder.committed) {
        if (call.what == "throw") {
            ++turns;
            EXPECT_EQ(call.a, "id-Ann");
        }
    }
    // Exactly the two turns of the 61 checkout are recorded, both for Ann.
    EXPECT_EQ(turns, 2);
    const std::size_t recorded = recorder.committed.size();
    // Ending while 58 is still unfinished adds nothing.
    game->GameOver(); // the unfinished checkout is no game
    EXPECT_EQ(recorder.committed.size(), recorded);
    PlayTurn(*game, {"T18", "D2"}); // 58 finished
    // The finished 58 is recorded by this call alone, and the GameOver that follows must not
    // record it again.
    game->StoreFinishedParts(); // closed without recording the training
    EXPECT_GT(recorder.committed.size(), recorded);
    const std::size_t both = recorder.committed.size();
    game->GameOver();
    EXPECT_EQ(recorder.committed.size(), both); // never twice
}

TEST(CheckoutGame, DartsTurnsAndUndo)
{
    FakeRecorder recorder;
    auto game = NewCheckoutGame({61, 10, 3, false, ""});
    game->SetRecorder(&recorder);
    EXPECT_EQ(game->GameTyp(), "constpractice_checkoutgame");
    EXPECT_EQ(game->CaptionName(), "Checkout Trainingspiel");
    EXPECT_TRUE(game->DoubleOut());
    EXPECT_TRUE(game->ShowsCheckout());
    EXPECT_TRUE(game->ShowNextthrow());
    EXPECT_EQ(Turns(*game, 0).Points(), 61);
    EXPECT_TRUE(game->CanUndoThrow());
    EXPECT_FALSE(game->CanUndoCheckin());

    // 61 − 60 leaves 1, a bust. The turn may be checked in at once, but ClearDart takes the dart
    // back instead.
    game->AddPoint("T20"); // 1 left: a bust, the turn may be checked in at once
    EXPECT_FALSE(Turns(*game, 0).CurrentThrow().Tocount());
    EXPECT_TRUE(game->CheckinAllowed());
    game->ClearDart();
    EXPECT_TRUE(Turns(*game, 0).CurrentThrow().Tocount());
    // 61 − 1 = 60, and the round moves to 2.
    PlayTurn(*game, {"LS1", "0", "0"});
    EXPECT_EQ(Turns(*game, 0).Points(), 60);
    EXPECT_EQ(game->Round(), 2);
    EXPECT_TRUE(game->CanUndoCheckin());
    // Taking back the only turn restores 61 and round 1, and leaves nothing more to take back.
    game->UndoCheckin();
    EXPECT_EQ(Turns(*game, 0).Points(), 61);
    EXPECT_EQ(game->Round(), 1);
    EXPECT_FALSE(game->CanUndoCheckin());

    game->AddPoint("T15");
    game->AddPoint("D8");
    EXPECT_FALSE(game->isGameOver());
    EXPECT_TRUE(game->CheckinAllowed()); // the checkout is finished
    // Once the checkout is finished, no further dart is taken until the turn is checked in.
    EXPECT_FALSE(game->AddPoint("0"));   // no dart after the finish
    game->CheckinThrow();
    // Finished in one turn: 61 + 10 = 71.
    EXPECT_EQ(game->CurrentCheckout(), 71);
    EXPECT_EQ(Turns(*game, 0).Count(), 1); // the taken-back turn is gone

    // The finishing turn can be taken back: the checkout is played on.
    ASSERT_TRUE(game->CanUndoCheckin());
    // Undoing the finishing turn reopens the 61 checkout in both the training and its inner game.
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentCheckout(), 61);
    EXPECT_EQ(Turns(*game, 0).Points(), 61);
    EXPECT_EQ(Turns(*game, 0).Count(), 0);
    EXPECT_EQ(game->Round(), 1);
    EXPECT_EQ(game->CurrentGame()->PlayerList().Get(0).MyThrowList().Count(), 0);
    PlayTurn(*game, {"LS1", "0", "0"}); // not finished in one turn now
    // 60 − 60 = 0 on a treble in double out is a bust, so 60 stays.
    PlayTurn(*game, {"T20"});           // 0 left? no: 60 - 60 = 0 is no double: a bust
    PlayTurn(*game, {"LS20", "D20"});
    // Finished in its third turn, so 61 − 3 = 58, and still nothing is recorded.
    EXPECT_EQ(game->CurrentCheckout(), 58); // finished in more than one turn: down by 3
    EXPECT_TRUE(recorder.committed.empty());

    PlayTurn(*game, {"0", "0", "0"}); // the player goes on: 61 is recorded
    ASSERT_FALSE(recorder.committed.empty());
    // Undo takes back only the miss at 58. The recorded 61 checkout cannot be reopened.
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentCheckout(), 58);
    EXPECT_FALSE(game->CanUndoCheckin()); // the recorded checkout stays
    EXPECT_EQ(Turns(*game, 0).Points(), 58);
}

TEST(CheckoutGame, CatalogueOptionsAndSettings)
{
    CatalogueSettings settings;
    settings.checkoutStart = 40;
    settings.checkoutUp = 7;
    settings.checkoutDown = 25;
    // checkoutAlways false becomes FinishinOne true below, and masterOut becomes TripleOut.
    settings.checkoutAlways = false;
    settings.masterOut = true;
    settings.iniPath = "/data/";
    auto created = CreateCatalogueGame(26, settings);
    auto* game = dynamic_cast<CheckoutgamePractice*>(created.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->StartValue(), 40);
    EXPECT_EQ(game->Upvalue(), 7);
    // A down value of 25 is cut to 20. SetProperty below likewise accepts 20 but refuses 21.
    EXPECT_EQ(game->Downvalue(), 20);
    EXPECT_TRUE(game->FinishinOne());
    EXPECT_TRUE(game->TripleOut());
    EXPECT_EQ(game->IniPath(), "/data/");

    CheckoutgamePractice fresh;
    AddPlayers(fresh, {"Ann"});
    EXPECT_TRUE(fresh.SetProperty("Upvalue", "12"));
    EXPECT_TRUE(fresh.SetProperty("Downvalue", "20"));
    EXPECT_FALSE(fresh.SetProperty("Downvalue", "21"));
    // An up value of 0 is refused.
    EXPECT_FALSE(fresh.SetProperty("Upvalue", "0"));
    EXPECT_TRUE(fresh.SetProperty("FinishinOne", "1"));
    EXPECT_TRUE(fresh.SetProperty("TripleOut", "1"));
    EXPECT_EQ(fresh.Upvalue(), 12);
    EXPECT_EQ(fresh.Downvalue(), 20);
    fresh.InitGame();
    fresh.StartNewGame();
    // No start value was set, so the default of 61 applies.
    EXPECT_EQ(fresh.StartValue(), 61); // none set: 61
    PlayTurn(fresh, {"LS1", "T20"}); // master out finishes on a treble
    // LS1 + T20 finishes 61 on a treble under TripleOut in one turn, so 61 + 12 = 73.
    EXPECT_EQ(fresh.CurrentCheckout(), 73);
}


TEST(CheckoutGame, ShippedTableSkipsScoresWithoutAFinish)
{
    struct Case {
        int start, up, down;
        bool finishInOne;
        Darts turn;
        int next;
    };
    // With the shipped table, 160 + 2 = 162 has no route, nor has 163, so the next score is 164.
    // Missing 167 in one turn goes down 3 to 164.
    const Case cases[] = {
        {61, 10, 3, false, {"T15", "D8"}, 71},
        {160, 2, 3, false, {"T20", "T20", "D20"}, 164}, // 162 and 163 have no finish
        {167, 3, 3, true, {"0", "0", "0"}, 164},
        {170, 3, 3, true, {"0", "0", "0"}, 167},        // 169 and 168 have no finish
        {160, 10, 3, false, {"T20", "T20", "D20"}, 170},
    };
    for (const auto& c : cases) {
        // Uses the shipped checkout table from the source data folder.
        auto game = NewCheckoutGame({c.start, c.up, c.down, c.finishInOne, OCHEBOX_SOURCE_DATA_DIR});
        PlayTurn(*game, c.turn);
        EXPECT_EQ(game->CurrentCheckout(), c.next) << c.start;
    }
}
