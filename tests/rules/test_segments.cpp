/*
 * Tests the segment trainings: the fixed-target trainings, the "Segments" walk over doubles, the
 * free practice built from a definition string, the self practice, and the catalogue that builds
 * them from panel settings and a SETTINGS.ini file. The helpers in the anonymous namespace create
 * games through NewGame with a configuring callback, then read back the step list and each
 * player's remaining targets. Most tests drive a game with PlayTurn, or with AddPoint followed by
 * CheckinThrow, and check points, suggestions, game-over state and messages. The catalogue fixture
 * gives each test its own emptied directory, so no settings file carries over between tests.
 */
#include "rules/freepractice.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/segmentclass.h"
#include "rules/selfpractice.h"

#include "targetplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ochebox;
using namespace targetplay;

namespace {

using Strings = std::vector<std::string>;

// Builds a training of type G for the given players, setting the round count and the miss handling
// inside the callback that NewGame hands the new game to.
template <typename G>
std::unique_ptr<G> Training(int rounds, std::vector<std::string> nicks = {"Ann"}, bool ignoreMisses = true)
{
    return NewGame<G>(std::move(nicks), [&](G& game) {
        game.SetSegmentsRounds(rounds);
        game.SetIgnoreMissHits(ignoreMisses);
    });
}

// Field order matters because tests fill this with aggregate initializers: {definition, rounds,
// closeAll, closeInOne, ignoreMisses}. For example, {"T20=7", 1, false, false, true} turns on only
// ignoreMisses. Omitted fields give one round with every flag off.
struct FreeOptions {
    std::string definition;
    int rounds = 1;
    bool closeAll = false;
    bool closeInOne = false;
    bool ignoreMisses = false;
};

// Same pattern as Training, but it also copies the definition string into openValueList and sets
// both close flags, so one FreeOptions value fully describes a free practice.
std::unique_ptr<FreePractice> Free(const FreeOptions& o, std::vector<std::string> nicks = {"Ann"})
{
    return NewGame<FreePractice>(std::move(nicks), [&](FreePractice& game) {
        game.openValueList = o.definition;
        game.SetSegmentsRounds(o.rounds);
        game.SetCloseAll(o.closeAll);
        game.SetCloseinOne(o.closeInOne);
        game.SetIgnoreMissHits(o.ignoreMisses);
    });
}

// Collects the aim index of each target still in the player's value list. The close-all tests
// compare it against the targets they expect to remain open.
Strings TargetsOf(const Playerclass& player)
{
    Strings targets;
    for (const auto& target : player.MyValueList())
        targets.push_back(target->AimIndex());
    return targets;
}

// Lists the game's step targets in order from index 0 to StepCount() - 1, for comparison with the
// expected sequence.
Strings Steps(const RoundTheBoard& game)
{
    Strings steps;
    for (int i = 0; i < game.StepCount(); ++i)
        steps.push_back(game.StepTarget(i));
    return steps;
}

} // namespace

// Each catalogue class name must yield a SegmentClass with the expected type, caption and table
// values after two rounds. The fixed trainings have three darts per round, so they get 6 steps.
// Segments walks eight doubles per set round, which gives 16 rounds and 48 steps. SelfPractice has
// no steps and an empty first target.
TEST(Segments, EachTrainingSetsItsTableValues)
{
    struct Case {
        const char* className;
        const char* type;
        const char* caption;
        int steps;
        int maxRound;
        const char* target;
    };
    // Two rounds each; Segment_D and FreePractice read "D16=3".
    const Case cases[] = {
        {"Segment_20", "constpractice_segment_20", "Segment 20 Training", 6, 2, "LS20"},
        {"Segment_19", "constpractice_segment_19", "Segment 19 Training", 6, 2, "LS19"},
        {"Segment_triple_20", "constpractice_segment_treble_20", "Tripple 20 Training", 6, 2, "T20"},
        {"Segment_triple_19", "constpractice_segment_treble_19", "Tripple 19 Training", 6, 2, "T19"},
        {"Segment_bulls", "constpractice_segment_bulls", "Bulls Training", 6, 2, "D25"},
        {"Segment_D", "constpractice_double", "Doppel Training", 6, 2, "D16"},
        {"Segments", "constpractice_dout_segments", "Training double fields", 48, 16, "D20"},
        {"FreePractice", "constpractice_free1", "Training", 6, 2, "D16"},
        {"SelfPractice", "constpractice_self", "Training", 0, 2, ""},
    };
    for (const auto& c : cases) {
        auto base = CreateGameByClassName(c.className);
        ASSERT_TRUE(base) << c.className;
        // A null result means the created game is not a SegmentClass. The ASSERT stops the test
        // before that null pointer is dereferenced.
        auto* game = dynamic_cast<SegmentClass*>(base.get());
        ASSERT_TRUE(game) << c.className;
        // The player, the rounds and the definition are all set before InitGame, so that the steps
        // are built from these values.
        game->PlayerList().Add(std::make_unique<Playerclass>("p"));
        game->SetSegmentsRounds(2);
        game->openValueList = "D16=3";
        game->InitGame();
        game->StartNewGame();
        EXPECT_EQ(game->GameTyp(), c.type);
        EXPECT_EQ(game->CaptionName(), c.caption);
        EXPECT_EQ(game->StepCount(), c.steps) << c.className;
        EXPECT_EQ(game->MaxRound(), c.maxRound) << c.className;
        EXPECT_EQ(game->StepTarget(0), c.target) << c.className;
    }
}

// MaxPoints is 2 rounds times 3 darts. In the first turn only T20 and SS20 count toward segment 20
// and LS1 does not, which gives 2 points after three darts. The D20 of the second turn raises the
// total to 3 hits out of 6 darts and ends the game.
TEST(Segments, Segment20CountsHitsAndEndsAfterItsRounds)
{
    auto game = Training<Segment_20>(2);
    EXPECT_EQ(game->MaxPoints(), 6);
    EXPECT_EQ(Suggestion(*game), (Strings{"LS20", "LS20", "LS20"}));
    PlayTurn(*game, {"T20", "LS1", "SS20"});
    EXPECT_EQ(Turns(*game, 0).Points(), 2);
    EXPECT_EQ(Turns(*game, 0).CurrentValueIndex(), 3);
    EXPECT_FALSE(game->isGameOver());
    PlayTurn(*game, {"0", "D20", "0"});
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 3);
    EXPECT_EQ(game->GetGameOverMessage(), "Practice over! with 3 hits out of 6 trys.");
}

// A request for 150 rounds is clamped to 100, which gives 300 steps. One hit per turn over 100
// turns yields 100 points, and the game ends exactly after the hundredth turn.
TEST(Segments, RoundsAreLimitedToOneHundred)
{
    auto game = Training<Segment_20>(150);
    EXPECT_EQ(game->SegmentsRounds(), 100);
    EXPECT_EQ(game->MaxRound(), 100);
    EXPECT_EQ(game->StepCount(), 300);
    for (int round = 1; round <= 100; ++round) {
        ASSERT_FALSE(game->isGameOver()) << round;
        PlayTurn(*game, {"T20", "0", "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 100);
}

// With two players and one round, the game ends on Bob's third dart, even before his turn is
// checked in. Ann leads with 2 hits against Bob's 1.
TEST(Segments, TheLastPlayersTurnEndsTheLastRound)
{
    auto game = Training<Segment_triple_19>(1, {"Ann", "Bob"});
    PlayTurn(*game, {"T19", "T19", "0"});
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->CurrentPlayer(), 1);
    game->AddPoint("T19");
    game->AddPoint("0");
    EXPECT_FALSE(game->isGameOver());
    game->AddPoint("0");
    EXPECT_TRUE(game->isGameOver());
    game->CheckinThrow();
    EXPECT_EQ(game->LeadingPlayer(), 0);
    EXPECT_EQ(game->GetGameOverMessage(), "Practice over! The best player was: Ann with 2 hits out of 3 trys.");
}

// Without a definition the double training uses D20 for all three steps. D10 is not counted, so
// the turn scores 2.
TEST(Segments, DoubleTrainingWithoutAChosenDoubleTakesD20)
{
    auto game = Training<Segment_D>(1);
    EXPECT_EQ(Steps(*game), (Strings{"D20", "D20", "D20"}));
    PlayTurn(*game, {"D20", "D10", "D20"});
    EXPECT_EQ(Turns(*game, 0).Points(), 2);
    EXPECT_TRUE(game->isGameOver());
}

// SS25 and D25 both count as bull hits while LS25 does not, so the turn scores 2.
TEST(Segments, BullTrainingTakesEitherRing)
{
    auto game = Training<Segment_bulls>(1);
    PlayTurn(*game, {"SS25", "D25", "LS25"});
    EXPECT_EQ(Turns(*game, 0).Points(), 2);
    EXPECT_TRUE(game->isGameOver());
}

// Eight doubles with one round each give MaxRound 8 and MaxPoints 24. The round1 loop shows that
// D16 comes next whether the first turn hits every dart or misses every dart. The double therefore
// advances per round, not per hit. Two hits in each of the eight turns total 16.
TEST(Segments, DoubleTrainingMovesToTheNextDoubleEveryRound)
{
    auto game = Training<Segments>(1);
    EXPECT_EQ(game->MaxRound(), 8);
    EXPECT_EQ(game->MaxPoints(), 24);
    const Strings expected = {"D20", "D16", "D10", "D8", "D5", "D4", "D2", "D1"};
    const Strings round1[] = {{"D20", "D20", "D20"}, {"0", "0", "0"}};
    for (const auto& first : round1) {
        auto fresh = Training<Segments>(1);
        PlayTurn(*fresh, first);
        EXPECT_EQ(Suggestion(*fresh), (Strings{"D16", "D16", "D16"})) << first[0];
    }
    for (std::size_t round = 0; round < expected.size(); ++round) {
        ASSERT_FALSE(game->isGameOver());
        EXPECT_EQ(Suggestion(*game)[0], expected[round]);
        PlayTurn(*game, {expected[round], "0", expected[round]});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 16);
}

// Each entry is "target=count" and is repeated count times, and the whole list is repeated once
// per round. For example, "T20=1,T19=2" with 2 rounds gives 3 steps twice. A count that is missing
// or not a number gives 3. Blanks are trimmed, lower case is accepted, empty entries are skipped,
// and counts of zero or less drop their entry. An empty definition gives no steps.
TEST(Segments, DefinitionsBuildTheSteps)
{
    struct Case {
        const char* definition;
        int rounds;
        Strings steps;
    };
    const Case cases[] = {
        {"T20=1,T19=1,T18=1", 1, {"T20", "T19", "T18"}},
        {"T20=1,T19=2", 2, {"T20", "T19", "T19", "T20", "T19", "T19"}},
        {"D20=x", 1, {"D20", "D20", "D20"}},   // a count that is not a number gives 3
        {"D20", 1, {"D20", "D20", "D20"}},
        {" t20 = 2 , ,SS25=1", 1, {"T20", "T20", "SS25"}},
        {"T20=0,D1=-4,D2=1", 1, {"D2"}},
        {"", 3, {}},
    };
    for (const auto& c : cases) {
        auto game = Free({c.definition, c.rounds});
        EXPECT_EQ(Steps(*game), c.steps) << c.definition;
        // The player's open target list is expected to match the step list exactly.
        EXPECT_EQ(TargetsOf(game->PlayerList().Get(0)), c.steps) << c.definition;
    }
    // A definition far too long is cut off instead of filling the memory.
    auto huge = Free({"T20=5000,T19=5000", 100});
    EXPECT_EQ(huge->StepCount(), SegmentClass::kMaxDefinitionSteps);
}

// The expected pairs fix how many three-dart rounds a free definition needs. For seven steps, two
// rounds would cover only six darts, so three rounds are required.
TEST(Segments, FreeTrainingRoundsForItsSteps)
{
    const std::pair<int, int> cases[] = {{9, 3}, {10, 4}, {1, 0}, {2, 1}, {3, 1}, {4, 2},
                                         {6, 2}, {8, 3}, {21, 7}, {63, 21}, {0, 0},
                                         // Rounding half to even would give 2 and 4 here and
                                         // leave the last step without a dart.
                                         {7, 3}, {13, 5}};
    for (const auto& [steps, rounds] : cases)
        EXPECT_EQ(FreePractice::RoundsForSteps(steps), rounds) << steps;

    // With "T20=7" the third round holds the single seventh step. After two turns of misses, only
    // the first slot is suggested, and one dart ends the game with 1 point.
    auto seven = Free({"T20=7", 1, false, false, true});
    for (int round = 1; round <= 2; ++round)
        PlayTurn(*seven, {"0", "0", "0"});
    ASSERT_FALSE(seven->isGameOver());
    EXPECT_EQ(Suggestion(*seven), (Strings{"T20", "", ""}));
    PlayTurn(*seven, {"T20"});
    EXPECT_TRUE(seven->isGameOver());
    EXPECT_EQ(Turns(*seven, 0).Points(), 1);
}

// With close-all-in-one, a turn with only two hits closes nothing, and all three targets stay
// open. The third hit of the next turn ends the game before checkin, and checking in then empties
// the target list.
TEST(Segments, CloseAllInOneCountsOnlyAWholeTurnOfHits)
{
    const FreeOptions options{"T20=1,T19=1,T18=1", 1, true, true, false};
    auto game = Free(options);
    PlayTurn(*game, {"T20", "T19", "0"});
    EXPECT_EQ(TargetsOf(game->PlayerList().Get(0)), (Strings{"T20", "T19", "T18"}));
    EXPECT_FALSE(game->isGameOver());
    game->AddPoint("T20");
    game->AddPoint("T19");
    EXPECT_FALSE(game->isGameOver());
    game->AddPoint("T18");
    EXPECT_TRUE(game->isGameOver());
    game->CheckinThrow();
    EXPECT_TRUE(game->PlayerList().Get(0).MyValueList().empty());
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->GetGameOverMessage(), "Training zu Ende.");
}

// The user's trainings take back a turn with the targets it closed.
TEST(Segments, UndoOpensTheTargetsTheTurnClosedAgain)
{
    // The undo is run in both close modes. Taking back Ann's second turn has to restore her open
    // targets, her points and the suggestion exactly as they stood after Bob's turn.
    for (const bool closeAll : {false, true}) {
        auto game = Free({"T20=1,T19=1,T18=1", 2, closeAll, false, true}, {"Ann", "Bob"});
        ASSERT_TRUE(game->CanUndoThrow());
        PlayTurn(*game, {"T20", "0", "T18"});
        const Strings left = TargetsOf(game->PlayerList().Get(0));
        const int points = game->PlayerList().Get(0).MyThrowList().Points();
        PlayTurn(*game, {"0", "0", "0"}); // Bob
        const Strings suggestion = Suggestion(*game);
        PlayTurn(*game, {"T19", "T20", "T19"}); // Ann again
        // The most recent checkin is Ann's, so the undo takes back her turn and makes her the
        // current player again.
        game->UndoCheckin();
        EXPECT_EQ(game->CurrentPlayer(), 0) << closeAll;
        EXPECT_FALSE(game->isGameOver()) << closeAll;
        EXPECT_EQ(TargetsOf(game->PlayerList().Get(0)), left) << closeAll;
        EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(), points) << closeAll;
        EXPECT_EQ(Suggestion(*game), suggestion) << closeAll;
    }
}

// In close-all mode, a hit on the current target removes it, and the next turn's suggestion cycles
// over the targets still open. Without IgnoreMissHits, a miss keeps the aim on the current target.
// With IgnoreMissHits, a miss moves on, as in the third case. TargetsLeft must equal the number
// left.
TEST(Segments, CloseAllRemovesHitTargetsFromTheRing)
{
    struct Case {
        Strings darts;
        bool ignoreMisses;
        Strings left;
        Strings suggestion; // for the next turn
    };
    const Case cases[] = {
        {{"0", "T20", "T19"}, false, {"T18"}, {"T18", "T18", "T18"}},
        {{"T19", "T20", "0"}, false, {"T19", "T18"}, {"T19", "T18", "T19"}},
        {{"0", "T19", "0"}, true, {"T20", "T18"}, {"T20", "T18", "T20"}}, // the last miss wraps
        {{"0", "0", "0"}, true, {"T20", "T19", "T18"}, {"T20", "T19", "T18"}},
        {{"T20", "0", "T18"}, true, {"T19"}, {"T19", "T19", "T19"}},
    };
    for (const auto& c : cases) {
        auto game = Free({"T20=1,T19=1,T18=1", 1, true, false, c.ignoreMisses});
        PlayTurn(*game, c.darts);
        EXPECT_EQ(TargetsOf(game->PlayerList().Get(0)), c.left) << testing::PrintToString(c.darts);
        EXPECT_EQ(Suggestion(*game), c.suggestion) << testing::PrintToString(c.darts);
        EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), static_cast<int>(c.left.size()));
    }
}

// During a turn, slots already thrown are suggested as empty. After the T20 hit, slots 2 and 3
// show T19 and T18. After a miss without IgnoreMissHits, the aim stays on T19 for slot 3.
TEST(Segments, CloseAllSuggestionFollowsTheDartsOfTheTurn)
{
    auto game = Free({"T20=1,T19=1,T18=1", 1, true, false, false});
    game->AddPoint("T20");
    EXPECT_EQ(Suggestion(*game), (Strings{"", "T19", "T18"}));
    game->AddPoint("0");
    EXPECT_EQ(Suggestion(*game), (Strings{"", "", "T19"}));

    // A target closed in this turn is not suggested again.
    auto two = Free({"T20=1,T19=1", 1, true, false, false});
    PlayTurn(*two, {"0", "T20", "0"}); // T19 left, position 0
    auto three = Free({"T20=1,T19=1,T18=1", 1, true, false, true});
    PlayTurn(*three, {"0", "0", "0"}); // position wraps to T20
    // Three ignored misses advance past every target and wrap back to index 0.
    EXPECT_EQ(Turns(*three, 0).CurrentValueIndex(), 0);
    three->AddPoint("T20");
    three->AddPoint("T19");
    // T20 and T19 are closed in this turn, so the third slot offers T18 rather than wrapping back
    // to a closed target.
    EXPECT_EQ(Suggestion(*three), (Strings{"", "", "T18"}));
}

TEST(Segments, CloseAllEndTestFollowsTheCheckin)
{
    // Without IgnoreMissHits a miss keeps the position: "0", "T19", "T20" hits
    // T20 only, so the game is not over and T19 stays open.
    auto game = Free({"T20=1,T19=1", 1, true, false, false});
    game->AddPoint("0");
    game->AddPoint("T19");
    game->AddPoint("T20");
    EXPECT_FALSE(game->isGameOver());
    // The checkin keeps T19 open, and the game continues.
    game->CheckinThrow();
    EXPECT_EQ(TargetsOf(game->PlayerList().Get(0)), (Strings{"T19"}));
    EXPECT_FALSE(game->isGameOver());

    // With IgnoreMissHits the same darts close both.
    auto ignoring = Free({"T20=1,T19=1", 1, true, false, true});
    ignoring->AddPoint("0");
    ignoring->AddPoint("T19");
    // Traced: the miss moves the aim from T20 to T19, and the T19 hit closes it. The aim then
    // wraps to T20, and the third dart closes the last target, which ends the game before checkin.
    EXPECT_FALSE(ignoring->isGameOver());
    ignoring->AddPoint("T20");
    EXPECT_TRUE(ignoring->isGameOver());
    ignoring->CheckinThrow();
    EXPECT_TRUE(ignoring->PlayerList().Get(0).MyValueList().empty());
}

// Ann closes D1, Bob closes D1 to D3, and Ann then closes D2 and D3, leaving her D4. Bob's turn
// suggests only his remaining D4. His hit ends the game in the middle of the turn, so later darts
// are refused, the current player stays Bob, and Bob leads. At the start, the tie goes to player
// 0.
TEST(Segments, CloseAllTwoPlayersUntilOneHasClosedEverything)
{
    auto game = Free({"D1=1,D2=1,D3=1,D4=1", 1, true, false, false}, {"Ann", "Bob"});
    EXPECT_EQ(game->LeadingPlayer(), 0);
    PlayTurn(*game, {"D1", "0", "0"});
    PlayTurn(*game, {"D1", "D2", "D3"});
    EXPECT_EQ(game->LeadingPlayer(), 1);
    PlayTurn(*game, {"D2", "D3", "0"});
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(Suggestion(*game), (Strings{"D4", "D4", "D4"}));
    game->AddPoint("D4");
    EXPECT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->AddPoint("D4")); // the finished turn takes no more darts
    game->CheckinThrow();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->CurrentPlayer(), 1);
    EXPECT_EQ(game->LeadingPlayer(), 1);

    // A new game gives everyone the whole list again.
    game->StartNewGame();
    EXPECT_EQ(TargetsOf(game->PlayerList().Get(1)).size(), 4u);
    EXPECT_FALSE(game->isGameOver());
}

// Without close all, the free practice counts hits per step like the fixed trainings. Its second
// round starts the list again from T20. By the end, 5 hits are counted and no targets are left.
TEST(Segments, FreeTrainingWithoutCloseAllPlaysLikeTheSegments)
{
    auto game = Free({"T20=1,T19=1,T18=1", 2, false, false, true});
    EXPECT_EQ(game->MaxRound(), 2);
    PlayTurn(*game, {"T20", "0", "T19"}); // the miss keeps T19 as the target
    EXPECT_EQ(Turns(*game, 0).Points(), 2);
    EXPECT_EQ(Suggestion(*game), (Strings{"T20", "T19", "T18"}));
    PlayTurn(*game, {"T20", "T19", "T18"});
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Points(), 5);
    EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 0);
}

// Self practice suggests nothing and does not show a next throw. Two rounds for two players make
// four turns. Each player stores two turns scored as zero, and with all scores equal the lead
// stays with player 0.
TEST(Segments, SelfPracticeStoresTurnsWithoutScoring)
{
    auto game = NewGame<SelfPractice>({"Ann", "Bob"}, [](SelfPractice& g) { g.SetSegmentsRounds(2); });
    EXPECT_FALSE(game->ShowNextthrow());
    EXPECT_EQ(Suggestion(*game), (Strings{"", "", ""}));
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_FALSE(game->isGameOver());
        PlayTurn(*game, {"T20", "T20", "T20"});
    }
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(Turns(*game, 0).Count(), 2);
    EXPECT_EQ(Turns(*game, 1).Points(), 0);
    EXPECT_EQ(game->LeadingPlayer(), 0);
    EXPECT_EQ(game->GetGameOverMessage(), "Training zu Ende");
}

// Properties are set from text. A round count of 0 is refused. Booleans accept "true", "1" and "0"
// but not "2". Segment_20 does not accept the close-all property.
TEST(Segments, PropertiesFromText)
{
    FreePractice game;
    EXPECT_TRUE(game.SetProperty("SegmentsRounds", "7"));
    EXPECT_EQ(game.SegmentsRounds(), 7);
    EXPECT_FALSE(game.SetProperty("SegmentsRounds", "0"));
    EXPECT_TRUE(game.SetProperty("openValueList", "T20=3,D16=1"));
    EXPECT_EQ(game.openValueList, "T20=3,D16=1");
    EXPECT_TRUE(game.SetProperty("CloseAll", "true"));
    EXPECT_TRUE(game.SetProperty("CloseinOne", "1"));
    EXPECT_TRUE(game.CloseAll() && game.CloseinOne());
    EXPECT_TRUE(game.SetProperty("IgnoreMissHits", "0"));
    EXPECT_FALSE(game.SetProperty("CloseAll", "2"));
    Segment_20 segment;
    EXPECT_FALSE(segment.SetProperty("CloseAll", "1"));
}

// Each test gets a directory named after itself under the test temp root. The directory is wiped
// and recreated, so a settings file left by an earlier run cannot change the result.
class SegmentCatalogue : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(OCHEBOX_TEST_TMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void WriteSettings(const std::string& text)
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before any game reads it.
        std::ofstream(dir / "SETTINGS.ini") << text;
    }
    // The trailing slash is appended to iniPath. A null game fails the test, and the catalogue's
    // error text is shown with it.
    std::unique_ptr<BaseGameClass> Create(int number, CatalogueSettings settings = {})
    {
        settings.iniPath = dir.string() + "/";
        std::string error;
        auto game = CreateCatalogueGame(number, settings, &error);
        EXPECT_TRUE(game) << number << ": " << error;
        return game;
    }
    std::filesystem::path dir;
};

// Catalogue numbers 18 to 24 are segment trainings that take the panel's round count and all
// ignore misses. Number 24 turns the chosen double into the definition "D7=3", and number 29, the
// self practice, also takes the rounds.
TEST_F(SegmentCatalogue, PanelValuesReachTheTrainings)
{
    CatalogueSettings settings;
    settings.segmentRounds = 4;
    settings.chosenDouble = "D7";
    for (int number = 18; number <= 24; ++number) {
        auto game = Create(number, settings);
        auto& training = dynamic_cast<SegmentClass&>(*game);
        EXPECT_EQ(training.SegmentsRounds(), 4) << number;
        EXPECT_TRUE(training.IgnoreMissHits()) << number;
    }
    auto doubles = Create(24, settings);
    EXPECT_EQ(dynamic_cast<SegmentClass&>(*doubles).openValueList, "D7=3");
    auto self = Create(29, settings);
    EXPECT_EQ(dynamic_cast<SelfPractice&>(*self).SegmentsRounds(), 4);
}

// Single and double quotes around def are both stripped. The Trebles preset sets only def, so its
// rounds default to 1 and its three flags default to true. Without a chosen preset the first
// section, Doubles, is used: 2 entries times 2 rounds give 4 steps.
TEST_F(SegmentCatalogue, FreeTrainingReadsThePreset)
{
    WriteSettings("[Doubles]\ndef='D20=1,D10=1'\nrounds=2\ncloseall=0\ncloseinone=0\nignoremisshits=0\n"
                  "[Trebles]\ndef=\"T20=2\"\n");
    CatalogueSettings settings;
    settings.preset = "Trebles";
    auto trebles = Create(28, settings);
    auto& t = dynamic_cast<FreePractice&>(*trebles);
    EXPECT_EQ(t.openValueList, "T20=2");
    EXPECT_EQ(t.SegmentsRounds(), 1);
    EXPECT_TRUE(t.CloseAll() && t.CloseinOne() && t.IgnoreMissHits());

    // No preset chosen: the first one.
    auto first = Create(28);
    auto& f = dynamic_cast<FreePractice&>(*first);
    EXPECT_EQ(f.openValueList, "D20=1,D10=1");
    EXPECT_EQ(f.SegmentsRounds(), 2);
    EXPECT_FALSE(f.CloseAll() || f.CloseinOne() || f.IgnoreMissHits());
    f.PlayerList().Add(std::make_unique<Playerclass>("p"));
    f.InitGame();
    EXPECT_EQ(f.StepCount(), 4);
}

TEST_F(SegmentCatalogue, FreeTrainingWithoutTheFileOrWithADamagedOne)
{
    // No training made yet: nothing to throw at, so no game, and the way to one.
    CatalogueSettings without;
    without.iniPath = dir.string() + "/";
    std::string why;
    EXPECT_FALSE(CreateCatalogueGame(28, without, &why));
    EXPECT_NE(why.find("training editor"), std::string::npos) << why;
    // A training without fields is refused by its name.
    WriteSettings("[Empty]\ndef=''\n");
    EXPECT_FALSE(CreateCatalogueGame(28, without, &why));
    EXPECT_NE(why.find("\"Empty\""), std::string::npos) << why;

    // The unterminated section header and the garbage line are skipped. The non-numeric rounds
    // value falls back to 1, while def is still read.
    WriteSettings("[Mine\ngarbage\n[Mine]\nrounds=lots\ndef='T19=1'\n");
    CatalogueSettings settings;
    settings.preset = "Mine";
    auto damaged = Create(28, settings);
    auto& d = dynamic_cast<FreePractice&>(*damaged);
    EXPECT_EQ(d.openValueList, "T19=1");
    EXPECT_EQ(d.SegmentsRounds(), 1);

    // A file that cannot be read is reported, not taken for an empty one.
    std::filesystem::remove(dir / "SETTINGS.ini");
    // A directory in place of the file makes it unreadable, and the error has to name
    // SETTINGS.ini. Here iniPath also lacks its trailing slash.
    std::filesystem::create_directory(dir / "SETTINGS.ini");
    settings.iniPath = dir.string();
    std::string error;
    EXPECT_FALSE(CreateCatalogueGame(28, settings, &error));
    EXPECT_NE(error.find("SETTINGS.ini"), std::string::npos) << error;
}
