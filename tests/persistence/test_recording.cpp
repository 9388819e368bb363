/*
 * Tests a game recorded into the database and the player helpers, each case once on the local file
 * and once on a club server. The fixture opens a fresh database per case and builds one
 * DatabaseRecorder on it. NewGame attaches that recorder and a fixed clock to a 501 single-out
 * game, and Play enters one turn. Count, Rows and the scalar helpers then read back through the
 * same connection what GameOver wrote into game, throw, doublerate and highscores, or what the
 * Einfuegen helpers wrote into player.
 */
#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/databaseplayerdirectory.h"
#include "persistence/databaserecorder.h"
#include "rules/countdowngame.h"

using namespace ochebox;

namespace {

// A player that reports itself as computer-controlled; the first case expects no throw rows for
// it.
class ComputerForTest : public Playerclass {
public:
    using Playerclass::Playerclass;
    bool IsComputerPlayer() const override { return true; }
};

// Every case on the local file and on a club server.
class RecordingTest : public ::testing::TestWithParam<Storage> {
protected:
    void SetUp() override
    {
        OPEN_FRESH_OR_SKIP(db, GetParam());
        recorder = std::make_unique<DatabaseRecorder>(*db);
    }

    // A 501 single-out game of the given stored players (and the computer when
    // withComputer), recorded through the database recorder at day 45000.25.
    std::unique_ptr<FifeO1SOut> NewGame(const std::vector<std::string>& ids, bool withComputer)
    {
        auto game = std::make_unique<FifeO1SOut>();
        for (const auto& id : ids)
            game->PlayerList().Add(std::make_unique<Playerclass>(id));
        if (withComputer)
            game->PlayerList().Add(std::make_unique<ComputerForTest>("The Machine"));
        game->InitGame();
        game->StartNewGame();
        // The recorder is attached only after InitGame and StartNewGame, and the fixed clock makes
        // the datetime column exactly 45000.25.
        game->SetRecorder(recorder.get());
        game->SetClock([] { return 45000.25; });
        return game;
    }

    // ASSERT_TRUE inside this helper ends only Play, not the calling test. Aims land at (5,6);
    // hits get x = 10, 11, 12 at y = 20, which the throw columns hit1x and hit3x check as 10 and
    // 12.
    static void Play(BaseGameClass& game, std::vector<std::string> hits, std::vector<std::string> aims = {})
    {
        for (const auto& aim : aims)
            ASSERT_TRUE(game.AddAim(aim, 5, 6));
        int x = 10;
        for (const auto& hit : hits)
            ASSERT_TRUE(game.AddPoint(hit, x++, 20));
        game.CheckinThrow();
    }

    // The table name is spliced into the SQL text, so only fixed table names are passed.
    int Count(const std::string& table) { return ScalarInt(*db, "SELECT count(*) FROM " + table); }

    // The rows of a statement, each a list of its columns.
    std::vector<std::vector<SqlValue>> Rows(const std::string& sql, const std::vector<SqlConnection::Value>& values = {})
    {
        std::vector<std::vector<SqlValue>> rows;
        // Values are bound as parameters, and every column of each row is kept as an SqlValue.
        db->Sql().Run(sql, values, [&rows](const SqlRow& row) {
            rows.emplace_back();
            for (int i = 0; i < row.columnCount(); ++i)
                rows.back().push_back(row.getColumn(i));
        });
        return rows;
    }

    bool OnServer() const { return GetParam() == Storage::Server; }

    std::unique_ptr<Database> db;
    // Declared after db, so the recorder is destroyed before the database it was built on.
    std::unique_ptr<DatabaseRecorder> recorder;
};

} // namespace

TEST_P(RecordingTest, HumanAgainstComputerStoresTheHumanOnly)
{
    const std::string ann = Einfuegen::NewPlayer(*db, "Ann", "Lee", "Ann", false, "", "");
    auto game = NewGame({ann}, true);
    // Ann scores 160 (T20, T20, D20), then T19 plus LS5 and 0 for 62. The computer's turns sit in
    // between.
    Play(*game, {"T20", "T20", "D20"}, {"T20", "T20", "D20"});
    Play(*game, {"LS1", "LS1", "LS1"});
    Play(*game, {"T19", "LS5", "0"});
    Play(*game, {"LS1", "LS1", "LS1"});
    game->GameOver();

    const auto& turns = game->PlayerList().Get(0).MyThrowList();
    ASSERT_EQ(Count("game"), 1);
    const auto games = Rows("SELECT gameid, gametypesid, datetime, winthrowid FROM game");
    ASSERT_EQ(games.size(), 1u);
    const auto& row = games.front();
    EXPECT_EQ(row[0].getString(), game->GameID());
    EXPECT_EQ(row[1].getString(), "const501sout");
    EXPECT_DOUBLE_EQ(row[2].getDouble(), 45000.25);
    // The winning turn is Ann's second turn, index 1 in her own throw list.
    EXPECT_EQ(row[3].getString(), turns.Get(1).ID());

    EXPECT_EQ(Count("throw"), 2);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM throw WHERE playerid = 'The Machine'"), 0);
    // SELECT * ties the checks below to column positions: aims take three columns each from 1,
    // hits four each from 10, then gameid, playerid, tocount and the timestamp at 25.
    const auto throws = Rows("SELECT * FROM throw ORDER BY Zeitstempel");
    ASSERT_EQ(throws.size(), 2u);
    const auto& first = throws[0];
    EXPECT_EQ(first[0].getString(), turns.Get(0).ID());
    EXPECT_EQ(first[1].getString(), "T20");          // aim1value
    EXPECT_EQ(first[2].getInt(), 5);                 // aim1x
    EXPECT_EQ(first[7].getString(), "D20");          // aim3value
    EXPECT_EQ(first[10].getString(), "T20");         // hit1value
    EXPECT_EQ(first[11].getInt(), 10);               // hit1x
    EXPECT_EQ(first[18].getString(), "D20");         // hit3value
    EXPECT_EQ(first[19].getInt(), 12);               // hit3x
    EXPECT_EQ(first[22].getString(), game->GameID()); // gameid
    EXPECT_EQ(first[23].getString(), ann);           // playerid
    EXPECT_EQ(first[24].getInt(), 1);                // tocount
    // The later turn carries the larger timestamp, so ORDER BY Zeitstempel returns Ann's turns in
    // play order.
    EXPECT_GT(throws[1][25].getDouble(), first[25].getDouble());

    EXPECT_EQ(Count("doublerate"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT throwsatdouble FROM doublerate"), game->PlayerList().Get(0).ThrowsatdoubleCurrentGame());
    EXPECT_EQ(ScalarInt(*db, "SELECT hitsatdouble FROM doublerate"), game->PlayerList().Get(0).HitsatdoubleCurrentGame());
    EXPECT_EQ(Count("highscores"), 1);
    // 501 − 160 − 62 = 279, the points Ann still had left.
    EXPECT_EQ(ScalarInt(*db, "SELECT score FROM highscores"), 501 - 160 - 62);
    EXPECT_EQ(ScalarText(*db, "SELECT gametypid FROM highscores"), "const501sout");

    // The follow-up game gets its own row; when the computer leads, its winning
    // turn is not stored.
    game->StartNewGame();
    Play(*game, {"LS1", "LS1", "LS1"});
    Play(*game, {"T20", "T20", "T20"});
    game->GameOver();
    EXPECT_EQ(Count("game"), 2);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(DISTINCT gameid) FROM game"), 2);
    // Both games have rows, but only the first winthrowid matches a stored throw, because the
    // computer's winning turn was never written.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM game INNER JOIN throw ON throw.throwid = game.winthrowid"), 1);
}

TEST_P(RecordingTest, NothingIsRecordedBeforeTheLeaderFinishedATurn)
{
    auto game = NewGame({"a", "b"}, false);
    // With no finished turn, GameOver writes no game row.
    game->GameOver();
    EXPECT_EQ(Count("game"), 0);
}

TEST_P(RecordingTest, ARecordingThatFailsPartWayLeavesNothing)
{
    auto game = NewGame({"a", "b"}, false);
    Play(*game, {"T20", "T20", "T20"});
    Play(*game, {"T19", "T19", "T19"});
    Play(*game, {"LS1", "LS1", "LS1"});
    // The engine refuses the second player's high-score row, after the game row,
    // four turns, both double rates and the first high score went in.
    if (OnServer())
        db->Sql().Exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.playerid = 'b' THEN "
                       "RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                       "CREATE TRIGGER refuse BEFORE INSERT ON highscores FOR EACH ROW EXECUTE FUNCTION refuse()");
    else
        db->Sql().Exec("CREATE TRIGGER refuse BEFORE INSERT ON highscores WHEN NEW.playerid = 'b' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The failure surfaces as std::runtime_error, and afterwards all four tables are empty, so the
    // whole recording was undone together.
    EXPECT_THROW(game->GameOver(), std::runtime_error);
    for (const char* table : {"game", "throw", "doublerate", "highscores"})
        EXPECT_EQ(Count(table), 0) << table;

    // The connection is usable again and the same game records completely.
    db->Sql().Exec(OnServer() ? "DROP TRIGGER refuse ON highscores" : "DROP TRIGGER refuse");
    // Calling GameOver again on the same game, with the trigger gone, writes the three turns and
    // both high scores.
    game->GameOver();
    EXPECT_EQ(Count("game"), 1);
    EXPECT_EQ(Count("throw"), 3);
    EXPECT_EQ(Count("highscores"), 2);
}

TEST_P(RecordingTest, RecorderRefusesNestedOrMissingRecordings)
{
    // Committing with no open recording throws, and a second Begin while one is open throws too.
    EXPECT_THROW(recorder->CommitRecording(), std::runtime_error);
    recorder->BeginRecording();
    EXPECT_THROW(recorder->BeginRecording(), std::runtime_error);
    recorder->NewGame("g", "const501sout", 1.0, "t");
    // The rollback discards the game row written by NewGame; a rollback with nothing open does
    // nothing.
    recorder->RollbackRecording();
    recorder->RollbackRecording(); // nothing open: nothing happens
    EXPECT_EQ(Count("game"), 0);
}

TEST_P(RecordingTest, NamesAreStoredExactlyAsTyped)
{
    const std::string names[] = {
        "O'Brien", "Say \"hi\"", "a; DROP TABLE player; --", "'); DELETE FROM player; --", "Ünïcødé ✓", "",
    };
    std::vector<std::string> ids;
    for (const auto& name : names)
        ids.push_back(Einfuegen::NewPlayer(*db, name, name + "'", "nick " + name, false, "", ""));
    // The count staying at six shows no name text ran as SQL.
    ASSERT_EQ(Count("player"), static_cast<int>(std::size(names)));
    DatabasePlayerDirectory directory(*db);
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string v, n, nick;
        ASSERT_TRUE(abfrageAnzahl::GetPlayerName(*db, ids[i], v, n, nick));
        EXPECT_EQ(v, names[i]);
        EXPECT_EQ(n, names[i] + "'");
        EXPECT_EQ(nick, "nick " + names[i]);
        // A Playerclass given the directory reads the same stored names back.
        Playerclass player(ids[i], &directory);
        EXPECT_EQ(player.NickName(), "nick " + names[i]);
        EXPECT_EQ(player.NachName(), names[i] + "'");
    }

    // Argument order is surname, first name, nickname: the checks below read v as "Jo'" and n as
    // "D'Arcy; --".
    Einfuegen::EditPlayer(*db, ids[0], "D'Arcy; --", "Jo'", "J\"o");
    std::string v, n, nick;
    ASSERT_TRUE(abfrageAnzahl::GetPlayerName(*db, ids[0], v, n, nick));
    EXPECT_EQ(v, "Jo'");
    EXPECT_EQ(n, "D'Arcy; --");
    EXPECT_EQ(nick, "J\"o");
    EXPECT_EQ(Count("player"), static_cast<int>(std::size(names)));

    std::string untouched = "keep";
    // An id that looks like SQL matches no player, returns false and leaves the out-strings
    // unchanged.
    EXPECT_FALSE(abfrageAnzahl::GetPlayerName(*db, "' OR '1'='1", untouched, untouched, untouched));
    EXPECT_EQ(untouched, "keep");
    // An unknown id gives an empty optional rather than throwing.
    EXPECT_FALSE(directory.FindPlayerNames("{unknown}").has_value());
}

TEST_P(RecordingTest, PlayersAreListedByNicknameAndRemoteDataSurviveEditing)
{
    const std::string zed = Einfuegen::NewPlayer(*db, "Zed", "", "Zed", true, "10.0.0.1", "4711");
    const std::string amy = Einfuegen::NewPlayer(*db, "Amy", "", "amy", false, "", "");
    // On the server a nickname that differs only in case returns the existing id instead of
    // inserting. The file keeps both rows under different ids.
    if (OnServer()) {
        // On a club server a nickname is one player, whatever its case.
        EXPECT_EQ(Einfuegen::NewPlayer(*db, "Amy", "", "AMY", false, "", ""), amy);
        EXPECT_EQ(Count("player"), 2);
    } else {
        const std::string twin = Einfuegen::NewPlayer(*db, "Amy", "", "amy", false, "", "");
        EXPECT_NE(amy, twin);
    }
    EXPECT_TRUE(IsGuidText(amy));
    const std::string list = abfrageAnzahl::GetPlayers(*db);
    // GetPlayers returns comma-separated ids ordered by nickname. Zed comes last after "amy", so
    // the order ignores case; a plain byte order would put 'Z' before 'a'.
    EXPECT_EQ(list.substr(list.rfind(',') + 1), zed);

    // Editing changes only the names; the remote flag, address and port stay as inserted.
    Einfuegen::EditPlayer(*db, zed, "Last", "First", "Zedd");
    const auto rows = Rows("SELECT remoteplayer, ipadress, port FROM player WHERE playerid = ?", {zed});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].getInt(), 1);
    EXPECT_EQ(rows[0][1].getString(), "10.0.0.1");
    EXPECT_EQ(rows[0][2].getString(), "4711");
}

TEST_P(RecordingTest, DeletePlayerKeepsGamesRatesAndOtherPlayers)
{
    const std::string ann = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "Bob", "", "Bob", false, "", "");
    auto game = NewGame({ann, bob}, false);
    Play(*game, {"T20", "T20", "T20"});
    Play(*game, {"T19", "T19", "T19"});
    game->GameOver();

    // Deleting an unknown id changes nothing.
    Einfuegen::DeletePlayer(*db, "{not a player}");
    EXPECT_EQ(Count("throw"), 2);

    // Removing Ann deletes her player row and her one throw only. The game, both double rates and
    // both high scores remain.
    Einfuegen::DeletePlayer(*db, ann);
    EXPECT_EQ(Count("player"), 1);
    EXPECT_EQ(Count("throw"), 1);
    EXPECT_EQ(ScalarText(*db, "SELECT playerid FROM throw"), bob);
    EXPECT_EQ(Count("game"), 1);
    EXPECT_EQ(Count("doublerate"), 2);
    EXPECT_EQ(Count("highscores"), 2);
}

// Each case runs once per storage, and the test name carries StorageName of the parameter.
INSTANTIATE_TEST_SUITE_P(Storages, RecordingTest, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });
