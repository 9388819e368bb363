// Faults found by trying the engine as a tester would: undo after a bust, a
// mistyped training definition, a damaged calibration or checkout file, and a
// finished game kept when it cannot be stored.
#include "fakerecorder.h"

#include "rules/checkouttable.h"
#include "rules/countdowngame.h"
#include "rules/fieldcode.h"
#include "rules/freepractice.h"
#include "rules/gamecatalogue.h"
#include "rules/gamerecording.h"
#include "rules/gameregistry.h"
#include "rules/retryingrecorder.h"
#include "rules/segmentclass.h"
#include "rules/simulatedart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace ochebox;

namespace {

// Deletes whatever an earlier run left under this name and makes the folder again, so each test
// starts from an empty directory and sees only the files it writes.
std::filesystem::path Folder(const std::string& name)
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode writes the text byte for byte. The unnamed stream is flushed and closed at the
    // end of this statement, so the file is complete before the caller reads it.
    std::ofstream(file, std::ios::binary) << text;
}

// Players are added before InitGame and StartNewGame, the order every setup in this document
// follows. With players = 2 the names are "p0" and "p1".
std::unique_ptr<BaseGameClass> Started(const std::string& className, int players = 1)
{
    auto game = CreateGameByClassName(className);
    for (int i = 0; i < players; ++i)
        game->PlayerList().Add(std::make_unique<Playerclass>("p" + std::to_string(i)));
    game->InitGame();
    game->StartNewGame();
    return game;
}

void Darts(BaseGameClass& game, std::initializer_list<const char*> codes)
{
    // ASSERT_TRUE in a void helper only leaves this helper when it fails, not the calling test.
    // The streamed code names the dart that was refused.
    for (const char* code : codes)
        ASSERT_TRUE(game.AddPoint(code)) << code;
}

} // namespace

// For each countdown game, one opening turn is played, then turns of trebles until one busts, and
// then the last check-in is undone. The turn that was checked in just before the bust must come
// back as the current, counting turn, with the points and turn count it had before that check-in.
TEST(UndoAfterBust, TheRestoredTurnCountsAgainInEveryCountdownGame)
{
    for (const char* name : {"ThreeO1SOut", "ThreeO1DOut", "FifeO1SOut", "FifeO1DOut", "practice_FifeO1DOut",
                             "CheckOut", "Lasvegas"}) {
        SCOPED_TRACE(name);
        auto game = Started(name);
        // Games that need a double to start get three D20s, so the score moves on the first turn.
        if (game->DoubleIn())
            Darts(*game, {"D20", "D20", "D20"}); // opens Las Vegas on any double
        else
            Darts(*game, {"T20", "T20", "T20"});
        if (!game->CheckinAllowed() || game->isGameOver())
            continue; // the first turn already finished (or was refused)
        // Turns of trebles until one busts; it is not checked in.
        int pointsBefore = 0;
        int turns = 0;
        for (;;) {
            // The snapshot is taken before CheckinThrow, so it describes exactly the state that
            // UndoCheckin is expected to restore.
            pointsBefore = game->CurrentPlayerObject().MyThrowList().Points();
            turns = game->CurrentPlayerObject().MyThrowList().Count();
            game->CheckinThrow();
            const Throwclass& turn = game->CurrentPlayerObject().MyThrowList().CurrentThrow();
            // A turn that still counts after its darts is checked in on the next pass. One that
            // busts ends the search.
            while (turn.Tocount() && turn.OpenHitIndex() != 0)
                game->AddPoint("T20");
            if (!turn.Tocount())
                break;
            // A non-busting turn must not finish the game, or the loop would keep throwing into a
            // game that is already over.
            ASSERT_FALSE(game->isGameOver());
        }
        ASSERT_FALSE(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount());
        // The bust is not checked in, so this undo reaches back past it to the previous check-in.
        // That drops the busted turn and reopens the last counted one.
        game->UndoCheckin();
        const ThrowListClass& list = game->CurrentPlayerObject().MyThrowList();
        EXPECT_EQ(list.Points(), pointsBefore);
        EXPECT_EQ(list.Count(), turns);
        EXPECT_TRUE(list.CurrentThrow().Tocount());
        // An empty turn cannot be checked in as a bust.
        EXPECT_FALSE(game->CheckinAllowed());
    }
}

TEST(UndoAfterBust, TwoPlayersTheBustOfTheNextPlayerGoesWithTheUndo)
{
    // After one 180 each, both players have 121 left, so the first player's two trebles bust. The
    // undo then goes back to the second player's checked-in turn: the bust is gone, and a single 1
    // still counts there.
    auto game = Started("ThreeO1DOut", 2);
    Darts(*game, {"T20", "T20", "T20"});
    game->CheckinThrow();
    Darts(*game, {"T20", "T20", "T20"});
    game->CheckinThrow();
    Darts(*game, {"T20", "T20"}); // 121 - 120 = 1: bust
    ASSERT_FALSE(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount());
    game->UndoCheckin();
    EXPECT_EQ(game->CurrentPlayer(), 1);
    EXPECT_FALSE(game->CheckinAllowed());
    Darts(*game, {"LS1"});
    EXPECT_TRUE(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount());
}

TEST(UndoDoubleIn, CheckoutGameClosesThePlayerAgain)
{
    auto game = CreateGameByClassName("CheckoutgamePractice");
    game->PlayerList().Add(std::make_unique<Playerclass>("p"));
    // DoubleIn is set before InitGame so that the game starts with the player closed. The LS5
    // before D5 does not open.
    ASSERT_TRUE(game->SetProperty("DoubleIn", "1"));
    game->InitGame();
    game->StartNewGame();
    Darts(*game, {"LS5", "D5", "LS1"});
    ASSERT_TRUE(game->CurrentPlayerObject().MyThrowList().Doubleincomplete());
    game->CheckinThrow();
    // Undoing the turn that held the opening double must also take back the opened state.
    game->UndoCheckin();
    EXPECT_FALSE(game->CurrentPlayerObject().MyThrowList().Doubleincomplete());
    // The next dart must open again.
    Darts(*game, {"LS20"});
    // After the undo, LS20 is recorded with hit index "0", the same as a dart thrown before the
    // double.
    EXPECT_EQ(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), "0");
}

TEST(FieldCodes, OnlyBoardFieldsAreFields)
{
    // Codes must be uppercase with no leading zero or sign. T takes only 1 to 20, while D, SS and
    // LS also take 25, except that LS25 is refused. A bare "0" counts only when the second
    // argument is true.
    const std::pair<const char*, bool> cases[] = {
        {"T20", true}, {"D25", true}, {"SS25", true}, {"LS1", true}, {"D1", true},  {"T25", false},
        {"LS25", false}, {"D2O", false}, {"XX", false}, {"T21", false}, {"t20", false}, {"D05", false},
        {"0", false},  {"", false},   {"T", false},   {"SS", false}, {"D-1", false}, {"T+2", false},
    };
    for (const auto& [code, field] : cases)
        EXPECT_EQ(IsBoardFieldCode(code), field) << code;
    EXPECT_TRUE(IsBoardFieldCode("0", true));
}

TEST(TrainingDefinition, MistypedFieldIsRefusedWhereItIsRead)
{
    std::string error;
    // The error text names the bad field, so the user can find it in a long definition.
    EXPECT_FALSE(SegmentClass::CheckDefinition("T20=3,D2O=3", error));
    EXPECT_NE(error.find("D2O"), std::string::npos) << error;
    // Blank entries pass. The field check here accepts lowercase "t20", unlike IsBoardFieldCode,
    // and it does not reject a non-numeric count such as "x".
    EXPECT_TRUE(SegmentClass::CheckDefinition(" , ", error));
    EXPECT_TRUE(SegmentClass::CheckDefinition("t20=3, D25 = x ,SS25", error)) << error;

    // --set openValueList=XYZ=3
    auto free = CreateGameByClassName("FreePractice");
    // A definition given through SetProperty is checked as it is set, and SetProperty returns
    // false instead of storing it.
    EXPECT_FALSE(free->SetProperty("openValueList", "XYZ=3"));
    EXPECT_TRUE(free->SetProperty("openValueList", "T20=1,D20=1"));

    // SETTINGS.ini and Ochebox.ini
    const auto dir = Folder("definitions");
    WriteFile(dir / "SETTINGS.ini", "[Mine]\nrounds=1\ndef=T20=3,D2O=3\n");
    WriteFile(dir / "Ochebox.ini", "[tamrin]\n1=T20=1,XX=2\n");
    CatalogueSettings settings;
    // The ini folder is joined by string concatenation, so it needs the trailing slash.
    settings.iniPath = dir.string() + "/";
    error.clear();
    // Catalogue number 28 reads its definition from the SETTINGS.ini section, and 27 reads its
    // definition from Ochebox.ini. On a bad field, each returns null and the error names the field
    // and where it was found: the section "Mine" or "level 1".
    EXPECT_EQ(CreateCatalogueGame(28, settings, &error), nullptr);
    EXPECT_NE(error.find("D2O"), std::string::npos) << error;
    EXPECT_NE(error.find("Mine"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(CreateCatalogueGame(27, settings, &error), nullptr);
    EXPECT_NE(error.find("XX"), std::string::npos) << error;
    EXPECT_NE(error.find("level 1"), std::string::npos) << error;
}

TEST(TrainingDefinition, AWrongEntryThatGetsThroughNeverStopsTheGame)
{
    FreePractice game;
    game.PlayerList().Add(std::make_unique<Playerclass>("p"));
    // Assigning the field directly skips the check that SetProperty does. The game still has to
    // cope with the bad entry at play time.
    game.openValueList = "T20=1,D2O=2,D20=1";
    game.SetSegmentsRounds(1);
    game.SetCloseAll(true);
    game.InitGame();
    game.StartNewGame();
    // The two readable entries become steps and D2O is dropped, so StepCount is 2.
    EXPECT_EQ(game.StepCount(), 2);
    EXPECT_NO_THROW({
        game.AddPoint("D2");
        game.AddPoint("T20");
        game.NextThrow();
        game.AddPoint("D20");
        game.isGameOver();
    });
}

TEST(Calibration, ValuesOutsideTheirRangeAreLeftOutAndSaidSo)
{
    const auto dir = Folder("ki-range");
    // Only 70=1,5 survives: its comma is read as a decimal point, giving 1.5. The other five keys
    // or values are out of range and are left out.
    WriteFile(dir / "ki.ini", "[AvgListBig]\n-2147483648=2\n60=99999\n59=1e308\n58=0\n70=1,5\n200=1\n");
    simulateDart simulation(dir.string() + "/");
    // Only 70 is usable: the nearest one's scatter, never an overflow or nothing.
    EXPECT_DOUBLE_EQ(simulation.ReadAvgDeviation(60), 1.5);
    EXPECT_DOUBLE_EQ(simulation.ReadAvgDeviation(1), 1.5);
    EXPECT_NE(simulation.CalibrationNote().find("5 entries"), std::string::npos) << simulation.CalibrationNote();

    // The same simulation object sees the rewritten file, so ki.ini is read again on each call,
    // not cached. A file with no usable entry gives -1 but a different note from a missing file.
    WriteFile(dir / "ki.ini", "[AvgListBig]\n60=99999\n");
    EXPECT_EQ(simulation.ReadAvgDeviation(60), -1.0);
    EXPECT_EQ(simulation.CalibrationNote().find("no ki.ini"), std::string::npos) << simulation.CalibrationNote();
    std::filesystem::remove(dir / "ki.ini");
    EXPECT_EQ(simulation.ReadAvgDeviation(60), -1.0);
    EXPECT_NE(simulation.CalibrationNote().find("no ki.ini"), std::string::npos);
}

TEST(CheckoutFile, RoutesLongerThanTheDartsLeftAreNotOffered)
{
    // The sections DO1 to DO3 are read as the number of darts left. Routes with more darts than
    // their section allows (50 in DO1, 61 in DO2) are dropped, and the note counts them as "2
    // routes".
    const auto table = CheckoutTable::FromText("[DO1]\n40=D20\n50=T10,D10\n[DO2]\n60=LS20,D20\n61=T7,D10,D10\n"
                                               "[DO3]\n170=T20,T20,D25\n");
    EXPECT_EQ(table.Route(true, 1, 40), (std::vector<std::string>{"D20"}));
    EXPECT_TRUE(table.Route(true, 1, 50).empty());
    EXPECT_EQ(table.Route(true, 2, 60).size(), 2u);
    EXPECT_TRUE(table.Route(true, 2, 61).empty());
    EXPECT_EQ(table.Route(true, 3, 170).size(), 3u);
    EXPECT_NE(table.Note().find("2 routes"), std::string::npos) << table.Note();

    const auto dir = Folder("checkout-missing");
    // A missing file gives an empty table with an explaining note, not an exception.
    const auto missing = CheckoutTable::FromFile(dir / "checkout.ini");
    EXPECT_TRUE(missing.Empty());
    EXPECT_NE(missing.Note().find("no checkout table"), std::string::npos);
}

TEST(KeptGame, RecordingTextRoundTripsAndRejectsDamage)
{
    FakeRecorder straight;
    GameRecording kept;
    // Both recorders receive the same darts, so replaying the kept recording can be compared
    // commit by commit with what the direct recorder got.
    for (GameRecorder* recorder : {static_cast<GameRecorder*>(&straight), static_cast<GameRecorder*>(&kept)}) {
        auto game = Started("ThreeO1DOut", 2);
        game->SetRecorder(recorder);
        Darts(*game, {"T20", "T20", "T20"});
        game->CheckinThrow();
        game->AddAim("D20");
        Darts(*game, {"D20", "T20"});
        game->CheckinThrow();
        game->GameOver();
    }
    ASSERT_TRUE(kept.Complete());
    GameRecording read;
    std::string error;
    ASSERT_TRUE(GameRecording::FromText(kept.ToText(), read, error)) << error;
    EXPECT_EQ(read.ToText(), kept.ToText());
    FakeRecorder replayed;
    read.ReplayInto(replayed);
    ASSERT_EQ(replayed.committed.size(), straight.committed.size());
    for (std::size_t i = 0; i < replayed.committed.size(); ++i) {
        EXPECT_EQ(replayed.committed[i].what, straight.committed[i].what) << i;
        // For the "game" entry, the a field is not compared, so only the other entries are checked
        // for the player.
        if (replayed.committed[i].what != "game")
            EXPECT_EQ(replayed.committed[i].a, straight.committed[i].a) << i; // the player
        EXPECT_EQ(replayed.committed[i].x, straight.committed[i].x) << i;
    }

    const std::string text = kept.ToText();
    // The damaged texts are: a truncation at half, a truncation by four characters, leading junk,
    // a trailing extra line, and a corrupted turn field. The same read object is reused after a
    // good parse, so each failure must also leave it not Complete.
    for (const std::string& damaged : {text.substr(0, text.size() / 2), text.substr(0, text.size() - 4),
                                       std::string("junk\n") + text, text + "more\n",
                                       [&] {
                                           std::string t = text;
                                           t.replace(t.find("turn\t"), 5, "turn\tx\t");
                                           return t;
                                       }()}) {
        EXPECT_FALSE(GameRecording::FromText(damaged, read, error));
        EXPECT_FALSE(read.Complete());
    }
}

TEST(KeptGame, StorageFailureAsksAndKeepsTheGame)
{
    FakeRecorder database;
    database.failAfter = 2; // the third call fails: after the game row and one turn
    int asked = 0;
    // The handler receives the whole recording and the error each time. Returning true tries the
    // storage again. The second call clears the fault, so the second try succeeds.
    RetryingRecorder guard(&database, [&](const GameRecording& game, const std::exception&) {
        ++asked;
        EXPECT_TRUE(game.Complete());
        if (asked == 1)
            return true; // try again: still failing
        database.failAfter = -1;
        return true; // the database is free now
    });
    auto game = Started("ThreeO1SOut");
    game->SetRecorder(&guard);
    Darts(*game, {"T20", "T20", "T20"});
    game->CheckinThrow();
    EXPECT_NO_THROW(game->GameOver());
    EXPECT_EQ(asked, 2);
    // The two failed tries each roll back, so exactly four rows stay committed.
    EXPECT_EQ(database.rollbacks, 2);
    EXPECT_EQ(database.committed.size(), 4u); // game, one turn, double rate, score

    // Giving up keeps the game in the data folder, whole.
    database.committed.clear();
    // With failAfter = 0, the first storage call fails. The handler writes the recording to the
    // folder and returns false to give up, and GameOver must still return without throwing.
    database.failAfter = 0;
    const auto dir = Folder("kept");
    std::filesystem::path file;
    RetryingRecorder givingUp(&database, [&](const GameRecording& recording, const std::exception&) {
        std::string why;
        file = recording.WriteToFolder(dir, why);
        return false;
    });
    game->SetRecorder(&givingUp);
    EXPECT_NO_THROW(game->GameOver());
    EXPECT_TRUE(database.committed.empty());
    ASSERT_FALSE(file.empty());
    // The written file is the only pending one, and reading it back gives the same game id and its
    // single turn.
    EXPECT_EQ(GameRecording::PendingFiles(dir), std::vector<std::filesystem::path>{file});
    GameRecording read;
    std::string error;
    ASSERT_TRUE(GameRecording::ReadFile(file, read, error)) << error;
    EXPECT_EQ(read.Game().gameId, game->GameID());
    EXPECT_EQ(read.Turns().size(), 1u);
}
