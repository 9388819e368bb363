/*
 * Checks how a dart database is created, upgraded, repaired and refused when it is opened, on a
 * local file and on a server. The helpers in the anonymous namespace do two jobs: WriteDatabase
 * writes old-version files through JetSql, and the readers list columns, game types and value rows
 * so that upgraded and fresh databases can be compared. Most tests follow one order: prepare or
 * damage a database, close it, then reopen it through Database::Open, OpenReadOnly, OpenFile or
 * OpenServer, and check the version, tables, indexes, rows and file bytes. The last tests cover
 * the JetSql column words, the First and Last aggregates, and the mapping from selector index to
 * game constant.
 */
#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/databaseerror.h"
#include "persistence/databaseschema.h"
#include "persistence/jetsql.h"
#include "rules/countdownfigures.h"

#include <SQLiteCpp/Transaction.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

using namespace ochebox;

namespace {

using Columns = std::vector<std::pair<std::string, std::string>>; // name, declared type

// Returns each column's name and declared type in declaration order, ordered by cid. Comparing
// declared types as well as names lets a test show that an upgraded database matches a fresh one
// column for column. A table that does not exist yields an empty vector.
Columns TableColumns(SQLite::Database& db, const std::string& table)
{
    Columns columns;
    SQLite::Statement info(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table);
    while (info.executeStep())
        columns.emplace_back(info.getColumn(0).getString(), info.getColumn(1).getString());
    return columns;
}

// Keeps only the names from TableColumns, for tests that do not care about declared types.
std::vector<std::string> ColumnNames(SQLite::Database& db, const std::string& table)
{
    std::vector<std::string> names;
    for (const auto& [name, type] : TableColumns(db, table))
        names.push_back(name);
    return names;
}

// Rows come back in rowid order, that is, in insertion order. The tests rely on this to find the
// game types an upgrade appended after the baseline ones.
std::vector<std::pair<std::string, std::string>> Gametypes(SQLite::Database& db)
{
    std::vector<std::pair<std::string, std::string>> rows;
    SQLite::Statement select(db, "SELECT gametypesid, gametypesname FROM gametypes ORDER BY rowid");
    while (select.executeStep())
        rows.emplace_back(select.getColumn(0).getString(), select.getColumn(1).getString());
    return rows;
}

// Collects a values table as a multiset: order is ignored but duplicate rows still count. Two
// tables compare equal only if they hold the same (ID, hitvalue) pairs the same number of times.
std::multiset<std::pair<std::string, int>> ValueRows(SQLite::Database& db, const std::string& table)
{
    std::multiset<std::pair<std::string, int>> rows;
    // The table name is concatenated into the SQL; every caller passes a literal table name.
    SQLite::Statement select(db, "SELECT ID, hitvalue FROM " + table);
    while (select.executeStep())
        rows.emplace(select.getColumn(0).getString(), select.getColumn(1).getInt());
    return rows;
}

// The 19 game-type constants of a version-1 file. Tests use this size as the offset where the
// upgrade's appended types begin: 19 plus the 17 added ones gives the 36 rows of a current
// database.
const std::vector<std::string> kBaselineConstants = {
    "const301sout", "const501sout", "const301dout", "const501dout", "constcricket", "constshanghai",
    "constpractice_roundsingle", "constpractice_rounddouble", "constpractice_501dout", "constpractice_cricket",
    "constpractice_rounddouble_bull", "constpractice_segment_20", "constpractice_segment_19",
    "constpractice_segment_treble_20", "constpractice_segment_treble_19", "constpractice_segment_bulls",
    "constpractice_dout_segments", "constpractice_checkout", "constpractice_shanghai"};

// The score value of a board code, written out independently of the program's table.
int ValueOf(const std::string& code)
{
    // Miss codes score nothing.
    if (code == "0" || code == "na")
        return 0;
    // The double bull scores 50.
    if (code == "D25")
        return 50;
    // The single bull scores 25.
    if (code == "SS25")
        return 25;
    // T and D prefixes are one character long, LS and SS two, so the number starts after them:
    // "LS9" gives substr(2) = "9", and "T20" gives substr(1) = "20".
    const int n = std::stoi(code.substr(code[0] == 'T' || code[0] == 'D' ? 1 : 2));
    // Trebles triple and doubles double the number, so "T20" is 60 and "D12" is 24; LS and SS
    // count it once.
    return code[0] == 'T' ? 3 * n : code[0] == 'D' ? 2 * n : n;
}

// Produces 20 numbers times 4 prefixes, which is 80 codes, plus the two bulls and the two misses:
// 84 codes in all. This is the row count the tests expect in every complete values table.
std::vector<std::string> BoardCodes()
{
    std::vector<std::string> codes;
    for (int n = 1; n <= 20; ++n)
        for (const char* prefix : {"T", "D", "LS", "SS"})
            codes.push_back(prefix + std::to_string(n));
    codes.insert(codes.end(), {"SS25", "D25", "0", "na"});
    return codes;
}

// Writes a database file as the baseline of version 1 describes it, in the Jet
// words of its columns; up to `version` the later columns and tables as the
// upgrade steps leave them. The values tables get all rows; ls9Rows says how many
// "LS9" rows each of values1..3 holds instead of one.
void WriteDatabase(const std::filesystem::path& file, int version, std::array<int, 3> ls9Rows = {1, 1, 1})
{
    // Creates the file if it is missing. Everything below runs inside one transaction, so the file
    // gets either the whole old schema or nothing.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaction(db);
    // JetSql takes the Jet-style statements (CREATE TABLE with no columns, then ADD COLUMN with
    // words such as string or double) and turns them into SQLite tables.
    JetSql jet(db);
    // Builds the throw table's columns: throwid, then 3 times 3 aim columns, 3 times 4 hit columns
    // and 3 more, which is 25. Version 3 adds Zeitstempel, giving the 26 the first test asserts,
    // with hit1tocount at index 13.
    std::vector<std::string> turn = {"throwid string"};
    for (int i = 1; i <= 3; ++i) {
        const auto n = std::to_string(i);
        turn.insert(turn.end(), {"aim" + n + "value string", "aim" + n + "x integer", "aim" + n + "y integer"});
    }
    for (int i = 1; i <= 3; ++i) {
        const auto n = std::to_string(i);
        turn.insert(turn.end(), {"hit" + n + "value string", "hit" + n + "x integer", "hit" + n + "y integer",
                                 "hit" + n + "tocount integer"});
    }
    turn.insert(turn.end(), {"gameid string", "playerid string", "tocount integer"});
    // The std::map is walked in key order, so version is the last table declared.
    const std::map<std::string, std::vector<std::string>> tables = {
        {"throw", turn},
        {"game", {"gameid string", "gametypesid string", "datetime double", "winthrowid string"}},
        {"player", {"playerid string", "vorname string", "nachname string", "nickname string"}},
        {"gametypes", {"gametypesid string", "gametypesname string"}},
        {"values1", {"ID string", "hitvalue integer"}},
        {"values2", {"ID string", "hitvalue integer"}},
        {"values3", {"ID string", "hitvalue integer"}},
        {"version", {"databaseversion integer"}},
    };
    // Each table is declared empty and then grows column by column. JetSql holds a declared table
    // back and creates it only when the next CREATE TABLE arrives.
    for (const auto& [table, columns] : tables) {
        jet.Execute("CREATE TABLE " + table);
        for (const auto& column : columns)
            jet.Execute("ALTER TABLE " + table + " ADD COLUMN " + column);
    }
    // Creates the table still pending, version, before any rows are inserted into the tables.
    jet.Flush();
    // Fills values1..3 with every board code. ls9Rows[t] sets how many LS9 rows table t gets: 0
    // leaves the code out, and 2 adds a second row.
    for (int t = 0; t < 3; ++t) {
        const std::string table = "values" + std::to_string(t + 1);
        SQLite::Statement insert(db, "INSERT INTO " + table + " VALUES (?, ?)");
        for (const auto& code : BoardCodes()) {
            // Only LS9 may be repeated or left out; every other code gets exactly one row.
            const int copies = code == "LS9" ? ls9Rows[t] : 1;
            for (int c = 0; c < copies; ++c) {
                insert.bind(1, code);
                // The first LS9 copy carries its true value 9 and any further copy carries 90, so
                // a test can tell the copies apart after the repair.
                insert.bind(2, code == "LS9" && c > 0 ? 90 : ValueOf(code));
                insert.exec();
                // Resetting lets the same prepared statement be bound and run again for the next
                // row.
                insert.reset();
            }
        }
    }
    // The game types grow with the version the file claims: 8 more at version 2, 2 at version 3
    // and one at version 5.
    std::vector<std::string> constants = kBaselineConstants;
    if (version >= 2)
        constants.insert(constants.end(),
                         {"constpractice_double", "constpractice_free1", "constpractice_self", "constpractice_free3",
                          "constpractice_tamrin", "constpractice_checkoutgame", "constpractice_computerAVG",
                          "constpractice_computerBEST"});
    if (version >= 3) {
        constants.insert(constants.end(), {"constpractice_computer501", "constelimination"});
        // Version 3 also adds the turn time column, so the throw table has 26 columns from then
        // on.
        jet.Execute("ALTER TABLE throw ADD COLUMN Zeitstempel double");
    }
    if (version >= 4) {
        jet.Execute("CREATE TABLE doublerate");
        for (const char* column : {"indexid string", "gameid string", "playerid string", "throwsatdouble integer",
                                   "hitsatdouble integer", "zeitstempel double"})
            jet.Execute(std::string("ALTER TABLE doublerate ADD COLUMN ") + column);
        // Nothing is declared after doublerate, so only an explicit Flush creates it.
        jet.Flush();
    }
    if (version >= 5)
        constants.push_back("consthighscore");
    // Every game type gets the same label. The tests compare only the ids of baseline rows, while
    // the label check covers the rows the upgrade adds.
    SQLite::Statement insert(db, "INSERT INTO gametypes VALUES (?, ?)");
    for (const auto& constant : constants) {
        insert.bind(1, constant);
        insert.bind(2, "label");
        insert.exec();
        insert.reset();
    }
    // The single version row is what decides which upgrade steps an opening runs.
    db.exec("INSERT INTO version VALUES (" + std::to_string(version) + ")");
    transaction.commit();
}

// Reads the stored version of a file that must already exist. The tests that expect 5 or 6 from it
// show that this opening does not bring the file to the current version.
int Version(const std::filesystem::path& file)
{
    auto db = Database::OpenFile(file.string(), false);
    return abfrageAnzahl::GetDBVersion(*db);
}

} // namespace

TEST(Schema, BaselineRunsTheWholeChainToTheCurrentTables)
{
    // The upgraded file lives in one fresh folder and the directly created one in another, so the
    // two never share a file.
    const auto folder = FreshFolder();
    const auto fresh = FreshFolder() / "fresh";
    std::filesystem::create_directories(fresh);
    // A version-1 file whose values1 has one LS9 row, values2 has two and values3 has none.
    WriteDatabase(folder / "dart.mdb", 1, {1, 2, 0});

    // Opening by folder runs every step from version 1 to 10 on this file.
    auto db = Database::Open(folder.string());
    auto& c = db->Connection();
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);

    const auto turn = ColumnNames(c, "throw");
    ASSERT_EQ(turn.size(), 26u);
    EXPECT_EQ(turn.front(), "throwid");
    EXPECT_EQ(turn[13], "hit1tocount");
    EXPECT_EQ(turn.back(), "Zeitstempel");
    // The upgrade adds the remote-player columns after the baseline name columns.
    EXPECT_EQ(ColumnNames(c, "player"), (std::vector<std::string>{"playerid", "vorname", "nachname", "nickname",
                                                                   "remoteplayer", "ipadress", "port"}));
    EXPECT_EQ(ColumnNames(c, "doublerate"),
              (std::vector<std::string>{"indexid", "gameid", "playerid", "throwsatdouble", "hitsatdouble",
                                        "zeitstempel"}));
    EXPECT_EQ(ColumnNames(c, "highscores"),
              (std::vector<std::string>{"indexid", "gametypid", "playerid", "score", "zeitstempel"}));

    const auto types = Gametypes(c);
    // 19 baseline rows plus 17 appended by the steps.
    ASSERT_EQ(types.size(), kBaselineConstants.size() + 17);
    // Slices off the appended rows, which must equal the program's own list in the same order,
    // labels included.
    const std::vector<std::pair<std::string, std::string>> added(types.begin() + kBaselineConstants.size(),
                                                                 types.end());
    EXPECT_EQ(added, DatabaseSchema::AddedGametypes());
    EXPECT_EQ(added.front(), (std::pair<std::string, std::string>{"constpractice_double", "practice_double"}));
    EXPECT_EQ(added.back(),
              (std::pair<std::string, std::string>{"constcricketmaster_cutthroat", "Cricket Master Cut Throat"}));

    // The "LS9" repair: one good row stays and a new one comes; two rows lose the
    // first; none gets one.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values1 WHERE ID = 'LS9'"), 1);
    // The single good row keeps its value 9.
    EXPECT_EQ(ScalarInt(*db, "SELECT hitvalue FROM values1 WHERE ID = 'LS9'"), 9);
    // With two LS9 rows, both the extra 90 row and a 9 row are there after the repair.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values2 WHERE ID = 'LS9'"), 2);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values2 WHERE ID = 'LS9' AND hitvalue = 90"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values2 WHERE ID = 'LS9' AND hitvalue = 9"), 1);
    // A table that had no LS9 row gets one.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values3 WHERE ID = 'LS9'"), 1);
    // values3 was written with 83 rows (LS9 missing) and now holds all 84.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values3"), 84);

    // A database created directly at the current version has the same tables, columns,
    // types and rows.
    auto direct = Database::Open(fresh.string());
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*direct), 10);
    // Declared types are compared as well as names, table by table, with the table's name in any
    // failure message.
    for (const auto& table : DatabaseSchema::TableNames())
        EXPECT_EQ(TableColumns(direct->Connection(), table), TableColumns(c, table)) << table;
    std::vector<std::string> directConstants, upgradedConstants;
    for (const auto& row : Gametypes(direct->Connection()))
        directConstants.push_back(row.first);
    for (const auto& row : types)
        upgradedConstants.push_back(row.first);
    EXPECT_EQ(directConstants, upgradedConstants);
    // values2 is left out of the row-for-row comparison because the upgraded one still holds its
    // extra 90 row; only its size is checked on the fresh side.
    for (const char* table : {"values1", "values3"})
        EXPECT_EQ(ValueRows(direct->Connection(), table), ValueRows(c, table)) << table;
    EXPECT_EQ(ValueRows(direct->Connection(), "values2").size(), 84u);
}

TEST(Schema, FileAtVersionFiveRunsOnlyTheLaterSteps)
{
    const auto folder = FreshFolder();
    // No "LS9" row in values1: it comes back once, as a field value that was
    // missing; step 1 would also add its game types a second time.
    WriteDatabase(folder / "dart.mdb", 5, {0, 1, 1});
    auto db = Database::Open(folder.string());
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
    // The missing LS9 row comes back exactly once.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values1 WHERE ID = 'LS9'"), 1);
    // A count of one shows that the version-2 constants were not inserted again; only the steps
    // after version 5 ran.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'constpractice_double'"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'consthighscore'"), 1);
    std::vector<std::string> last;
    for (const auto& row : Gametypes(db->Connection()))
        last.push_back(row.first);
    // The last seven ids are the version-5 consthighscore followed by the six the later steps
    // append, in that order.
    EXPECT_EQ(std::vector<std::string>(last.end() - 7, last.end()),
              (std::vector<std::string>{"consthighscore", "constsplitscore", "constbobs27", "constlasvegas",
                                        "constcricketmaster", "constcricket_cutthroat",
                                        "constcricketmaster_cutthroat"}));
    EXPECT_TRUE(db->Connection().tableExists("highscores"));
    // The player table now has its three remote-player columns, for 7 in all.
    EXPECT_EQ(ColumnNames(db->Connection(), "player").size(), 7u);
}

TEST(Schema, FailingStepLeavesNothingAndKeepsItsVersion)
{
    const auto folder = FreshFolder();
    WriteDatabase(folder / "dart.mdb", 5);
    {
        // A file that already holds a highscores table: step 6 adds its constant,
        // then fails creating the table.
        SQLite::Database raw((folder / "dart.mdb").string(), SQLite::OPEN_READWRITE);
        // An existing highscores table makes the step that creates it fail. The inner scope closes
        // this raw connection before the opening below.
        raw.exec("CREATE TABLE highscores (x INTEGER)");
    }
    // The failure reaches the caller as an exception.
    EXPECT_THROW(Database::Open(folder.string()), std::runtime_error);
    // The version row shows that the steps before the failing one committed separately and kept
    // their results.
    EXPECT_EQ(Version(folder / "dart.mdb"), 6); // step 5 done
    auto db = Database::OpenFile((folder / "dart.mdb").string(), false);
    // constsplitscore comes from the completed step and is kept, while the failing step's
    // constbobs27 insert was undone along with its table.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'constsplitscore'"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'constbobs27'"), 0);
}

TEST(Schema, MissingFileIsCreatedAtTheCurrentVersionWithIndexesEveryStart)
{
    const auto folder = FreshFolder();
    {
        // An empty folder gets a new file at the current version.
        auto db = Database::Open(folder.string());
        EXPECT_TRUE(std::filesystem::exists(folder / "dart.mdb"));
        EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
        // Every values table of a new file holds all 84 board codes, and gametypes holds the 36
        // constants.
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values2"), 84);
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes"), 36);
        // Drops every index, so the next opening has to recreate them all.
        for (const auto& name : DatabaseSchema::IndexNames())
            db->Connection().exec("DROP INDEX " + name);
    }
    // This second opening finds a current file and still recreates its indexes.
    auto db = Database::Open(folder.string());
    for (const auto& name : DatabaseSchema::IndexNames()) {
        SQLite::Statement find(db->Connection(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
        find.bind(1, name);
        find.executeStep();
        EXPECT_EQ(find.getColumn(0).getInt(), 1) << name;
    }
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
}

// A file whose turns carry the index of earlier versions (by game and player
// only) and whose digest lacks its index by type gets the current ones on its
// next opening, the old one goes, and every figure stays as it was.
TEST(Schema, EarlierIndexesAreReplacedOnOpeningWithTheSameFigures)
{
    const auto folder = FreshFolder();
    // Collects nine figures for one player, one game type and one period, so the same query set
    // can be compared before and after reopening.
    auto read = [](Database& db) {
        abfrageAnzahl q(db);
        q.SetPlayerID("ann");
        q.SetGameTyp("const501dout");
        q.SetPeriod(0.0, 1000.0);
        double avg = 0, ppd = 0;
        q.GetMittelwert(avg, ppd);
        const CountdownFigures f = q.GetCountdownFigures();
        int doubleDarts = 0, doubleHits = 0;
        q.GetDoublerate(doubleDarts, doubleHits, false);
        // The order is: average, points per dart, games won, darts, first-nine points, legs won,
        // darts at a double from the countdown figures, then darts and hits from the double-rate
        // records.
        return std::vector<double>{avg,
                                   ppd,
                                   static_cast<double>(q.AnzahlSpieleGewonnen(true)),
                                   static_cast<double>(f.darts),
                                   static_cast<double>(f.first9Points),
                                   static_cast<double>(f.legsWon),
                                   static_cast<double>(f.DoubleDarts()),
                                   static_cast<double>(doubleDarts),
                                   static_cast<double>(doubleHits)};
    };
    std::vector<double> before;
    {
        auto db = Database::Open(folder.string());
        // Three games on days 10 to 12, inside the queried period of 0 to 1000. Each game is 180 +
        // 180 + 141 = 501 in nine darts, with the leg finished on D12.
        for (int g = 0; g < 3; ++g) {
            const std::string id = NewGuid();
            const std::vector<Throwclass> turns{MakeTurn({"T20", "T20", "T20"}), MakeTurn({"T20", "T20", "T20"}),
                                                MakeTurn({"T20", "T19", "D12"})};
            // The second game (g == 1) names another winner than the player's last turn, so only
            // two of the three games count as won.
            Einfuegen::NewGame(*db, id, "const501dout", 10.0 + g, g == 1 ? "{computer}" : turns.back().ID());
            for (const auto& turn : turns)
                Einfuegen::AddThrow(*db, turn, id, "ann");
            // A turn by a second player in every game must not touch the first player's figures.
            Einfuegen::AddThrow(*db, MakeTurn({"LS1"}), id, "bob");
            // Two darts at the double in each game, hit in games one and three only: 6 darts and 2
            // hits in all.
            Einfuegen::UpdatePlayerDoublerate(*db, id, "ann", 2, g == 1 ? 0 : 1);
        }
        // Taken while the current indexes and the digest's triggers are still in place.
        before = read(*db);
        // The indexes of earlier versions, and their digest without the double rate.
        db->Connection().exec("DROP INDEX idx_throw_gameturns; DROP INDEX idx_stats_playergame_type; "
                              "DROP INDEX idx_stats_playergame_player; "
                              "CREATE INDEX idx_throw_gameid ON throw (gameid, playerid)");
        // The trigger names are gathered first and dropped afterwards, so the schema does not
        // change while the query on sqlite_master is still stepping.
        std::vector<std::string> triggers;
        SQLite::Statement names(db->Connection(), "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        while (names.executeStep())
            triggers.push_back(names.getColumn(0).getString());
        for (const auto& trigger : triggers)
            db->Connection().exec("DROP TRIGGER " + trigger);
        // Removes the digest's double-rate columns, leaving it as earlier versions had it.
        db->Connection().exec("ALTER TABLE stats_playergame DROP COLUMN throwsatdouble; "
                              "ALTER TABLE stats_playergame DROP COLUMN hitsatdouble");
    }
    auto db = Database::Open(folder.string());
    // After the reopening, both current indexes exist and the old index is gone.
    for (const auto& [name, count] : std::map<std::string, int>{
             {"idx_throw_gameturns", 1}, {"idx_stats_playergame_type", 1}, {"idx_throw_gameid", 0}})
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'"),
                  count)
            << name;
    // The rebuilt schema must give the same nine figures.
    EXPECT_EQ(read(*db), before);
    // Three legs of 501 in nine darts, the second lost; each leg's D12 at 24.
    EXPECT_EQ(before, (std::vector<double>{167.0, 1503.0 / 27, 2, 27, 1503, 2, 3, 6, 2}));
    // The rebuilt digest follows a new double-rate row.
    Einfuegen::UpdatePlayerDoublerate(*db, NewGuid(), "ann", 5, 5);
    // A double-rate row whose game id matches no recorded game leaves every figure unchanged.
    EXPECT_EQ(read(*db), before) << "a double-rate row of no recorded game";
    // Only the second game's row has no hit, so its darts go from 2 to 4.
    db->Sql().Exec("UPDATE doublerate SET throwsatdouble = 4 WHERE hitsatdouble = 0");
    EXPECT_EQ(read(*db).back(), 2);
    // Double darts become 2 + 4 + 2 = 8, while hits stay at 2. This shows the rebuilt digest
    // follows updates through its triggers.
    EXPECT_EQ(read(*db)[7], 8);
}

// Reads the whole file as raw bytes, so tests can prove that an opening wrote nothing. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Schema, NewerOrUnknownVersionIsRefusedAndNeverWritten)
{
    // A newer program's file, version 0 and a text version: refused with a
    // message, the file unchanged byte for byte, the read-only opening too.
    for (const std::string version : {"99", "0", "'nine'", "11"}) {
        const auto folder = FreshFolder();
        {
            auto db = Database::Open(folder.string());
            // The value is spliced into the SQL as written, so 'nine' is stored as text and the
            // others as integers.
            db->Connection().exec("UPDATE version SET databaseversion = " + version);
            // Removing an index means that any opening which recreated indexes would change the
            // file's bytes.
            db->Connection().exec("DROP INDEX idx_throw_playerid");
        }
        const std::string before = FileBytes(folder / "dart.mdb");
        try {
            Database::Open(folder.string());
            // Reached only if the opening did not throw.
            ADD_FAILURE() << "version " << version << " was opened";
        } catch (const DatabaseError& e) {
            // The refusal message must say that the file was left unchanged.
            EXPECT_NE(std::string(e.what()).find("left unchanged"), std::string::npos) << e.what();
        }
        // The read-only opening refuses the same file.
        EXPECT_THROW(Database::OpenReadOnly(folder.string()), DatabaseError) << version;
        // Neither refused opening changed a single byte.
        EXPECT_EQ(FileBytes(folder / "dart.mdb"), before) << version;
        // No backup copy with this name appears either.
        EXPECT_FALSE(std::filesystem::exists(folder / "dart.mdb.bak-v0")) << version;
    }
    const auto folder = FreshFolder();
    auto db = Database::Open(folder.string());
    // With no version row at all, reading the version throws instead of returning a number.
    db->Connection().exec("DELETE FROM version");
    EXPECT_THROW(abfrageAnzahl::GetDBVersion(*db), DatabaseError);
}

TEST(Schema, OldFileIsCopiedBeforeItsUpgrade)
{
    const auto folder = FreshFolder();
    // A version-5 file, so the opening below has steps to run and first copies the file.
    WriteDatabase(folder / "dart.mdb", 5);
    const std::string before = FileBytes(folder / "dart.mdb");
    {
        auto db = Database::Open(folder.string());
        EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
    }
    // The copy is named after the version it holds.
    ASSERT_TRUE(std::filesystem::exists(folder / Database::BackupFileName(5)));
    EXPECT_EQ(Version(folder / Database::BackupFileName(5)), 5);
    {
        // The copy is still the old schema: it has no highscores table.
        auto copy = Database::OpenFile((folder / Database::BackupFileName(5)).string(), false);
        EXPECT_FALSE(copy->Connection().tableExists("highscores"));
    }
    // A current file is not copied again.
    Database::Open(folder.string());
    EXPECT_FALSE(std::filesystem::exists(folder / Database::BackupFileName(10)));
    // The copy has as many bytes as the file before its upgrade.
    EXPECT_EQ(FileBytes(folder / Database::BackupFileName(5)).size(), before.size());
}

TEST(Schema, UpgradeWithoutAPossibleCopyIsNotStarted)
{
    const auto folder = FreshFolder();
    WriteDatabase(folder / "dart.mdb", 5);
    // A folder stands where the copy would go, so none can be made.
    std::filesystem::create_directories(folder / Database::BackupFileName(5));
    EXPECT_THROW(Database::Open(folder.string()), DatabaseError);
    // The file keeps its version 5.
    EXPECT_EQ(Version(folder / "dart.mdb"), 5);
}

TEST(Schema, ReadOnlyOpeningNeverWritesTheFile)
{
    const auto folder = FreshFolder();
    WriteDatabase(folder / "dart.mdb", 5, {1, 1, 1});
    const std::string before = FileBytes(folder / "dart.mdb");
    {
        // A read-only opening of an old file upgrades a copy in memory, never the file itself.
        auto db = Database::OpenReadOnly(folder.string());
        // The statistics read an upgraded copy in memory.
        EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
        EXPECT_TRUE(db->Connection().tableExists("highscores"));
        std::string reason;
        // The read-only handle reports that it cannot be written, and a write through it throws.
        EXPECT_FALSE(db->CheckWritable(reason));
        EXPECT_THROW(Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", ""), std::runtime_error);
    }
    EXPECT_EQ(FileBytes(folder / "dart.mdb"), before);
    // No backup copy is made either, since the file is never upgraded.
    EXPECT_FALSE(std::filesystem::exists(folder / Database::BackupFileName(5)));

    // A current file is read as it is.
    Database::Open(folder.string());
    const std::string current = FileBytes(folder / "dart.mdb");
    {
        auto db = Database::OpenReadOnly(folder.string());
        EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
        EXPECT_THROW(Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", ""), std::runtime_error);
    }
    EXPECT_EQ(FileBytes(folder / "dart.mdb"), current);
    // A missing folder is an error when opening read-only.
    EXPECT_THROW(Database::OpenReadOnly((folder / "missing").string()), DatabaseError);
}

TEST(Schema, WritabilityIsCheckedWithoutChangingAnything)
{
    const auto folder = FreshFolder();
    auto db = Database::Open(folder.string());
    std::string reason;
    // On failure, the filled-in reason is printed.
    EXPECT_TRUE(db->CheckWritable(reason)) << reason;

    // Another connection holding the write lock.
    SQLite::Database other((folder / "dart.mdb").string(), SQLite::OPEN_READWRITE);
    // An exclusive transaction on a second connection holds the file's write lock.
    other.exec("BEGIN EXCLUSIVE");
    // The check gives up and reports a non-empty reason while the lock is held.
    EXPECT_FALSE(db->CheckWritable(reason, 50));
    EXPECT_FALSE(reason.empty());
    other.exec("ROLLBACK");
    // Once the other connection rolls back, the check passes again. The version is unchanged, so
    // the checks wrote nothing.
    EXPECT_TRUE(db->CheckWritable(reason, 50)) << reason;
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);

    // A file the system only lets us read.
    db.reset();
    std::filesystem::permissions(folder / "dart.mdb", std::filesystem::perms::owner_read);
    // Skipped for the root user, whom file permissions do not stop.
    if (::geteuid() != 0) {
        auto readOnly = Database::Open(folder.string());
        EXPECT_FALSE(readOnly->CheckWritable(reason));
        // The reason must say that the file can only be read.
        EXPECT_NE(reason.find("only be read"), std::string::npos) << reason;
    }
    // Gives the owner full access back after the check.
    std::filesystem::permissions(folder / "dart.mdb", std::filesystem::perms::owner_all);
}

TEST(Schema, DigestDroppedWithItsTriggersLeftIsRebuilt)
{
    const auto folder = FreshFolder();
    {
        auto db = Database::Open(folder.string());
        const std::string player = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        // One turn of three trebles: 180 points in the digest.
        Einfuegen::NewGame(*db, "{G}", "const501dout", 45000.0, "");
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "T20", "T20"}), "{G}", player);
        // Dropping the table removes only the triggers defined on it. Triggers on other tables
        // that write into it remain.
        db->Connection().exec("DROP TABLE stats_playergame");
    }
    auto db = Database::Open(folder.string());
    EXPECT_TRUE(db->Connection().tableExists("stats_playergame"));
    // The reopening rebuilds the digest from the stored turns.
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 180);
    // Turns are stored again.
    Einfuegen::AddThrow(*db, MakeTurn({"D20"}), "{G}", ScalarText(*db, "SELECT playerid FROM player"));
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 220);
}

TEST(Schema, MissingFileWithoutCreateIsAnError)
{
    const auto folder = FreshFolder();
    // With create set to false, a missing file is an error and no file is made.
    EXPECT_THROW(Database::OpenFile((folder / "nothing.mdb").string(), false), DatabaseError);
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing.mdb"));
}

// The schema as both storages keep it: a database opened (again) in the way of
// its storage, the file by its folder, the server by its address.
class SchemaOnStorage : public ::testing::TestWithParam<Storage> {
protected:
    // Every test gets a fresh folder. The server case also needs a fresh address and is skipped
    // when none is available.
    void SetUp() override
    {
        folder = FreshFolder();
        if (GetParam() == Storage::Server) {
            address = FreshServerAddress();
            SKIP_WITHOUT_SERVER(!address.empty());
        }
    }

    // Opens the parameter's storage again on each call, so tests can close and reopen the same
    // database.
    std::unique_ptr<Database> Open()
    {
        return GetParam() == Storage::Server ? Database::OpenServer(address) : Database::Open(folder.string());
    }

    // Looks the index up in the current schema on the server and in sqlite_master in a file. The
    // name is bound, not spliced into the SQL.
    static bool IndexExists(Database& db, const std::string& name)
    {
        return db.Sql().ScalarInt(db.IsServer()
                                      ? "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"
                                      : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                                  {name})
            == 1;
    }

    // The file storage's folder, which is also set in server runs.
    std::filesystem::path folder;
    // The server's address; empty in file runs.
    std::string address;
};

TEST_P(SchemaOnStorage, NewDatabaseIsAtTheCurrentVersionWithItsIndexesAtEveryOpening)
{
    {
        auto db = Open();
        EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values2"), 84);
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes"), 36);
        // A new database holds exactly one version row.
        EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM version"), 1);
        for (const auto& table : DatabaseSchema::TableNames())
            EXPECT_TRUE(db->Sql().TableExists(table)) << table;
        for (const auto& name : DatabaseSchema::IndexNames()) {
            EXPECT_TRUE(IndexExists(*db, name)) << name;
            // Drops each index after checking it, so the reopening has to recreate all of them.
            db->Sql().Exec("DROP INDEX " + name);
        }
    }
    auto db = Open();
    for (const auto& name : DatabaseSchema::IndexNames())
        EXPECT_TRUE(IndexExists(*db, name)) << name;
    // Opening again adds nothing twice.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes"), 36);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM version"), 1);
}

TEST_P(SchemaOnStorage, NewerOrUnknownVersionIsRefusedAndLeftUnchanged)
{
    // All iterations share one database; each one sets the version back to 10 at its end, so the
    // next iteration starts from a current database.
    for (const std::string version : {"99", "0", "11"}) {
        {
            auto db = Open();
            db->Sql().Exec("UPDATE version SET databaseversion = " + version);
            // IF EXISTS, because the index may not have been recreated since the last iteration.
            db->Sql().Exec("DROP INDEX IF EXISTS idx_throw_playerid");
        }
        try {
            Open();
            ADD_FAILURE() << "version " << version << " was opened";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("left unchanged"), std::string::npos) << e.what();
        }
        // Set back by hand: the refused opening wrote nothing, not even an index.
        std::unique_ptr<Database> raw = GetParam() == Storage::Server
                                            ? nullptr
                                            : Database::OpenFile((folder / Database::FileName).string(), false);
        if (GetParam() == Storage::Server) {
            PgConnection admin(address);
            // The refused value is still stored, and the dropped index was not recreated.
            EXPECT_EQ(admin.ScalarInt("SELECT databaseversion FROM version"), std::stoi(version));
            EXPECT_EQ(admin.ScalarInt("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                      "AND indexname = 'idx_throw_playerid'"),
                      0);
            // Sets the version back so the next iteration's opening succeeds.
            admin.Exec("UPDATE version SET databaseversion = 10");
        } else {
            EXPECT_EQ(ScalarInt(*raw, "SELECT databaseversion FROM version"), std::stoi(version));
            EXPECT_FALSE(IndexExists(*raw, "idx_throw_playerid"));
            raw->Sql().Exec("UPDATE version SET databaseversion = 10");
        }
    }
}

// Until version 10 every cricket game was recorded as Cricket. The upgrade adds
// the constants of the other three once; the games of before stay Cricket, and
// in the four together.
TEST_P(SchemaOnStorage, VersionNineGetsTheCricketGamesAndKeepsItsCricket)
{
    std::string ann;
    {
        auto db = Open();
        ann = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        // A cricket game recorded under constcricket, within the queried period below.
        Einfuegen::NewGame(*db, "{G}", "constcricket", 45000.5, "");
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "T20", "T20"}), "{G}", ann);
        // Removes the three other cricket constants and claims version 9, as a version-9 database
        // looks.
        db->Sql().Exec("DELETE FROM gametypes WHERE gametypesid IN ('constcricketmaster', 'constcricket_cutthroat', "
                       "'constcricketmaster_cutthroat')");
        db->Sql().Exec("UPDATE version SET databaseversion = 9");
    }
    auto db = Open();
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
    // The upgrade brings the count back to 36, so each of the three comes back exactly once.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes"), 36);
    for (const char* type : {"constcricketmaster", "constcricket_cutthroat", "constcricketmaster_cutthroat"})
        EXPECT_EQ(ScalarInt(*db, std::string("SELECT count(*) FROM gametypes WHERE gametypesid = '") + type + "'"), 1)
            << type;
    abfrageAnzahl q(*db);
    q.SetPlayerID(ann);
    q.SetPeriod(45000.0, 45001.0);
    // Selector 5 is constcricket and 35 is allcricket; the old game counts under both.
    for (int index : {5, 35}) {
        std::string type;
        ASSERT_TRUE(abfrageAnzahl::GetGameconst(index, type));
        q.SetGameTyp(type);
        EXPECT_EQ(q.GetThrowCountOverall(), 3) << type;
        EXPECT_EQ(q.GetMPR(), 3.0) << type;
    }
    q.SetGameTyp("constcricketmaster");
    // Games from before the upgrade stay Cricket, so cricket master sees none of them.
    EXPECT_EQ(q.GetThrowCountOverall(), 0);
}

TEST_P(SchemaOnStorage, DroppedDigestIsRebuiltAndKeptUpToDate)
{
    {
        auto db = Open();
        const std::string player = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        Einfuegen::NewGame(*db, "{G}", "const501dout", 45000.0, "");
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "T20", "T20"}), "{G}", player);
        // On the server, CASCADE also drops the objects that depend on the table.
        db->Sql().Exec(GetParam() == Storage::Server ? "DROP TABLE stats_playergame CASCADE"
                                                     : "DROP TABLE stats_playergame");
    }
    auto db = Open();
    EXPECT_TRUE(db->Sql().TableExists("stats_playergame"));
    // The reopening rebuilds the digest from the stored turn: 180.
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 180);
    Einfuegen::AddThrow(*db, MakeTurn({"D20"}), "{G}", ScalarText(*db, "SELECT playerid FROM player"));
    // The new D20 turn adds 40 through the rebuilt digest's triggers.
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 220);
}

// Emptied values tables used to give every turn 0 points without a word: an
// opening that may write puts the program's rows back (those left stay) and the
// figures are whole again; a file read only says what it lacks.
TEST_P(SchemaOnStorage, EmptiedValueTablesAreFilledAgainOrSaid)
{
    {
        auto db = Open();
        const std::string player = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        Einfuegen::NewGame(*db, "{G}", "const501dout", 45000.0, "");
        // A turn of T20, T20, D25.
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "T20", "D25"}), "{G}", player);
        // values1 loses all 84 rows; values2 keeps only T20, with a changed value of 61.
        db->Sql().Exec("DELETE FROM values1");
        db->Sql().Exec("DELETE FROM values2 WHERE ID <> 'T20'");
        db->Sql().Exec("UPDATE values2 SET hitvalue = 61 WHERE ID = 'T20'");
        // Each incomplete table is reported with the number of codes it lacks: all 84 in values1
        // and 83 in values2. values3 is complete, so it is not listed.
        EXPECT_EQ(DatabaseSchema::MissingValueRows(db->Sql()),
                  (std::vector<std::pair<std::string, int>>{{"values1", 84}, {"values2", 83}}));
    }
    if (GetParam() == Storage::File) {
        try {
            // A read-only file opening cannot refill the tables, so it is refused with the lack
            // named.
            Database::OpenReadOnly(folder.string());
            ADD_FAILURE() << "a file without its field values was read";
        } catch (const DatabaseError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("values1 lacks 84 of its 84 field values"), std::string::npos) << text;
            EXPECT_NE(text.find("left unchanged"), std::string::npos) << text;
        }
    }
    // An opening that may write puts the missing rows back.
    auto db = Open();
    EXPECT_TRUE(DatabaseSchema::MissingValueRows(db->Sql()).empty());
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM values1"), 84);
    // Existing rows are not overwritten; only missing codes are inserted.
    EXPECT_EQ(ScalarInt(*db, "SELECT hitvalue FROM values2 WHERE ID = 'T20'"), 61); // a row there stays
    // 171 is 60 + 61 + 50: one T20 at the refilled 60, one at the 61 kept in values2, and D25 at
    // 50.
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 60 + 61 + 50);
    if (GetParam() == Storage::File)
        EXPECT_NO_THROW(Database::OpenReadOnly(folder.string()));
}

// Runs every SchemaOnStorage test once per storage, each named by StorageName.
INSTANTIATE_TEST_SUITE_P(Storages, SchemaOnStorage, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });

// A club server of an older version (6: no high scores, no remote players, five
// game types fewer) is upgraded once: boards that open it at the same time wait
// for the one that upgrades it, under the server's lock.
TEST(ServerSchema, OlderServerIsUpgradedOnceUnderTheLock)
{
    const std::string address = FreshServerAddress();
    SKIP_WITHOUT_SERVER(!address.empty());
    std::string ann;
    {
        // Creates the server database at the current version and stores one game before it is
        // aged.
        auto db = Database::OpenServer(address);
        ann = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
        Einfuegen::NewGame(*db, "{G}", "const501dout", 45000.0, "");
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "T20", "T20"}), "{G}", ann);
    }
    PgConnection admin(address);
    // Turns the current server back into version 6: no highscores table, no remote-player columns
    // and five game types fewer.
    admin.Exec("DROP TABLE highscores CASCADE; ALTER TABLE player DROP COLUMN remoteplayer, DROP COLUMN ipadress, "
               "DROP COLUMN port; DELETE FROM gametypes WHERE gametypesid IN ('constbobs27', 'constlasvegas', "
               "'constcricketmaster', 'constcricket_cutthroat', 'constcricketmaster_cutthroat'); "
               "UPDATE version SET databaseversion = 6");

    // While another session holds the lock, no board touches the schema.
    admin.ScalarInt("SELECT 1 FROM (SELECT pg_advisory_lock(?)) AS locked", {0x4F434845});
    std::vector<std::thread> boards;
    // One slot per board. Each thread writes only its own index, so the threads never write the
    // same string.
    std::vector<std::string> errors(3);
    for (int i = 0; i < 3; ++i)
        boards.emplace_back([&, i] {
            try {
                auto db = Database::OpenServer(address);
                if (abfrageAnzahl::GetDBVersion(*db) != 10)
                    errors[i] = "opened at version " + std::to_string(abfrageAnzahl::GetDBVersion(*db));
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    // Gives the boards time to reach the lock. The checks below pass only if none of them touched
    // the schema meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(admin.ScalarInt("SELECT databaseversion FROM version"), 6);
    EXPECT_FALSE(admin.TableExists("highscores"));
    // Releasing the lock lets the boards run; the one that upgrades goes first and the others then
    // find version 10.
    admin.ScalarInt("SELECT 1 FROM (SELECT pg_advisory_unlock(?)) AS unlocked", {0x4F434845});
    for (auto& board : boards)
        board.join();
    for (const auto& error : errors)
        EXPECT_EQ(error, "");

    // Each step once: one version row, each new game type once, the tables and
    // columns of the current version, the games kept.
    auto db = Database::OpenServer(address);
    // A single version row and 36 game types show that each step ran once.
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM version"), 1);
    EXPECT_EQ(abfrageAnzahl::GetDBVersion(*db), 10);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes"), 36);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'constbobs27'"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM gametypes WHERE gametypesid = 'constlasvegas'"), 1);
    EXPECT_TRUE(db->Sql().TableExists("highscores"));
    // The recreated highscores table takes a score.
    Einfuegen::UpdatePlayerScore(*db, "const501dout", ann, 321);
    EXPECT_EQ(ScalarInt(*db, "SELECT score FROM highscores"), 321);
    // The restored remote-player columns take a remote player.
    EXPECT_EQ(Einfuegen::NewPlayer(*db, "Bob", "", "Bob", true, "10.0.0.2", "8080").size(), 38u);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM player WHERE remoteplayer = 1 AND port = '8080'"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM throw WHERE gameid = '{G}'"), 1);
    // The game stored before the downgrade survived, and the digest still totals 180.
    EXPECT_EQ(ScalarInt(*db, "SELECT total FROM stats_playergame"), 180);
}

// Tables of version 1 made on a server by other means than this program (no
// identity column rowid) are named and left as they are, instead of the
// server's own words about a missing column.
TEST(ServerSchema, TablesNotMadeByThisProgramAreRefusedByName)
{
    const std::string address = FreshServerAddress();
    SKIP_WITHOUT_SERVER(!address.empty());
    PgConnection admin(address);
    // Version-1 tables made by hand, without the rowid identity column the program's tables have.
    admin.Exec("CREATE TABLE values1 (ID text, hitvalue integer); CREATE TABLE values2 (ID text, hitvalue integer); "
               "CREATE TABLE values3 (ID text, hitvalue integer); CREATE TABLE version (databaseversion integer); "
               "INSERT INTO version VALUES (1); INSERT INTO values1 VALUES ('LS9', 9)");
    try {
        Database::OpenServer(address);
        ADD_FAILURE() << "foreign tables were opened";
    } catch (const DatabaseError& e) {
        const std::string text = e.what();
        // The refusal names the table and the missing column.
        EXPECT_NE(text.find("table values1 without the column rowid"), std::string::npos) << text;
        EXPECT_NE(text.find("left unchanged"), std::string::npos) << text;
    }
    // Nothing was changed: the version is still 1, the one row is still there, and no digest was
    // made.
    EXPECT_EQ(admin.ScalarInt("SELECT databaseversion FROM version"), 1);
    EXPECT_EQ(admin.ScalarInt("SELECT count(*) FROM values1"), 1);
    EXPECT_FALSE(admin.TableExists("stats_playergame"));
}

TEST(JetSqlLayer, ColumnWordsAndCollectedTables)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    JetSql jet(db);
    // t stays pending while its columns are added.
    jet.Execute("CREATE TABLE t");
    jet.Execute("ALTER TABLE t ADD COLUMN code string");
    jet.Execute("ALTER TABLE t ADD COLUMN n INTEGER");
    jet.Execute("ALTER TABLE t ADD COLUMN d double");
    // Declaring u creates the pending t first.
    jet.Execute("CREATE TABLE u"); // the pending table t is created first
    jet.Execute("ALTER TABLE u ADD COLUMN x string");
    // t already exists, so this ALTER becomes a real ADD COLUMN.
    jet.Execute("ALTER TABLE t ADD COLUMN later string"); // t exists: a real ADD COLUMN
    jet.Flush();
    // string maps to TEXT, integer to INTEGER and double to REAL, in any letter case.
    EXPECT_EQ(TableColumns(db, "t"), (Columns{{"code", "TEXT"}, {"n", "INTEGER"}, {"d", "REAL"}, {"later", "TEXT"}}));
    EXPECT_EQ(ColumnNames(db, "u"), std::vector<std::string>{"x"});

    // A text column keeps "20" as text and compares without regard to case.
    db.exec("INSERT INTO t (code, n, d) VALUES (20, '7', 1)");
    EXPECT_EQ(db.execAndGet("SELECT typeof(code) FROM t").getString(), "text");
    EXPECT_EQ(db.execAndGet("SELECT typeof(n) || typeof(d) FROM t").getString(), "integerreal");
    db.exec("INSERT INTO t (code) VALUES ('na')");
    // Text compares without regard to case: 'na' matches 'NA'.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM t WHERE code = 'NA'").getInt(), 1);

    // An unknown Jet word is an error.
    EXPECT_THROW(JetSql::SqliteType("memo"), DatabaseError);
    jet.Execute("CREATE TABLE empty");
    // A table declared with no columns cannot be created, so Flush throws.
    EXPECT_THROW(jet.Flush(), DatabaseError);
}

TEST(JetSqlLayer, FirstAndLastAggregates)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    JetSql::RegisterAggregates(db);
    db.exec("CREATE TABLE t (g TEXT, v INTEGER)");
    // Group a holds 1, 2, 3 in insertion order; group b holds 5 and then NULL.
    db.exec("INSERT INTO t VALUES ('a', 1), ('a', 2), ('b', 5), ('a', 3), ('b', NULL)");
    SQLite::Statement select(db, "SELECT g, First(v), Last(v) FROM t GROUP BY g ORDER BY g");
    ASSERT_TRUE(select.executeStep());
    // First gives a's first value 1, and Last gives its last value 3.
    EXPECT_EQ(select.getColumn(1).getInt(), 1);
    EXPECT_EQ(select.getColumn(2).getInt(), 3);
    ASSERT_TRUE(select.executeStep());
    // For b, First is 5.
    EXPECT_EQ(select.getColumn(1).getInt(), 5);
    EXPECT_TRUE(select.getColumn(2).isNull()); // the last row's value, even a null
    // Over no rows at all, Last gives NULL.
    EXPECT_TRUE(db.execAndGet("SELECT Last(v) FROM t WHERE g = 'none'").isNull());
}

TEST(GameConstants, SelectorIndexToConstant)
{
    // Index 0 gives an empty constant and still succeeds. Index 35 gives allcricket, the constant
    // for all cricket games together.
    const std::pair<int, const char*> table[] = {
        {0, ""}, {1, "const301sout"}, {4, "const501dout"}, {5, "constcricket"}, {6, "constcricketmaster"},
        {7, "constcricket_cutthroat"}, {8, "constcricketmaster_cutthroat"}, {12, "constpractice_computer501"},
        {15, "constpractice_computerBEST"}, {27, "constpractice_tamrin"}, {29, "constpractice_self"},
        {34, "constlasvegas"}, {35, "allcricket"},
    };
    for (const auto& [index, expected] : table) {
        std::string constant = "unchanged";
        EXPECT_TRUE(abfrageAnzahl::GetGameconst(index, constant)) << index;
        EXPECT_EQ(constant, expected) << index;
    }
    // Indexes outside 0 to 35 fail and leave the output string untouched.
    for (int index : {36, -1, 100}) {
        std::string constant = "unchanged";
        EXPECT_FALSE(abfrageAnzahl::GetGameconst(index, constant));
        EXPECT_EQ(constant, "unchanged");
    }

    // Every constant of the selector has its gametypes row, so the statistics that
    // join gametypes see every game.
    const auto folder = FreshFolder();
    auto db = Database::Open(folder.string());
    // Every index from 1 to 34 has exactly one gametypes row in a new database. 35's allcricket is
    // not looked up here.
    for (int index = 1; index <= 34; ++index) {
        std::string constant;
        abfrageAnzahl::GetGameconst(index, constant);
        SQLite::Statement find(db->Connection(), "SELECT count(*) FROM gametypes WHERE gametypesid = ?");
        find.bind(1, constant);
        find.executeStep();
        EXPECT_EQ(find.getColumn(0).getInt(), 1) << constant;
    }
}
