/*
 * Tests TamrinPractice, a leveled training that runs one FreePractice per level through
 * CurrentGame and moves up a level when an attempt hits at least half of its darts. The fixture
 * gives each test an emptied directory, where it may write an Ochebox.ini with level overrides.
 * Start builds a one-player game over a chosen range of levels, and PlayTurns throws every dart at
 * the suggested aim. The tests cover the built-in levels, the pass threshold, undo across the end
 * of an attempt, overrides from the ini file and the fallbacks for bad files, the clamping of the
 * level range, and creation through catalogue number 27.
 */
#include "rules/gamecatalogue.h"
#include "rules/tamrinpractice.h"
#include "support/commatext.h"

#include "targetplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ochebox;
using namespace targetplay;

namespace {

using Strings = std::vector<std::string>;

class Tamrin : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(OCHEBOX_TEST_TMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    // The temporary stream is flushed and closed at the end of the statement, before any game
    // reads the file.
    void WriteIni(const std::string& text) { std::ofstream(dir / "Ochebox.ini") << text; }

    std::unique_ptr<TamrinPractice> Start(int startStep = 1, int maxStep = 8)
    {
        return NewGame<TamrinPractice>({"Ann"}, [&](TamrinPractice& game) {
            game.SetIniPath(dir.string());
            game.SetStartStep(startStep);
            game.SetMaxStep(maxStep);
        });
    }

    // Plays turns, each dart aimed at the suggested target; the first `hits` darts
    // hit their aim, the others miss.
    static void PlayTurns(TamrinPractice& game, int turns, int hits)
    {
        for (int t = 0; t < turns; ++t) {
            for (int slot = 1; slot <= 3; ++slot) {
                // The aim is stored on the current turn's hit slot before AddPoint, so the hit
                // rate and the undo see what each dart was thrown at.
                Throwclass& turn = game.CurrentPlayerObject().MyThrowList().CurrentThrow();
                const std::string aim = game.NextThrow().Hit(slot).AimIndex();
                turn.Hit(slot).SetAimIndex(aim);
                // The hits counter is decremented on every dart, so exactly the first `hits` darts
                // hit, counted across all turns of this call. A slot with no suggested target
                // throws "0". If AddPoint refuses a dart, for example after the training has
                // ended, the turn stops early.
                if (!game.AddPoint(hits-- > 0 && !aim.empty() ? aim : "0"))
                    break;
            }
            ASSERT_TRUE(game.CheckinAllowed());
            game.CheckinThrow();
        }
    }

    std::filesystem::path dir;
};

// Counts the comma-separated entries of a level definition.
int EntriesOf(const std::string& definition)
{
    return static_cast<int>(SplitCommaText(definition).size());
}

} // namespace

// All eight built-in levels list 21 entries. Levels 1 to 4 repeat each entry 3 times, which gives
// 63 steps per round, and levels 5 to 8 have 21 steps. Only levels 7 and 8 close targets, and they
// do not ignore misses. Level 9 is out of range: the list is cleared and all three flags come back
// false.
TEST_F(Tamrin, BuiltInLevels)
{
    struct Case {
        int level;
        const char* first;
        int steps; // one round
        bool ignoreMisses, closeInOne, closeAll;
    };
    const Case cases[] = {
        {1, "LS1=3", 63, true, false, false}, {2, "SS1=3", 63, true, false, false},
        {3, "D1=3", 63, true, false, false},  {4, "T1=3", 63, true, false, false},
        {5, "D1=1", 21, true, false, false},  {6, "T1=1", 21, true, false, false},
        {7, "D1=1", 21, false, true, true},   {8, "T1=1", 21, false, true, true},
    };
    for (const auto& c : cases) {
        std::string list;
        bool ignoreMisses = false, closeInOne = false, closeAll = false;
        TamrinPractice::GetDefaultValue(c.level, list, ignoreMisses, closeInOne, closeAll);
        EXPECT_EQ(SplitCommaText(list).front(), c.first) << c.level;
        EXPECT_EQ(EntriesOf(list), 21) << c.level;
        EXPECT_EQ(ignoreMisses, c.ignoreMisses) << c.level;
        EXPECT_EQ(closeInOne, c.closeInOne) << c.level;
        EXPECT_EQ(closeAll, c.closeAll) << c.level;

        auto game = Start(c.level, c.level);
        EXPECT_EQ(game->Level(), c.level);
        EXPECT_EQ(game->CurrentGame()->StepCount(), c.steps) << c.level;
    }
    std::string list = "x";
    bool a = true, b = true, d = true;
    TamrinPractice::GetDefaultValue(9, list, a, b, d);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(a || b || d);
}

// An attempt at level 1 is 21 turns, or 63 darts, so passing needs 32 hits, since 31.5 is half.
// The first call uses 60 darts. The second gets the remainder, for example 63 - 60 = 3. A passed
// or failed attempt resets the hit rate and the targets and starts from the level's first aim.
TEST_F(Tamrin, HalfTheDartsExactlyPassesTheLevel)
{
    struct Case {
        int hits;
        int levelAfter;
    };
    const Case cases[] = {{32, 2}, {31, 1}, {63, 2}, {0, 1}};
    for (const auto& c : cases) {
        auto game = Start();
        EXPECT_EQ(game->GameTyp(), "constpractice_tamrin");
        EXPECT_EQ(game->CaptionName(), "Tamrins Trainingsspiel");
        EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 63);
        EXPECT_EQ(game->CurrentGame()->MaxRound(), 21);
        PlayTurns(*game, 20, c.hits);
        EXPECT_EQ(game->Level(), 1);
        PlayTurns(*game, 1, c.hits - 60);
        EXPECT_EQ(game->Level(), c.levelAfter) << c.hits;
        EXPECT_FALSE(game->isGameOver());
        // A new attempt or a new level starts from its first target.
        EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 63);
        EXPECT_EQ(game->NextThrow().Hit(1).AimIndex(), c.levelAfter == 1 ? "LS1" : "SS1");
        EXPECT_EQ(game->Hitrate(), 0.0);
    }
}

// Taking back the turn that ended a level attempt reopens that attempt as it
// stood: a passed level is played on, a failed attempt is not started again.
TEST_F(Tamrin, UndoOfTheLastTurnOfAnAttemptReopensIt)
{
    struct Case {
        int hits; // in the first six turns (18 darts) of the seven
        int levelAfter;
    };
    const Case cases[] = {{11, 6}, {0, 5}};
    for (const auto& c : cases) {
        auto game = Start(5, 6);
        ASSERT_TRUE(game->CanUndoThrow());
        PlayTurns(*game, 6, c.hits);
        const double rate = game->Hitrate();
        const auto left = game->TargetsLeft(game->PlayerList().Get(0));
        const std::string aim = game->NextThrow().Hit(1).AimIndex();
        const int round = game->Round();
        PlayTurns(*game, 1, 0);
        ASSERT_EQ(game->Level(), c.levelAfter);
        ASSERT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), 21);

        game->UndoCheckin();
        EXPECT_EQ(game->Level(), 5) << c.hits;
        EXPECT_DOUBLE_EQ(game->Hitrate(), rate) << c.hits;
        EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(0)), left) << c.hits;
        EXPECT_EQ(game->NextThrow().Hit(1).AimIndex(), aim) << c.hits;
        EXPECT_EQ(game->Round(), round) << c.hits;
        EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 6) << c.hits;
        PlayTurns(*game, 1, 0); // entered again, it ends the attempt as before
        EXPECT_EQ(game->Level(), c.levelAfter) << c.hits;
    }
}

// Level 3 is also the last level. The first attempt of 31 hits fails. The second attempt reaches
// 61 hits, the passing third dart ends the training before checkin, and all 42 turns of both
// attempts stay stored.
TEST_F(Tamrin, PassingTheLastLevelEndsTheTraining)
{
    auto game = Start(3, 3);
    PlayTurns(*game, 21, 31); // fails: level 3 again
    EXPECT_EQ(game->Level(), 3);
    EXPECT_FALSE(game->isGameOver());
    PlayTurns(*game, 20, 60);
    EXPECT_FALSE(game->isGameOver());
    const std::string aim = game->NextThrow().Hit(1).AimIndex();
    // AddAim records the target before AddPoint enters the dart, just as PlayTurns does through
    // SetAimIndex.
    game->AddAim(aim);
    game->AddPoint(aim);
    game->AddAim(game->NextThrow().Hit(2).AimIndex());
    game->AddPoint("0");
    EXPECT_NEAR(game->Hitrate(), 100.0 * 61 / 62, 1e-9); // the turn being entered counts
    game->AddPoint("0");
    EXPECT_TRUE(game->isGameOver());
    game->CheckinThrow();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->Level(), 3);
    EXPECT_EQ(game->GetGameOverMessage(), "Training beendet");
    EXPECT_EQ(game->PlayerList().Get(0).MyThrowList().Count(), 42);
}

TEST_F(Tamrin, LevelsFromTheIniFileOverrideTheBuiltInOnes)
{
    // The value "5==3" is a definition with a count but no target, so level 5 falls back to its
    // built-in definition.
    WriteIni("[tamrin]\n2=T20=9\n4='D16=2'\n4CloseAll=1\n4Closeinone=0\n4IgnoreMissHits=0\n5==3\n");

    auto two = Start(2, 2);
    const FreePractice& level = *two->CurrentGame();
    // "T20=9" gives 9 steps in 3 rounds. Flags that are not listed read as false here, whereas the
    // built-in level 2 ignores misses. Nine hits over three turns pass level 2, which is the last
    // level, so the game is over.
    EXPECT_EQ(level.StepCount(), 9);
    EXPECT_EQ(level.MaxRound(), 3);
    EXPECT_FALSE(level.IgnoreMissHits() || level.CloseAll() || level.CloseinOne());
    PlayTurns(*two, 3, 9);
    EXPECT_TRUE(two->isGameOver());

    // Close all: the level ends with the dart that closes the last target.
    auto four = Start(4, 4);
    EXPECT_TRUE(four->CurrentGame()->CloseAll());
    four->AddAim("D16");
    four->AddPoint("D16");
    // One of the two D16 steps is still open, so checkin is not yet possible. The closing second
    // dart allows checkin and ends the training, further darts are refused, and 2 hits out of 2
    // darts give 100.
    EXPECT_FALSE(four->CanCheckin());
    four->AddAim("D16");
    four->AddPoint("D16");
    EXPECT_TRUE(four->CanCheckin());
    EXPECT_TRUE(four->isGameOver());
    EXPECT_FALSE(four->AddPoint("D16"));
    four->CheckinThrow();
    EXPECT_TRUE(four->isGameOver());
    EXPECT_EQ(four->Hitrate(), 100.0);

    // A definition without any target falls back to the built-in level.
    auto five = Start(5, 5);
    EXPECT_EQ(five->CurrentGame()->StepCount(), 21);
    EXPECT_TRUE(five->CurrentGame()->IgnoreMissHits());
}

TEST_F(Tamrin, DamagedOrMissingFileGivesTheBuiltInLevels)
{
    // The missing file, the damaged file (a broken header, a line without "=", and a flag value of
    // "yes") and the directory in place of the file all leave level 1 at its built-in 63 steps.
    auto missing = Start(1, 1);
    EXPECT_EQ(missing->CurrentGame()->StepCount(), 63);
    WriteIni("[tamrin\n1\n[tamrin]\n1IgnoreMissHits=yes\n");
    auto damaged = Start(1, 1);
    EXPECT_EQ(damaged->CurrentGame()->StepCount(), 63);
    std::filesystem::remove(dir / "Ochebox.ini");
    std::filesystem::create_directory(dir / "Ochebox.ini");
    auto unreadable = Start(1, 1);
    EXPECT_EQ(unreadable->CurrentGame()->StepCount(), 63);
}

TEST_F(Tamrin, OnlyTheFirstPlayerThrowsAndLevelsStayInRange)
{
    // A maximum level below the start level is raised to the start level, 6. Only the first player
    // throws: after two turns Ann is still the current player in round 3, and Bob has no target
    // count at all.
    auto game = NewGame<TamrinPractice>({"Ann", "Bob"}, [](TamrinPractice& g) {
        g.SetStartStep(6);
        g.SetMaxStep(2);
    });
    EXPECT_EQ(game->Level(), 6);
    EXPECT_EQ(game->MaxStep(), 6);
    PlayTurns(*game, 2, 0);
    EXPECT_EQ(game->CurrentPlayer(), 0);
    EXPECT_EQ(game->Round(), 3);
    EXPECT_EQ(game->TargetsLeft(game->PlayerList().Get(1)), std::nullopt);

    TamrinPractice text;
    EXPECT_TRUE(text.SetProperty("StartStep", "3"));
    EXPECT_TRUE(text.SetProperty("MaxStep", "8"));
    // 8 is accepted as a maximum level but 9 is refused, and 0 is refused as a start level.
    EXPECT_FALSE(text.SetProperty("MaxStep", "9"));
    EXPECT_FALSE(text.SetProperty("StartStep", "0"));
    EXPECT_TRUE(text.SetProperty("IniPath", "/data/"));
    EXPECT_EQ(text.IniPath(), "/data/");
}

TEST_F(Tamrin, CatalogueNumberSetsTheLevels)
{
    WriteIni("[tamrin]\n3=T20=1\n");
    CatalogueSettings settings;
    settings.iniPath = dir.string() + "/";
    settings.startStep = 3;
    settings.maxStep = 5;
    std::string error;
    // Catalogue number 27 creates the TamrinPractice with the panel's level range. The ini line
    // "3=T20=1" then makes level 3 a single step once the game starts.
    auto base = CreateCatalogueGame(27, settings, &error);
    ASSERT_TRUE(base) << error;
    auto& game = dynamic_cast<TamrinPractice&>(*base);
    EXPECT_EQ(game.StartStep(), 3);
    EXPECT_EQ(game.MaxStep(), 5);
    game.PlayerList().Add(std::make_unique<Playerclass>("p"));
    game.InitGame();
    game.StartNewGame();
    EXPECT_EQ(game.CurrentLevel(), 3);
    EXPECT_EQ(game.CurrentGame()->StepCount(), 1);
}
