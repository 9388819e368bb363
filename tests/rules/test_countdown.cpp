/*
 * Checks the countdown rules through FifeO1DOut and the other countdown classes. Covered are
 * busts, double, triple and fixed-value outs, double-in, taking back darts and turns, the leader
 * and game-over messages, and the constants set by the classes and the catalogue. GameAt builds a
 * one-player game, applies the options between InitGame and StartNewGame, and then overwrites the
 * points left. Darts go in through AddPoint, CheckinThrow closes a turn, and most checks read the
 * current player's throw list.
 */
#include "rules/countdowngame.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"

#include <gtest/gtest.h>

using namespace ochebox;

namespace {

// The defaults give plain double out; a fixed value of 0 leaves any double allowed.
struct Options {
    bool doubleOut = true;
    bool tripleOut = false;
    bool doubleIn = false;
    int fixedIn = 0;
    int fixedOut = 0;
};

// A one-player countdown game whose player has `points` to go.
std::unique_ptr<CountDownGame> GameAt(int points, Options o = {})
{
    auto game = std::make_unique<FifeO1DOut>();
    game->PlayerList().Add(std::make_unique<Playerclass>("p"));
    game->InitGame();
    // The options are set after InitGame, which sets the class defaults, so they win over those
    // defaults.
    game->SetDoubleOut(o.doubleOut);
    game->SetTripleOut(o.tripleOut);
    game->SetDoubleIn(o.doubleIn);
    game->SetFixedDoubleInBaseValue(o.fixedIn);
    game->SetFixedDoubleOutBaseValue(o.fixedOut);
    game->StartNewGame();
    game->CurrentPlayerObject().MyThrowList().SetPoints(points);
    return game;
}

ThrowListClass& Turns(BaseGameClass& game)
{
    return game.CurrentPlayerObject().MyThrowList();
}

} // namespace

TEST(CountDown, BustAndFinishingRules)
{
    struct Case {
        int points;
        std::vector<const char*> darts;
        Options options;
        bool counts;
        bool over;
    };
    // Aggregate order: singleOut turns double out off, and masterOut turns triple out on as well.
    const Options singleOut{false};
    const Options masterOut{true, true};
    // counts is the current turn's Tocount after the last accepted dart, so false means a bust.
    // over is isGameOver.
    const Case cases[] = {
        {40, {"D20"}, {}, true, true},
        {40, {"T20"}, {}, false, false},
        {40, {"LS20", "LS19"}, {}, false, false},   // leaves 1
        {40, {"LS20", "D10"}, {}, true, true},
        {40, {"LS20", "LS20"}, {}, false, false},   // the last dart is no double
        {40, {"LS20", "LS20"}, singleOut, true, true},
        {40, {"T20"}, singleOut, false, false},
        {32, {"SS16", "D8"}, {}, true, true},
        {32, {"SS16", "SS16"}, {}, false, false},
        {30, {"T10"}, {}, false, false},
        {30, {"T10"}, masterOut, true, true},
        {50, {"D25"}, {}, true, true},
        {60, {"T20", "0"}, {}, false, false},       // a miss after the finish cannot follow; bust stays
        {3, {"LS1"}, {}, true, false},              // leaves 2
    };
    for (const auto& c : cases) {
        auto game = GameAt(c.points, c.options);
        bool counts = true;
        for (const char* dart : c.darts) {
            // A refused dart ends the loop, and counts keeps the value from the last accepted
            // dart.
            if (!game->AddPoint(dart))
                break;
            counts = Turns(*game).CurrentThrow().Tocount();
        }
        EXPECT_EQ(counts, c.counts) << c.points << " " << c.darts.front();
        EXPECT_EQ(game->isGameOver(), c.over) << c.points << " " << c.darts.front();
    }
}

TEST(CountDown, AFinishedGameRefusesFurtherDarts)
{
    auto game = GameAt(40);
    ASSERT_TRUE(game->AddPoint("D20"));
    EXPECT_FALSE(game->AddPoint("T20"));
    EXPECT_TRUE(game->CheckinAllowed());
    game->CheckinThrow();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->Round(), 1); // the winner stays current, the round stays
    EXPECT_EQ(Turns(*game).Points(), 0);
}

TEST(CountDown, LasVegasGivenDoubleOut)
{
    struct Case {
        int points;
        std::vector<const char*> darts;
        bool counts;
        bool over;
    };
    const Case cases[] = {
        {40, {"LS10"}, false, false},  // 30 left is below 32
        {40, {"LS8"}, true, false},    // 32 left
        {32, {"D16"}, true, true},
        {32, {"D8"}, false, false},    // 16 left, below 32
        {50, {"D25"}, false, false},   // the wrong double
    };
    for (const auto& c : cases) {
        // With fixedOut 16 only D16 finishes, and the rest must never fall below 32, which is 2 ×
        // 16.
        Options options;
        options.fixedOut = 16;
        auto game = GameAt(c.points, options);
        for (const char* dart : c.darts)
            game->AddPoint(dart);
        EXPECT_EQ(Turns(*game).CurrentThrow().Tocount(), c.counts) << c.points << " " << c.darts.front();
        EXPECT_EQ(game->isGameOver(), c.over) << c.points << " " << c.darts.front();
    }
}

TEST(CountDown, DoubleIn)
{
    Options options;
    options.doubleIn = true;
    options.fixedIn = 25;
    auto game = GameAt(301, options);
    game->AddPoint("D20");
    // Until the fixed double-in D25 is hit, darts are stored as "0" and the player stays closed.
    EXPECT_EQ(Turns(*game).CurrentThrow().Hit(1).HitIndex(), "0");
    EXPECT_FALSE(Turns(*game).Doubleincomplete());
    game->AddPoint("D25");
    EXPECT_TRUE(Turns(*game).Doubleincomplete());
    game->AddPoint("T20");
    // From D25 on, the darts count: 50 + 60 = 110.
    EXPECT_EQ(Turns(*game).CurrentThrow().GetThrowValue(false), 110);

    // Taking back the opening dart closes the player again.
    game->ClearDart();
    game->ClearDart();
    EXPECT_FALSE(Turns(*game).Doubleincomplete());
    game->AddPoint("LS20");
    EXPECT_EQ(Turns(*game).CurrentThrow().Hit(2).HitIndex(), "0");
}

TEST(CountDown, UndoOfTheOpeningTurnClosesThePlayer)
{
    Options options;
    options.doubleIn = true;
    auto game = GameAt(301, options);
    game->PlayerList().Add(std::make_unique<Playerclass>("q"));
    for (const char* dart : {"D20", "T20", "T20"})
        game->AddPoint(dart);
    // Taking back the checked-in opening turn returns to player 0, with 301 points and double-in
    // not complete.
    game->CheckinThrow();
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_FALSE(Turns(*game).Doubleincomplete());
    EXPECT_EQ(Turns(*game).Points(), 301);
}

TEST(CountDown, ClearingTheBustingDartLetsTheTurnCountAgain)
{
    auto game = GameAt(40);
    game->AddPoint("LS20");
    game->AddPoint("T20");
    EXPECT_FALSE(Turns(*game).CurrentThrow().Tocount());
    // The busting dart turns the turn uncounted and the earlier dart invalid, and clearing it
    // restores both.
    EXPECT_FALSE(Turns(*game).CurrentThrow().Hit(1).Valid());
    EXPECT_TRUE(game->ClearDart());
    EXPECT_TRUE(Turns(*game).CurrentThrow().Tocount());
    EXPECT_TRUE(Turns(*game).CurrentThrow().Hit(1).Valid());
}

TEST(CountDown, ABustIsStoredAndScoresNothing)
{
    auto game = GameAt(40);
    game->PlayerList().Add(std::make_unique<Playerclass>("q"));
    game->AddPoint("T20");
    // The busted turn is stored, uncounted, with the points kept at 40 and no average, and play
    // passes to player 1.
    game->CheckinThrow();
    const ThrowListClass& list = game->PlayerList().Get(0).MyThrowList();
    EXPECT_EQ(list.Points(), 40);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Get(0).Tocount());
    // Only one dart was thrown, so slot 2 holds "na".
    EXPECT_EQ(list.Get(0).Hit(2).HitIndex(), "na");
    EXPECT_DOUBLE_EQ(list.Average(), 0.0);
    EXPECT_EQ(game->CurrentPlayer(), 1);
    // Player 0 is left with a fresh turn that counts.
    EXPECT_TRUE(game->PlayerList().Get(0).MyThrowList().CurrentThrow().Tocount());
}

TEST(CountDown, LeaderAndMessages)
{
    auto game = std::make_unique<FifeO1DOut>();
    for (const char* nick : {"Ann", "Bob"}) {
        auto player = std::make_unique<Playerclass>(nick);
        player->SetNickName(nick);
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    game->StartNewGame();
    // Before any points change, player 0 leads. After the change, the player with fewer points
    // left leads.
    EXPECT_EQ(game->LeadingPlayer(), 0);
    game->PlayerList().Get(0).MyThrowList().SetPoints(301);
    game->PlayerList().Get(1).MyThrowList().SetPoints(280);
    EXPECT_EQ(game->LeadingPlayer(), 1);
    // The message names the leader's nickname and the round count.
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Bob after 1 rounds");

    auto solo = GameAt(40);
    // Eleven turns of three misses, then D20 in the twelfth turn, so the solo message counts 12
    // rounds.
    for (int i = 0; i < 11; ++i) {
        for (int d = 0; d < 3; ++d)
            solo->AddPoint("0");
        solo->CheckinThrow();
    }
    solo->AddPoint("D20");
    solo->CheckinThrow();
    EXPECT_EQ(solo->GetGameOverMessage(), "Game over after 12 rounds");
}

TEST(CountDown, ClassesSetTheirConstantsCaptionsAndStartValues)
{
    struct Case {
        const char* name;
        const char* constant;
        const char* caption;
        int start;
        bool doubleOut;
    };
    const Case cases[] = {
        {"ThreeO1SOut", "const301sout", "301 straight out", 301, false},
        {"ThreeO1DOut", "const301dout", "301 double out", 301, true},
        {"FifeO1SOut", "const501sout", "501 straight out", 501, false},
        {"FifeO1DOut", "const501dout", "501 double out", 501, true},
        {"practice_FifeO1DOut", "constpractice_501dout", "501 double out practice mode", 501, true},
        {"practice_501vsComputer", "constpractice_computer501", "Training gegen Computer", 501, true},
        {"practice_computerAVG", "constpractice_computerAVG", "Training gegen eigenen Schnitt", 501, true},
        {"practice_computerBEST", "constpractice_computerBEST", "Training gegen bestes Spiel", 501, true},
        {"CheckOut", "constpractice_checkout", "Checkout Trainingsspiel", 170, true},
        {"Lasvegas", "constlasvegas", "Las Vegas, 301 Double in/out, vorgegebene Werte", 301, true},
    };
    for (const auto& c : cases) {
        auto game = CreateGameByClassName(c.name);
        ASSERT_TRUE(game) << c.name;
        game->InitGame();
        EXPECT_EQ(game->GameTyp(), c.constant);
        EXPECT_EQ(game->CaptionName(), c.caption);
        EXPECT_EQ(game->StartValue(), c.start) << c.name;
        EXPECT_EQ(game->DoubleOut(), c.doubleOut) << c.name;
        // Every countdown class checked here shows checkout advice.
        EXPECT_TRUE(game->ShowsCheckout());
    }
    auto dummy = CreateGameByClassName("CheckOutDummy");
    // CheckOutDummy keeps a start value set before InitGame and reports the checkout-game
    // constant.
    dummy->SetStartValue(77);
    dummy->InitGame();
    EXPECT_EQ(dummy->GameTyp(), "constpractice_checkoutgame");
    EXPECT_EQ(dummy->StartValue(), 77);
    EXPECT_TRUE(dummy->DoubleOut());
    // An unknown class name gives nullptr.
    EXPECT_EQ(CreateGameByClassName("NoSuchGame"), nullptr);
}

TEST(CountDown, CatalogueEntriesOfTheCountdownGames)
{
    CatalogueSettings settings;
    settings.masterOut = true;
    settings.doubleIn501 = true;
    // Entry 4 with masterOut and doubleIn501 set gets both triple out and double in.
    auto game = CreateCatalogueGame(4, settings);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->TripleOut());
    EXPECT_TRUE(game->DoubleIn());

    int draws = 0;
    // Every draw is asked for with 20. The first draw, 0, sets the double-in to 25, and the
    // second, 16, sets the double-out.
    settings.random = [&](int max) {
        EXPECT_EQ(max, 20);
        return draws++ == 0 ? 0 : 16;
    };
    auto vegas = CreateCatalogueGame(34, settings);
    ASSERT_TRUE(vegas);
    EXPECT_EQ(vegas->FixedDoubleInBaseValue(), 25); // a draw of 0 is the bull
    EXPECT_EQ(vegas->FixedDoubleOutBaseValue(), 16);
    EXPECT_TRUE(vegas->DoubleIn());

    std::string error;
    // An unknown number gives nullptr and fills the error string.
    EXPECT_EQ(CreateCatalogueGame(99, settings, &error), nullptr);
    EXPECT_FALSE(error.empty());
}
