/*
 * Tests the shared game logic through a countdown game built with numbered players. The tests play
 * three-dart turns and check turn order, rounds, undo, reset, averages, dart and aim entry, and
 * removing players. A FakeRecorder checks what GameOver commits, that computer players are left
 * out, and that a failed recording is rolled back.
 */
#include "fakerecorder.h"

#include "rules/countdowngame.h"
#include "rules/ruleserrors.h"
#include "support/guid.h"

#include <gtest/gtest.h>

using namespace ochebox;

namespace {

// Reports itself as a computer player and counts Refresh calls, so tests can check that recording
// skips it and that Refreshcomputerplay reaches it.
class ComputerForTest : public Playerclass {
public:
    using Playerclass::Playerclass;
    bool IsComputerPlayer() const override { return true; }
    void Refresh() override { ++refreshed; }
    int refreshed = 0;
};

// Players get ids id0, id1, ... and nicknames P0, P1, ...; InitGame runs before StartNewGame.
std::unique_ptr<FifeO1SOut> NewGame(int players)
{
    auto game = std::make_unique<FifeO1SOut>();
    for (int i = 0; i < players; ++i) {
        auto player = std::make_unique<Playerclass>("id" + std::to_string(i));
        player->SetNickName("P" + std::to_string(i));
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    game->StartNewGame();
    return game;
}

// Enters three darts and checks the turn in.
void Play(BaseGameClass& game, const char* a, const char* b, const char* c)
{
    // ASSERT_TRUE only leaves this helper, so a refused dart skips the check-in and fails the
    // test.
    for (const char* code : {a, b, c})
        ASSERT_TRUE(game.AddPoint(code));
    game.CheckinThrow();
}

} // namespace

TEST(BaseGame, TurnPassesRoundThePlayers)
{
    auto game = NewGame(3);
    // Before anyone has thrown, the player before player 0 wraps round to the last index.
    EXPECT_EQ(game->PlayerbeforecurrentPlayer(), 2);
    Play(*game, "LS1", "LS1", "LS1");
    Play(*game, "LS1", "LS1", "LS1");
    EXPECT_EQ(game->CurrentPlayer(), 2);
    EXPECT_EQ(game->Round(), 1);
    Play(*game, "LS1", "LS1", "LS1");
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(game->Round(), 2);
    EXPECT_EQ(game->PlayerbeforecurrentPlayer(), 2);

    auto solo = NewGame(1);
    // With one player every check-in starts a new round, so after two turns it is round 3.
    Play(*solo, "LS1", "LS1", "LS1");
    Play(*solo, "LS1", "LS1", "LS1");
    EXPECT_EQ(solo->Round(), 3);
    EXPECT_EQ(solo->CurrentPlayer(), 0);
    EXPECT_EQ(solo->PlayerbeforecurrentPlayer(), 0);
}

TEST(BaseGame, UndoInTheFirstRoundOnlyClearsTheTurn)
{
    auto game = NewGame(2);
    game->AddPoint("T20");
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(game->Round(), 1);
    // Open hit index 1 means the first slot is empty again and the score is back at 501.
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex(), 1);
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().Points(), 501);
}

TEST(BaseGame, UndoInALaterRoundTakesBackTheLastPlayersTurn)
{
    auto game = NewGame(3);
    // Six turns with three players are two full rounds, so round 3 starts at player 0.
    for (int i = 0; i < 6; ++i)
        Play(*game, "T20", "LS1", "LS1"); // 62 a turn
    // A non-zero value index shows that undo resets it to 0.
    game->PlayerList().Get(2).MyThrowList().SetCurrentValueIndex(7);
    ASSERT_EQ(game->Round(), 3);
    game->AddPoint("T20");
    game->UndoCheckin();
    EXPECT_EQ(game->Round(), 2);
    EXPECT_EQ(game->CurrentPlayer(), 2);
    const ThrowListClass& list = game->PlayerList().Get(2).MyThrowList();
    // Player 2's second turn is taken back, leaving one turn worth 62: 501 - 62 = 439.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Points(), 501 - 62);
    EXPECT_EQ(list.tmpPoints(), 501 - 62);
    EXPECT_EQ(list.CurrentValueIndex(), 0);
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().CurrentThrow().OpenHitIndex(), 1);
}

TEST(BaseGame, StartNewGameResets)
{
    auto game = NewGame(2);
    const std::string first = game->GameID();
    Play(*game, "T20", "T20", "T20");
    // After one turn the current player is player 1, whose count the restart has to clear.
    game->CurrentPlayerObject().SetThrowsatdoubleCurrentGame(4);
    game->StartNewGame();
    EXPECT_NE(game->GameID(), first);
    EXPECT_TRUE(IsGuidText(game->GameID()));
    EXPECT_EQ(game->Round(), 1);
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 0);
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Points(), 501);
    EXPECT_EQ(game->PlayerList().Get(1).ThrowsatdoubleCurrentGame(), 0);
    // StartNewGame ran twice, once in NewGame and once here.
    EXPECT_EQ(game->PlayerList().Get(0).NumberofGamesinSession(), 2);
}

TEST(BaseGame, LeadingAveragePlayer)
{
    auto nobody = NewGame(2);
    // With no turns nobody leads, and the result is 0.
    EXPECT_EQ(nobody->LeadingAveragePlayer(), 0);

    auto game = NewGame(3);
    Play(*game, "T10", "LS10", "0");  // 40
    Play(*game, "T15", "LS10", "0");  // 55
    Play(*game, "T15", "LS10", "0");  // 55
    // Players 1 and 2 tie at 55, and the expected leader is 1.
    EXPECT_EQ(game->LeadingAveragePlayer(), 1);
}

TEST(BaseGame, GameOverRecordsHumansOnlyAndNothingWithoutTurns)
{
    auto game = NewGame(1);
    // The computer is added after InitGame, so StartNewGame runs again to bring it into the game.
    game->PlayerList().Add(std::make_unique<ComputerForTest>("cpu"));
    game->StartNewGame();
    FakeRecorder recorder;
    game->SetRecorder(&recorder);

    game->GameOver(); // the leader has no turn yet
    EXPECT_TRUE(recorder.committed.empty());

    Play(*game, "T20", "T20", "T20");
    Play(*game, "LS1", "LS1", "LS1");
    Play(*game, "T20", "LS1", "LS1");
    game->GameOver();
    // Turns are 180 for id0, 3 for the computer, then 62 for id0.
    ASSERT_EQ(recorder.committed.size(), 5u); // game, two human turns, double rate, score
    EXPECT_EQ(recorder.committed[0].what, "game");
    EXPECT_EQ(recorder.committed[0].a, game->GameID() + "|const501sout");
    // The winning throw is id0's second turn, index 1 in its list.
    EXPECT_EQ(recorder.committed[0].b, game->PlayerList().Get(0).MyThrowList().Get(1).ID());
    for (std::size_t i = 1; i < recorder.committed.size(); ++i)
        EXPECT_EQ(recorder.committed[i].a, "id0");
    EXPECT_EQ(recorder.committed[4].what, "score");
    // 501 - 180 - 62 = 259 left.
    EXPECT_EQ(recorder.committed[4].x, 501 - 180 - 62);

    game->PlayerList().Refreshcomputerplay();
    EXPECT_EQ(static_cast<ComputerForTest&>(game->PlayerList().Get(1)).refreshed, 1);
}

TEST(BaseGame, AFailedRecordingLeavesNothing)
{
    auto game = NewGame(2);
    FakeRecorder recorder;
    // The fourth call of the recording throws, so GameOver has to roll back.
    recorder.failAfter = 3;
    game->SetRecorder(&recorder);
    Play(*game, "T20", "T20", "T20");
    Play(*game, "T20", "T20", "T20");
    EXPECT_THROW(game->GameOver(), std::runtime_error);
    EXPECT_TRUE(recorder.committed.empty());
    EXPECT_EQ(recorder.rollbacks, 1);
}

TEST(BaseGame, DartEntryRefusesAFourthDart)
{
    auto game = NewGame(1);
    EXPECT_TRUE(game->AddPoint("00"));
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), "0");
    // The coordinates are kept on hit 2, as the check on XHit below shows.
    EXPECT_TRUE(game->AddPoint("T20", 330, 170));
    EXPECT_TRUE(game->AddPoint("T20"));
    // A turn holds three darts, so a fourth is refused.
    EXPECT_FALSE(game->AddPoint("T20"));
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(2).XHit(), 330);
    EXPECT_TRUE(game->CheckinAllowed());
}

TEST(BaseGame, DoubleAimsAreCountedAtCheckin)
{
    auto game = NewGame(1);
    game->AddAim("D16");
    game->AddAim("D16");
    game->AddAim("T20");
    game->AddPoint("D8");
    game->AddPoint("D16");
    game->AddPoint("T20");
    game->CountDoubleAims();
    // The dart aimed at D16 that hit D8 counts as a throw at a double but not as a hit.
    EXPECT_EQ(game->CurrentPlayerObject().ThrowsatdoubleCurrentGame(), 2);
    EXPECT_EQ(game->CurrentPlayerObject().HitsatdoubleCurrentGame(), 1);
    EXPECT_FALSE(game->AddAim("D1")); // every dart has its aim
}

TEST(BaseGame, CountdownGamesHaveNoTargetSuggestion)
{
    auto game = NewGame(1);
    // Countdown games have no target suggestion, so both calls throw EAbstractError.
    EXPECT_THROW(game->NextThrow(), EAbstractError);
    EXPECT_THROW(game->GetcurrentThrowPoints(), EAbstractError);
}

TEST(BaseGame, RemovePlayerKeepsWhoseTurnItIs)
{
    struct Case {
        int current;  // whose turn it is (after current check-ins in round 1)
        int removed;
        bool done;
        const char* next; // nickname whose turn it is afterwards
        int round;
    };
    const Case cases[] = {
        {1, 0, true, "P1", 1},  // an earlier player: the same person keeps the turn
        {1, 2, true, "P1", 1},  // a later player
        {1, 1, true, "P2", 1},  // the current player: the next one throws
        {2, 2, true, "P0", 2},  // the last of the round in his turn: the next round starts
        {1, 3, false, "P1", 1}, // outside the list
    };
    for (const Case& c : cases) {
        auto game = NewGame(3);
        for (int i = 0; i < c.current; ++i)
            Play(*game, "LS1", "LS1", "LS1");
        // RemovePlayer returns whether a player was removed; index 3 is outside the three-player
        // list.
        EXPECT_EQ(game->RemovePlayer(c.removed), c.done) << c.removed;
        EXPECT_EQ(game->CurrentPlayerObject().NickName(), c.next) << c.current << " " << c.removed;
        EXPECT_EQ(game->Round(), c.round);
        // Whatever was removed, the player before the current one is the previous index, wrapping
        // to the last.
        EXPECT_EQ(game->PlayerbeforecurrentPlayer(),
                  game->CurrentPlayer() == 0 ? game->PlayerList().Count() - 1 : game->CurrentPlayer() - 1);
    }
    auto solo = NewGame(1);
    // The last remaining player cannot be removed.
    EXPECT_FALSE(solo->RemovePlayer(0)); // the last player stays
    EXPECT_EQ(solo->PlayerList().Count(), 1);
}
