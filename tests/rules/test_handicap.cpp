// Handicaps: a countdown start score per player, free marks in cricket, and
// the suggested start scores from the players' averages. A handicap changes
// where a player starts, never the figures of his own darts.
#include "rules/countdownfigures.h"
#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/gameregistry.h"
#include "rules/handicap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

using Darts = std::vector<std::string>;

// Builds a game from its registered class name with named players; names has three entries, so
// players must not exceed 3. Options are set before InitGame so that it sees them, and
// StartNewGame leaves the first leg ready for darts.
std::unique_ptr<BaseGameClass> NewGame(
    const std::string& className, int players, const std::vector<std::pair<std::string, std::string>>& options = {})
{
    auto game = CreateGameByClassName(className);
    const char* names[] = { "Ann", "Bob", "Cid" };
    for (int i = 0; i < players; ++i) {
        auto player = std::make_unique<Playerclass>(names[i]);
        player->SetNickName(names[i]);
        game->PlayerList().Add(std::move(player));
    }
    for (const auto& [name, value] : options)
        game->SetProperty(name, value);
    game->InitGame();
    game->StartNewGame();
    return game;
}

// A handicap holding only a start score; every other member keeps its default.
Handicap Start(int start)
{
    Handicap h;
    h.start = start;
    return h;
}

// A handicap of free marks given as (number, count) pairs. A pair that SetFreeMarks refuses fails
// the test and is left out of the handicap.
Handicap Marks(std::vector<std::pair<int, int>> marks)
{
    Handicap h;
    for (const auto& [number, count] : marks)
        EXPECT_TRUE(h.SetFreeMarks(number, count)) << number;
    return h;
}

// Enters the darts of the player at the oche; checks the turn in when asked.
void Enter(BaseGameClass& game, const Darts& darts, bool checkin = true)
{
    for (const auto& dart : darts)
        ASSERT_TRUE(game.AddPoint(dart)) << dart;
    // Passing false leaves the turn open, so a test can read its Tocount flag and the game-over
    // state before CheckinThrow.
    if (checkin) {
        ASSERT_TRUE(game.CheckinAllowed());
        game.CheckinThrow();
    }
}

// The throw list carries a player's score, turns and handicap, and every check in this file reads
// Points() from it.
ThrowListClass& List(BaseGameClass& game, int player)
{
    return game.PlayerList().Get(player).MyThrowList();
}

} // namespace

// Ann (player 0) has a handicap start score and throws one turn.
TEST(Handicap, CountdownStartScores)
{
    struct Case {
        const char* what;
        const char* game;
        std::vector<std::pair<std::string, std::string>> options;
        int start;
        Darts darts;
        bool counts, over;
        int left; // after the turn is checked in
    };
    // Worked examples: from 41, the darts LS1 LS20 LS20 leave 0 on a single, which is a bust in
    // double out. With double in, LS20 does not open the player, then D20 and T20 take 401 down by
    // 100 to 301.
    const Case cases[] = {
        { "the start score finished exactly wins", "ThreeO1DOut", {}, 40, { "D20" }, true, true, 0 },
        { "straight out from the least start score", "ThreeO1SOut", {}, 2, { "LS2" }, true, true, 0 },
        { "below the handicap score is a bust", "ThreeO1DOut", {}, 40, { "T20" }, false, false, 40 },
        { "zero on a single is a bust in double out", "ThreeO1DOut", {}, 41, { "LS1", "LS20", "LS20" }, false, false,
            41 },
        { "leaving one is a bust", "FifeO1DOut", {}, 61, { "T20" }, false, false, 61 },
        { "double in from the handicap score", "FifeO1DOut", { { "DoubleIn", "1" } }, 401, { "LS20", "D20", "T20" },
            true, false, 301 },
        { "the game's own score is a valid start", "ThreeO1SOut", {}, 301, { "T20", "T20", "T20" }, true, false, 121 },
    };
    for (const auto& c : cases) {
        auto game = NewGame(c.game, 2, c.options);
        // An empty reply means the handicap was taken; refusals return their reason, as the
        // refused cases below show.
        ASSERT_EQ(game->SetHandicap(0, Start(c.start)), "") << c.what;
        EXPECT_EQ(List(*game, 0).Points(), c.start) << c.what;
        EXPECT_EQ(List(*game, 1).Points(), game->StartValue()) << c.what << ": Bob starts at the game's score";
        // Darts go in without check-in, so the bust flag and game-over state are read as the last
        // dart leaves them.
        Enter(*game, c.darts, false);
        EXPECT_EQ(List(*game, 0).CurrentThrow().Tocount(), c.counts) << c.what;
        EXPECT_EQ(game->isGameOver(), c.over) << c.what;
        if (c.over) {
            EXPECT_EQ(game->LeadingPlayer(), 0) << c.what;
        }
        // After a bust, check-in restores the score the turn began at, which is the handicap
        // start. That is why c.left equals c.start in every bust case.
        game->CheckinThrow();
        EXPECT_EQ(List(*game, 0).Points(), c.left) << c.what;
    }
}

TEST(Handicap, ANewGameStartsAtTheHandicapAgain)
{
    auto game = NewGame("FifeO1DOut", 2);
    // Bob starts this 501 double-out game from 401.
    ASSERT_EQ(game->SetHandicap(1, Start(401)), "");
    Enter(*game, { "T20", "T20", "T20" });
    Enter(*game, { "T20", "T20", "T20" });
    // Takes back Bob's 180, which had taken him from 401 to 221.
    game->UndoCheckin();
    EXPECT_EQ(List(*game, 1).Points(), 401) << "undo goes back to the handicap score";
    // A new game applies the stored handicap again rather than the game's 501.
    game->StartNewGame();
    EXPECT_EQ(List(*game, 0).Points(), 501);
    EXPECT_EQ(List(*game, 1).Points(), 401);
    // A default Handicap removes the handicap and puts Bob back at the game's score at once.
    ASSERT_EQ(game->SetHandicap(1, {}), "");
    EXPECT_EQ(List(*game, 1).Points(), 501) << "the empty handicap takes it away";
}

TEST(Handicap, RefusedHandicapsChangeNothing)
{
    struct Case {
        const char* what;
        const char* game;
        int players;
        Handicap handicap;
        std::string why;
    };
    const Case cases[] = {
        { "start below 2", "ThreeO1DOut", 2, Start(1), "a start score must be a whole number from 2 to 301, not 1" },
        { "start above the game's", "FifeO1SOut", 2, Start(502),
            "a start score must be a whole number from 2 to 501, not 502" },
        { "free marks in a countdown game", "FifeO1DOut", 2, Marks({ { 20, 3 } }),
            "this game takes a start score as its handicap, not free marks" },
        { "a start score in cricket", "CricketGame", 2, Start(301),
            "this game takes free marks as its handicap, not a start score" },
        { "Las Vegas", "Lasvegas", 2, Start(201), "this game takes no handicap" },
        { "the checkout training", "CheckOut", 1, Start(101), "this game takes no handicap" },
        { "Elimination", "Elimination", 2, Start(101), "this game takes no handicap" },
        { "cricket training alone", "CricketGamePractice", 1, Marks({ { 20, 3 } }),
            "free marks are a handicap against an opponent: this game has one player" },
        { "no such player", "FifeO1DOut", 2, Start(401), "there is no player 3" },
    };
    for (const auto& c : cases) {
        auto game = NewGame(c.game, c.players);
        const int before = List(*game, 0).Points();
        // Only the "no such player" case uses index 2. In a two-player game that is a third
        // player, whom the message counts from 1 as "player 3".
        const int index = std::string(c.what) == "no such player" ? 2 : 0;
        EXPECT_EQ(game->SetHandicap(index, c.handicap), c.why) << c.what;
        // Whatever the refusal, player 0 must hold no handicap and keep the points he had.
        EXPECT_EQ(List(*game, 0).PlayerHandicap(), Handicap {}) << c.what;
        EXPECT_EQ(List(*game, 0).Points(), before) << c.what;
    }
    Handicap h;
    // Four marks, the number 14 and the bull 25 are each refused, and after the refusals the
    // handicap is still empty.
    EXPECT_FALSE(h.SetFreeMarks(20, 4));
    EXPECT_FALSE(h.SetFreeMarks(14, 1));
    EXPECT_FALSE(h.SetFreeMarks(25, 1));
    EXPECT_TRUE(h.Empty());

    auto game = NewGame("FifeO1DOut", 2);
    // One dart from Ann, not yet checked in, is enough: after it no player may be given a
    // handicap, so Bob stays at 501.
    Enter(*game, { "T20" }, false);
    EXPECT_EQ(game->SetHandicap(1, Start(401)), "a handicap is given before the first dart of a leg");
    EXPECT_EQ(List(*game, 1).Points(), 501);
}

// Ann (player 0) has free marks; Bob none unless the case gives him some.
TEST(Handicap, FreeMarksInCricket)
{
    struct Case {
        const char* what;
        const char* game;
        bool cutThroat;
        Handicap ann, bob;
        Darts darts;
        std::array<int, 3> marks; // of Ann's darts (toCount)
        int annPoints, bobPoints; // after the turn
    };
    // Worked example: two free marks on 20 plus a treble close 20 with the first own mark, and the
    // other two score 40. In cut throat, Ann's T20 on a 20 closed by free marks scores 60, which
    // the test expects as −60 on Bob's score.
    const Case cases[] = {
        { "closed by free marks: the first single scores", "CricketGame", false, Marks({ { 20, 3 } }), {}, { "LS20" },
            { 1, 0, 0 }, 20, 0 },
        { "two free marks: a treble is three own marks and scores two", "CricketGame", false, Marks({ { 20, 2 } }), {},
            { "T20" }, { 3, 0, 0 }, 40, 0 },
        { "free marks are no points", "CricketGame", false, Marks({ { 20, 3 }, { 19, 3 } }), {}, { "0", "0", "0" },
            { 0, 0, 0 }, 0, 0 },
        { "the opponent's free marks close it for him", "CricketGame", false, {}, Marks({ { 20, 3 } }),
            { "T20", "T20" }, { 3, 0, 0 }, 0, 0 },
        { "master: a single on a number closed by free marks scores nothing", "CricketGameMaster", false,
            Marks({ { 18, 3 } }), {}, { "LS18", "D18" }, { 1, 2, 0 }, 36, 0 },
        { "cut throat: points are taken off the open opponent", "CricketGame", true, Marks({ { 20, 3 } }), {},
            { "T20" }, { 3, 0, 0 }, 0, -60 },
        { "cut throat: an opponent closed by free marks takes nothing", "CricketGame", true, Marks({ { 20, 3 } }),
            Marks({ { 20, 3 } }), { "T20" }, { 3, 0, 0 }, 0, 0 },
    };
    for (const auto& c : cases) {
        // Every case sets CutThroat explicitly, the master game included, so the other cases run
        // with it switched off.
        auto game = NewGame(c.game, 2, { { "CutThroat", c.cutThroat ? "1" : "0" } });
        ASSERT_EQ(game->SetHandicap(0, c.ann), "") << c.what;
        ASSERT_EQ(game->SetHandicap(1, c.bob), "") << c.what;
        Enter(*game, c.darts, false);
        // Read before check-in, while the turn is still the current throw.
        const Throwclass& turn = List(*game, 0).CurrentThrow();
        EXPECT_EQ((std::array<int, 3> { turn.Hit(1).toCount(), turn.Hit(2).toCount(), turn.Hit(3).toCount() }), c.marks)
            << c.what;
        game->CheckinThrow();
        EXPECT_EQ(List(*game, 0).Points(), c.annPoints) << c.what;
        EXPECT_EQ(List(*game, 1).Points(), c.bobPoints) << c.what;
    }
}

TEST(Handicap, FreeMarksShowFromTheFirstVisitAndEndTheGame)
{
    auto game = NewGame("CricketGame", 2);
    // Numbers 15 to 19 are closed and 20 has one mark; the bull has none.
    const Handicap all = Marks({ { 15, 3 }, { 16, 3 }, { 17, 3 }, { 18, 3 }, { 19, 3 }, { 20, 1 } });
    ASSERT_EQ(game->SetHandicap(0, all), "");
    EXPECT_EQ(List(*game, 0).GetHits(15, true), 3);
    EXPECT_EQ(List(*game, 0).GetHits(20, false), 1);
    EXPECT_EQ(List(*game, 1).GetHits(20, true), 0);
    // Free marks are no darts of her own, so her MPR stays 0 before she throws.
    EXPECT_DOUBLE_EQ(List(*game, 0).MPR(), 0.0);
    // D20 closes 20 with the free mark, D25 + SS25 the bull: every number is
    // closed and nobody has more points.
    Enter(*game, { "D20", "D25" }, false);
    // After D20 and D25 the bull has only two marks, so the game goes on.
    EXPECT_FALSE(game->isGameOver());
    Enter(*game, { "SS25" }, false);
    EXPECT_TRUE(game->isGameOver());
    // Ann wins with everything closed while both players still have 0 points.
    EXPECT_EQ(game->LeadingPlayer(), 0);
    // His own darts: 2 + 2 + 1 marks in three darts.
    EXPECT_DOUBLE_EQ(List(*game, 0).MPR(), 5.0);

    // Taking a turn back never takes the free marks with it.
    auto other = NewGame("CricketGame", 2);
    ASSERT_EQ(other->SetHandicap(1, Marks({ { 20, 3 } })), "");
    // Ann throws T19 and misses; then Bob's single 20 scores 20 at once, because his free marks
    // had already closed 20.
    Enter(*other, { "T19", "0", "0" });
    Enter(*other, { "LS20", "0", "0" });
    EXPECT_EQ(List(*other, 1).Points(), 20);
    other->UndoCheckin();
    other->UndoCheckin();
    // Both turns are taken back, yet Bob still holds his three free marks on 20.
    EXPECT_EQ(List(*other, 1).GetHits(20, false), 3);
    other->StartNewGame();
    EXPECT_EQ(List(*other, 1).GetHits(20, true), 3) << "every leg starts with them";
}

// The figures of a player's own darts with a handicap, computed by hand.
TEST(Handicap, FiguresComeFromThePlayersOwnDarts)
{
    // 501 double out, Ann from 301: 180 (121 left), then T20 LS11 D25 (121).
    auto game = NewGame("FifeO1DOut", 2);
    ASSERT_EQ(game->SetHandicap(0, Start(301)), "");
    Enter(*game, { "T20", "T20", "T20" });
    Enter(*game, { "0", "0", "0" });
    Enter(*game, { "T20", "LS11", "D25" });
    ASSERT_TRUE(game->isGameOver());
    // Sums the figures of player 0's leg from her own darts only.
    CountdownFigures ann;
    ann.AddGame(*game, 0);
    EXPECT_DOUBLE_EQ(ann.Average(), 150.5); // 301 points in 6 darts
    EXPECT_DOUBLE_EQ(ann.First9Average(), 150.5);
    EXPECT_EQ(ann.n180, 1);
    EXPECT_EQ(ann.n140, 0);
    // The 180 counts only in n180 and the 121 only in n100, so the bands do not overlap.
    EXPECT_EQ(ann.n100, 1);
    // Ann threw 3 + 3 darts; the missed turn between them is Bob's.
    EXPECT_DOUBLE_EQ(ann.DartsPerLeg(), 6.0);
    // Only the last dart was thrown at a double (50 left): one dart, one hit.
    EXPECT_EQ(ann.DoubleDarts(), 1);
    EXPECT_EQ(ann.DoubleHits(), 1);
    EXPECT_DOUBLE_EQ(ann.CheckoutRate(), 100.0);
    EXPECT_DOUBLE_EQ(List(*game, 0).Average(), 150.5);

    // Cricket, Ann with two free marks on 20: T20 is three marks of her own
    // darts (as without the handicap) and scores two; LS19 one mark; a miss.
    auto cricket = NewGame("CricketGame", 2);
    ASSERT_EQ(cricket->SetHandicap(0, Marks({ { 20, 2 } })), "");
    Enter(*cricket, { "T20", "LS19", "0" });
    EXPECT_DOUBLE_EQ(List(*cricket, 0).MPR(), 4.0); // 4 marks in 3 darts
    // Two free marks plus one own mark close 20, so the other two marks of the T20 score 40. LS19
    // only marks.
    EXPECT_EQ(List(*cricket, 0).Points(), 40);
}

TEST(Handicap, SuggestedStartScores)
{
    using Averages = std::vector<std::optional<double>>;
    struct Case {
        const char* what;
        Averages averages;
        int game;
        std::vector<int> starts;
    };
    // The expected starts give the weaker player the gap in points per dart times 20. For example,
    // (54 − 42) / 3 × 20 = 80 off 301. The result is rounded to the nearest 10 with a 5 going up,
    // so 33.3 becomes 30, 5 becomes 10 and 4 becomes 0. It is capped at half the game score
    // rounded down, 150 of 301 and 250 of 501. The best recorded average keeps the game's score.
    const Case cases[] = {
        { "18 against 14 points per dart: 80 off", { 54.0, 42.0 }, 301, { 301, 221 } },
        { "the stronger one may be second", { 42.0, 54.0 }, 501, { 421, 501 } },
        { "equal averages: no handicap", { 50.0, 50.0 }, 501, { 501, 501 } },
        { "rounded down to a multiple of 10", { 60.0, 55.0 }, 501, { 501, 471 } }, // 33.3 off
        { "a half rounds up", { 60.0, 59.25 }, 501, { 501, 491 } }, // 5 off
        { "below 5 no handicap", { 60.0, 59.4 }, 501, { 501, 501 } }, // 4 off
        { "at most half of 301 off", { 90.0, 30.0 }, 301, { 301, 151 } },
        { "at most half of 501 off", { 90.0, 30.0 }, 501, { 501, 251 } },
        { "no recorded average: the game's score", { std::nullopt, 50.0 }, 501, { 501, 501 } },
        { "an average of 0 is none", { 0.0, 45.0, 60.0 }, 501, { 501, 401, 501 } },
        { "nobody recorded", { std::nullopt, std::nullopt }, 301, { 301, 301 } },
        { "no players", {}, 501, {} },
    };
    // A missing or zero average gets the game's score, and an empty list of averages gives an
    // empty list of starts.
    for (const auto& c : cases)
        EXPECT_EQ(SuggestStartScores(c.averages, c.game), c.starts) << c.what;
}
