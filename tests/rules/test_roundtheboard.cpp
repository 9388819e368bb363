/*
 * Tests for the target games built on RoundTheBoard: round the board in singles, doubles and
 * doubles with bull, Shanghai, Split Score and Bob's 27. Each test creates a game with the
 * targetplay helpers, plays whole turns or loose darts, and then checks the step index, points,
 * dart suggestions, game end and the message. PlaceAt writes a player's step and points directly,
 * so a test can start near the end without playing every turn. The catalogue and SetProperty tests
 * cover how these games are created from numbers and text.
 */
#include "rules/bobs27.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/roundtheboard.h"
#include "rules/shanghai.h"
#include "rules/splitscore.h"
#include "rules/ruleserrors.h"

#include "targetplay.h"

#include <gtest/gtest.h>

using namespace ochebox;
using namespace targetplay;

namespace {

using Strings = std::vector<std::string>;

// Puts the current player at a step with the points that go with it.
void PlaceAt(BaseGameClass& game, int step, int points)
{
    // Step and points are set together because in round the board each step hit is worth one
    // point, as the step tests below show.
    ThrowListClass& list = game.CurrentPlayerObject().MyThrowList();
    list.SetCurrentValueIndex(step);
    list.SetPoints(points);
}

} // namespace

TEST(RoundTheBoard, EachClassSetsItsTableValues)
{
    // Each row lists what one class must report after starting. SplitScore has 9 steps but a
    // MaxPoints of 21, and the bull variant has 40 steps that end on D25.
    struct Case {
        const char* className;
        const char* type;
        const char* caption;
        int maxRound;
        int maxPoints;
        int steps;
        const char* firstTarget;
        const char* lastTarget;
    };
    const Case cases[] = {
        {"RoundtheBoards", "constpractice_roundsingle", "Round the Board single fields", 60, 21, 21, "LS1", "SS25"},
        {"RoundtheBoardD", "constpractice_rounddouble", "Round the Board double fields", 60, 20, 20, "D1", "D20"},
        {"RoundtheBoardDB", "constpractice_rounddouble_bull", "Round the Board mit Bullseye im Wechsel", 160, 40, 40,
         "D1", "D25"},
        {"Shanghai", "constshanghai", "Shanghai", 7, 21, 21, "LS1", "SS25"},
        {"ShanghaiPractice", "constpractice_shanghai", "Shanghai practice mode", 7, 21, 21, "LS1", "SS25"},
        {"SplitScore", "constsplitscore", "Splitscore", 9, 21, 9, "LS15", "SS25"},
        {"Bobs27", "constbobs27", "Bobs 27", 21, 21, 21, "D1", "D25"},
    };
    for (const auto& c : cases) {
        auto base = CreateGameByClassName(c.className);
        ASSERT_TRUE(base) << c.className;
        // The cast checks that every listed class, including Shanghai, SplitScore and Bobs27,
        // derives from RoundTheBoard.
        auto* game = dynamic_cast<RoundTheBoard*>(base.get());
        ASSERT_TRUE(game) << c.className;
        game->PlayerList().Add(std::make_unique<Playerclass>("p"));
        game->InitGame();
        game->StartNewGame();
        EXPECT_EQ(game->GameTyp(), c.type);
        EXPECT_EQ(game->CaptionName(), c.caption);
        EXPECT_EQ(game->MaxRound(), c.maxRound) << c.className;
        EXPECT_EQ(game->MaxPoints(), c.maxPoints) << c.className;
        EXPECT_EQ(game->StepCount(), c.steps) << c.className;
        EXPECT_EQ(game->StepTarget(0), c.firstTarget) << c.className;
        EXPECT_EQ(game->StepTarget(c.steps - 1), c.lastTarget) << c.className;
        EXPECT_TRUE(game->ShowNextthrow());
    }
}

TEST(RoundTheBoard, StepsMoveOnlyOnHitsAndTheSuggestionAssumesHits)
{
    struct Case {
        Strings darts; // entered, not checked in
        Strings suggestion;
    };
    // The suggestion has one entry per dart. Darts already thrown show "", and the remaining
    // entries assume each of them hits. A miss such as LS5 leaves the target at 1, a hit in any
    // ring counts, and lowercase codes match.
    const Case cases[] = {
        {{}, {"LS1", "LS2", "LS3"}},
        {{"LS1"}, {"", "LS2", "LS3"}},
        {{"T1"}, {"", "LS2", "LS3"}},
        {{"LS5"}, {"", "LS1", "LS2"}},
        {{"t1", "d2"}, {"", "", "LS3"}},  // the suggestion compares ignoring case
        {{"0", "0"}, {"", "", "LS1"}},
        {{"0", "0", "0"}, {"", "", ""}}, // a complete turn has no suggestion
    };
    for (const auto& c : cases) {
        auto game = NewGame<RoundtheBoards>();
        for (const auto& dart : c.darts)
            game->AddPoint(dart);
        EXPECT_EQ(Suggestion(*game), c.suggestion) << testing::PrintToString(c.darts);
    }

    // Darts "LS1", "T2", "0" take the player to number 3 with 2 points.
    auto game = NewGame<RoundtheBoards>();
    // LS1 hits step 1, T2 hits step 2, and the miss moves nothing. That leaves index 2, whose next
    // target is 3, with 2 points, and the round moves on to 2.
    PlayTurn(*game, {"LS1", "T2", "0"});
    EXPECT_EQ(Turns(*game, 0).CurrentValueIndex(), 2);
    EXPECT_EQ(Turns(*game, 0).Points(), 2);
    EXPECT_EQ(Suggestion(*game), (Strings{"LS3", "LS4", "LS5"}));
    EXPECT_EQ(game->Round(), 2);
}

TEST(RoundTheBoard, HittingTheLastStepEndsTheGameAtOnce)
{
    auto game = NewGame<RoundtheBoards>({"Ann", "Bob"});
    // Index 20 of 21 is the last step, the bull, with 20 points already.
    PlaceAt(*game, 20, 20);
    ASSERT_TRUE(game->AddPoint("0"));
    EXPECT_FALSE(game->isGameOver());
    // Hitting the bull ends the game in the middle of the turn. The check-in is still allowed, so
    // the finishing turn can be stored.
    ASSERT_TRUE(game->AddPoint("D25"));
    EXPECT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->AddPoint("T20")); // the third dart is refused
    EXPECT_TRUE(game->CheckinAllowed());
    game->CheckinThrow();
    EXPECT_EQ(Turns(*game, 0).Points(), 21);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->CurrentPlayer(), 0); // the winner stays current
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann with 21 points.");
}

TEST(RoundTheBoard, DoublesWithBullAcceptEitherBullRing)
{
    struct Case {
        Strings darts;
        int step;
    };
    // Steps alternate between a double and the bull, and either bull ring counts. Bull darts
    // thrown before the player reaches the bull step are ignored.
    const Case cases[] = {
        {{"D1", "SS25", "D2"}, 3},
        {{"D1", "D25", "D2"}, 3},
        {{"D1", "LS2", "SS25"}, 2},
        {{"LS1", "D1", "D25"}, 2},
        {{"SS25", "D1", "0"}, 1}, // the bull does not count before its step
    };
    for (const auto& c : cases) {
        auto game = NewGame<RoundtheBoardDB>();
        PlayTurn(*game, c.darts);
        EXPECT_EQ(Turns(*game, 0).CurrentValueIndex(), c.step) << testing::PrintToString(c.darts);
        EXPECT_EQ(Turns(*game, 0).Points(), c.step);
    }
    auto game = NewGame<RoundtheBoardDB>();
    game->AddPoint("D1");
    EXPECT_EQ(Suggestion(*game), (Strings{"", "D25", "D2"}));
}

TEST(RoundTheBoard, DoublesOnlyPlayedThrough)
{
    auto game = NewGame<RoundtheBoardD>();
    int turns = 0;
    // Each turn misses with a single, then hits D n and D n+1, so it clears two steps. The 20
    // doubles take 10 turns.
    for (int n = 1; n <= 20 && !game->isGameOver(); n += 2) {
        const std::string second = n + 1 <= 20 ? "D" + std::to_string(n + 1) : "0";
        PlayTurn(*game, {"LS" + std::to_string(n), "D" + std::to_string(n), second});
        ++turns;
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(turns, 10);
    EXPECT_EQ(Turns(*game, 0).Points(), 20);
    // The message text, with its double space, is the one the game returns for a practice run.
    EXPECT_EQ(game->GetGameOverMessage(), "Practice over  with 20 points.");
}

TEST(RoundTheBoard, RoundLimitEndsTheGame)
{
    auto game = NewGame<RoundtheBoards>({"Ann", "Bob"});
    // Bob hits SS1 to SS3 in the first three rounds and nothing else. After 60 rounds, the round
    // counter stands at 61 and the game ends on the round limit.
    for (int round = 1; round <= 60; ++round) {
        PlayTurn(*game, {"0", "0", "0"});
        EXPECT_FALSE(game->isGameOver());
        PlayTurn(*game, {round <= 3 ? "SS" + std::to_string(round) : "0", "0", "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->Round(), 61);
    EXPECT_EQ(game->LeadingPlayer(), 1);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Bob with 3 points.");
}

TEST(RoundTheBoard, LeaderNeedsStrictlyMorePoints)
{
    struct Case {
        std::vector<int> points;
        int leader;
    };
    // Ties go to the earlier player: {4, 4, 1} gives player 0, and {0, 3, 3} gives player 1.
    const Case cases[] = {
        {{0, 0, 0}, 0},
        {{0, 3, 3}, 1},
        {{5, 2, 7}, 2},
        {{4, 4, 1}, 0},
    };
    for (const auto& c : cases) {
        auto game = NewGame<RoundtheBoards>({"A", "B", "C"});
        for (int i = 0; i < 3; ++i)
            Turns(*game, i).SetPoints(c.points[static_cast<std::size_t>(i)]);
        EXPECT_EQ(game->LeadingPlayer(), c.leader);
    }
}

TEST(Shanghai, SingleDoubleTrebleInOneTurnEndsTheGame)
{
    struct Case {
        Strings darts;
        int points;
        bool over;
    };
    // In a turn, the single, double and treble must each hit their own step, in any order of
    // rings. That sets the points to 21, the MaxPoints of the table, and ends the game. Otherwise
    // each hit scores one point as a step, as in round the board.
    const Case cases[] = {
        {{"SS1", "D2", "T3"}, 21, true},
        {{"T1", "LS2", "D3"}, 21, true},  // in any order
        {{"SS1", "LS2", "T3"}, 3, false},
        {{"SS1", "D2", "D3"}, 3, false},
        {{"T1", "T2", "T3"}, 3, false},
        {{"SS1", "D2", "T4"}, 2, false},  // the treble misses its step
    };
    for (const auto& c : cases) {
        auto game = NewGame<Shanghai>({"Ann", "Bob"});
        PlayTurn(*game, c.darts);
        EXPECT_EQ(Turns(*game, 0).Points(), c.points) << testing::PrintToString(c.darts);
        EXPECT_EQ(game->isGameOver(), c.over) << testing::PrintToString(c.darts);
    }
    // Round the board has no Shanghai rule.
    auto game = NewGame<RoundtheBoards>();
    PlayTurn(*game, {"SS1", "D2", "T3"});
    EXPECT_EQ(Turns(*game, 0).Points(), 3);
}

TEST(Shanghai, SevenRoundsThenTheLeaderWins)
{
    auto game = NewGame<ShanghaiPractice>({"Ann", "Bob"});
    for (int round = 1; round <= 7; ++round) {
        EXPECT_FALSE(game->isGameOver());
        PlayTurn(*game, {"LS" + std::to_string(round), "0", "0"});
        // Ann clears one step per round, ending with 7. Bob clears two per round, ending with 14.
        // The seventh round ends the game.
        PlayTurn(*game, {"LS" + std::to_string(2 * round - 1), "LS" + std::to_string(2 * round), "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 7);
    EXPECT_EQ(Turns(*game, 1).Points(), 14);
    EXPECT_EQ(game->LeadingPlayer(), 1);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Bob with 14 points.");
}

TEST(SplitScore, HalvesToTheEvenNeighbour)
{
    // Odd halves round to the even neighbour: 45 gives 22.5 and then 22, 35 gives 17.5 and then
    // 18, 5 gives 2, and 7 gives 4. Negative values mirror this.
    const std::pair<int, int> cases[] = {{45, 22}, {35, 18}, {40, 20}, {0, 0},   {1, 0},
                                         {3, 2},   {5, 2},   {7, 4},   {-35, -18}, {-45, -22}};
    for (const auto& [points, half] : cases)
        EXPECT_EQ(SplitScore::Halve(points), half) << points;
}

TEST(SplitScore, EachRoundCountsItsOwnTarget)
{
    struct Case {
        int round;
        Strings darts;
        int points;
    };
    // The round targets are 15, 16, any double, 17, 18, any treble, 19, 20 and the bull. For
    // example, round 3 with D16, D25 and T20 scores 32 + 50 = 82, and round 6 with T1, T20 and D20
    // scores 3 + 60 = 63.
    const Case cases[] = {
        {1, {"T15", "LS15", "SS16"}, 60},
        {2, {"D16", "LS15", "0"}, 32},
        {3, {"D16", "D25", "T20"}, 82},
        {4, {"SS17", "T17", "D18"}, 68},
        {5, {"D18", "LS17", "0"}, 36},
        {6, {"T1", "T20", "D20"}, 63},
        {7, {"T19", "0", "LS20"}, 57},
        {8, {"LS20", "SS20", "D20"}, 80},
        {9, {"SS25", "D25", "SS25"}, 100},
        {9, {"0", "0", "0"}, 0},
    };
    for (const auto& c : cases) {
        auto game = NewGame<SplitScore>();
        for (int round = 1; round < c.round; ++round)
            PlayTurn(*game, {"0", "0", "0"});
        ASSERT_EQ(game->Round(), c.round);
        for (const auto& dart : c.darts)
            game->AddPoint(dart);
        // GetcurrentThrowPoints gives the running turn's total before check-in.
        EXPECT_EQ(game->GetcurrentThrowPoints(), c.points) << "round " << c.round;
    }
}

TEST(SplitScore, ATurnWithoutTargetHalvesThePoints)
{
    auto game = NewGame<SplitScore>();
    PlayTurn(*game, {"0", "0", "0"});
    PlayTurn(*game, {"0", "0", "0"});
    // Round 3 has "any double" as its target. At 40 points, the suggestion is D20 three times.
    ASSERT_EQ(game->Round(), 3); // any double
    Turns(*game, 0).SetPoints(40);
    EXPECT_EQ(Suggestion(*game), (Strings{"D20", "D20", "D20"}));
    game->AddPoint("LS20");
    game->AddPoint("T20");
    game->AddPoint("0");
    game->CheckinThrow();
    // Without a double, the 40 is halved to 20. With D16, the score becomes 40 + 32 = 72, and LS20
    // adds nothing.
    EXPECT_EQ(Turns(*game, 0).Points(), 20);

    auto other = NewGame<SplitScore>();
    PlayTurn(*other, {"0", "0", "0"});
    PlayTurn(*other, {"0", "0", "0"});
    Turns(*other, 0).SetPoints(40);
    PlayTurn(*other, {"LS20", "D16", "0"});
    EXPECT_EQ(Turns(*other, 0).Points(), 72);
}

TEST(SplitScore, NineRoundsPlayedThrough)
{
    auto game = NewGame<SplitScore>({"Ann", "Bob"});
    // In Split Score, misses are ignored by default.
    EXPECT_TRUE(game->IgnoreMissHits());
    const Strings hits[] = {{"T15"}, {"LS16"}, {"0"}, {"D17"}, {"SS18"}, {"T19"}, {"0"}, {"LS20"}, {"D25"}};
    // Ann: 45, 61, 30 (halved 61 -> 30.5 -> 30), 64, 82, 139, 70 (halved 139), 90, 140.
    // Bob misses everything and stays at 0.
    for (const auto& hit : hits) {
        EXPECT_FALSE(game->isGameOver());
        PlayTurn(*game, {hit[0], "0", "0"});
        PlayTurn(*game, {"0", "0", "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 140);
    EXPECT_EQ(Turns(*game, 1).Points(), 0);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann with 140 points.");
}

TEST(Bobs27, ScoresTheDoubleOrLosesIt)
{
    struct Case {
        Strings darts;
        int points;
    };
    // The game starts at 27, and each hit on the round's double adds its value. A turn without a
    // hit loses one double's value: in round 1, two hits give 27 + 2 + 2 = 31, and no hit gives 27
    // - 2 = 25. Singles and trebles do not count. The suggestion moves on to D2 either way.
    const Case cases[] = {
        {{"D1", "D1", "0"}, 31},
        {{"0", "0", "0"}, 25},
        {{"SS1", "LS1", "T1"}, 25}, // only the double counts
        {{"D1", "D1", "D1"}, 33},
    };
    for (const auto& c : cases) {
        auto game = NewGame<Bobs27>();
        EXPECT_EQ(Turns(*game, 0).Points(), 27);
        EXPECT_EQ(Suggestion(*game), (Strings{"D1", "D1", "D1"}));
        PlayTurn(*game, c.darts);
        EXPECT_EQ(Turns(*game, 0).Points(), c.points) << testing::PrintToString(c.darts);
        EXPECT_EQ(Suggestion(*game), (Strings{"D2", "D2", "D2"}));
    }
}

TEST(Bobs27, GoingBelowZeroEndsTheGame)
{
    auto game = NewGame<Bobs27>({"Ann", "Bob"});
    EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 21);
    // Misses cost 2, 4, 6, 8, 10: Ann goes below 0 in round 5.
    for (int round = 1; round <= 5; ++round) {
        // Ann misses every round: 27 - 2 - 4 - 6 - 8 - 10 = -3. The game ends at once after her
        // fifth turn, so Bob plays only four rounds and has one double of each of them.
        EXPECT_FALSE(game->isGameOver());
        PlayTurn(*game, {"0", "0", "0"});
        if (round < 5)
            PlayTurn(*game, {"D" + std::to_string(round), "0", "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), -3);
    EXPECT_EQ(Turns(*game, 1).Points(), 27 + 2 + 4 + 6 + 8);
    EXPECT_EQ(game->LeadingPlayer(), 1);
    // After five rounds, five of the 21 targets have been used up.
    EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 16);
}

TEST(Bobs27, TwentyOneRoundsEndWithTheBull)
{
    auto game = NewGame<Bobs27>();
    for (int n = 1; n <= 20; ++n)
        PlayTurn(*game, {"D" + std::to_string(n), "0", "0"});
    EXPECT_EQ(Suggestion(*game), (Strings{"D25", "D25", "D25"}));
    // One hit on each double from 1 to 20 adds 2 + 4 + ... + 40 = 420. D25 adds 50, and SS25 adds
    // nothing.
    PlayTurn(*game, {"D25", "SS25", "0"});
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 27 + 420 + 50);
    EXPECT_EQ(game->GetGameOverMessage(), "Practice over  with 497 points.");

    // A whole miss of the bull costs 50.
    auto missed = NewGame<Bobs27>();
    for (int n = 1; n <= 20; ++n)
        PlayTurn(*missed, {"D" + std::to_string(n), "D" + std::to_string(n), "D" + std::to_string(n)});
    PlayTurn(*missed, {"SS25", "0", "0"});
    // Three hits per round give 3 × 420, and the bull round without a double costs 50.
    EXPECT_EQ(Turns(*missed, 0).Points(), 27 + 3 * 420 - 50);
}

TEST(RoundTheBoard, GameOverMessageNamesTheLeader)
{
    auto game = NewGame<Shanghai>({"Ann", "Bob"});
    // The message is built from whoever leads at the moment it is asked for. It does not need the
    // game to be over.
    Turns(*game, 0).SetPoints(9);
    Turns(*game, 1).SetPoints(14);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Bob with 14 points.");
}

TEST(RoundTheBoard, CatalogueNumbersCreateTheTargetGames)
{
    struct Case {
        int number;
        const char* type;
        bool ignoreMisses;
    };
    const Case cases[] = {
        {9, "constshanghai", false},
        {10, "constpractice_roundsingle", false},
        {11, "constpractice_rounddouble", false},
        {17, "constpractice_rounddouble_bull", false},
        {32, "constsplitscore", true},
        {33, "constbobs27", true},
    };
    for (const auto& c : cases) {
        std::string error;
        // Empty settings are enough for these numbers. Of these six games, only Split Score and
        // Bob's 27 ignore misses.
        auto base = CreateCatalogueGame(c.number, {}, &error);
        ASSERT_TRUE(base) << c.number << ": " << error;
        auto* game = dynamic_cast<RoundTheBoard*>(base.get());
        ASSERT_TRUE(game) << c.number;
        game->PlayerList().Add(std::make_unique<Playerclass>("p"));
        game->InitGame();
        EXPECT_EQ(game->GameTyp(), c.type);
        EXPECT_EQ(game->IgnoreMissHits(), c.ignoreMisses) << c.number;
    }
}

TEST(RoundTheBoard, PropertiesFromText)
{
    RoundtheBoards game;
    EXPECT_TRUE(game.SetProperty("IgnoreMissHits", "1"));
    EXPECT_TRUE(game.IgnoreMissHits());
    // MaxPoints is fixed by the game type and CloseAll is not an option here, so both are refused.
    // Text that is not a valid flag, such as "maybe", is refused too.
    EXPECT_FALSE(game.SetProperty("MaxPoints", "12")); // fixed by the game type
    EXPECT_FALSE(game.SetProperty("IgnoreMissHits", "maybe"));
    EXPECT_FALSE(game.SetProperty("CloseAll", "1")); // not an option of this game
    EXPECT_TRUE(game.SetProperty("DoubleIn", "0"));  // the base options still apply

    // Without players there is nobody to suggest targets to.
    EXPECT_FALSE(game.isGameOver());
    // Without players, the game is not over, but NextThrow throws EListError.
    EXPECT_THROW(game.NextThrow(), EListError);
}
