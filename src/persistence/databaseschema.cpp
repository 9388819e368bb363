/*
 * Describes the current schema as static lists and applies it to a connection: the column layout
 * of each table, the code/value rows of the three values tables, the gametypes constants and the
 * index definitions. CreateTables builds each table column by column through JetSql, then fills
 * the values tables, the gametypes and the version row; CreateCurrent wraps that in a transaction.
 * MissingValueRows and RestoreValueRows share LackedRows to compare the values tables with
 * ValueRows. EnsureIndexes adds the listed indexes where their tables exist and drops retired
 * ones. On PostgreSQL it then removes duplicate games and high scores before making their unique
 * keys.
 */
#include "persistence/databaseschema.h"

#include "persistence/jetsql.h"

#include "persistence/sqlconnection.h"

#include <map>
#include <set>

namespace ochebox {

namespace {

// Built once on the first call and returned by reference, so the references Columns hands out stay
// valid for the life of the program.
const std::map<std::string, std::vector<ColumnDef>>& AllColumns()
{
    static const std::map<std::string, std::vector<ColumnDef>> columns = [] {
        std::map<std::string, std::vector<ColumnDef>> m;
        // Throw columns in physical order: the id, then value, x and y of each dart's aim, then
        // value, x, y and tocount of each dart's hit, then game, player, the turn's tocount and
        // stamp. That is 1 + 9 + 12 + 4 = 26 columns, the count and order Einfuegen::AddThrow
        // binds.
        std::vector<ColumnDef> turn { { "throwid", "string" } };
        for (int dart = 1; dart <= 3; ++dart) {
            const std::string n = std::to_string(dart);
            turn.push_back({ "aim" + n + "value", "string" });
            turn.push_back({ "aim" + n + "x", "integer" });
            turn.push_back({ "aim" + n + "y", "integer" });
        }
        for (int dart = 1; dart <= 3; ++dart) {
            const std::string n = std::to_string(dart);
            turn.push_back({ "hit" + n + "value", "string" });
            turn.push_back({ "hit" + n + "x", "integer" });
            turn.push_back({ "hit" + n + "y", "integer" });
            turn.push_back({ "hit" + n + "tocount", "integer" });
        }
        turn.insert(turn.end(),
            { { "gameid", "string" }, { "playerid", "string" }, { "tocount", "integer" },
                { "Zeitstempel", "double" } });
        m["throw"] = turn;
        m["game"] = { { "gameid", "string" }, { "gametypesid", "string" }, { "datetime", "double" },
            { "winthrowid", "string" } };
        m["player"] = { { "playerid", "string" }, { "vorname", "string" }, { "nachname", "string" },
            { "nickname", "string" }, { "remoteplayer", "integer" }, { "ipadress", "string" }, { "port", "string" } };
        m["gametypes"] = { { "gametypesid", "string" }, { "gametypesname", "string" } };
        // The three values tables share one layout, each holding its own copy of the list.
        for (const char* values : { "values1", "values2", "values3" })
            m[values] = { { "ID", "string" }, { "hitvalue", "integer" } };
        m["version"] = { { "databaseversion", "integer" } };
        m["doublerate"] = { { "indexid", "string" }, { "gameid", "string" }, { "playerid", "string" },
            { "throwsatdouble", "integer" }, { "hitsatdouble", "integer" }, { "zeitstempel", "double" } };
        m["highscores"] = { { "indexid", "string" }, { "gametypid", "string" }, { "playerid", "string" },
            { "score", "integer" }, { "zeitstempel", "double" } };
        return m;
    }();
    return columns;
}

// columns is placed as written between the parentheses of CREATE INDEX, so it may list several
// columns.
struct IndexDef {
    const char* name;
    const char* table;
    const char* columns;
};

// The join and filter columns of the statistics. throw.throwid is the other side
// of the winning-turn join (game.winthrowid); throw.playerid after throw.gameid
// finds one player's turns of a game directly, in the order they were thrown
// and with what the countdown figures read of them, so those never visit the
// turn rows; the dates and types of games and the double rates of a player are
// read from their indexes alone.
constexpr IndexDef kIndexes[] = {
    { "idx_throw_playerid", "throw", "playerid" },
    { "idx_throw_gameturns", "throw", "gameid, playerid, Zeitstempel, tocount, hit1value, hit2value, hit3value" },
    { "idx_throw_throwid", "throw", "throwid" },
    { "idx_game_gameid", "game", "gameid, datetime, gametypesid" },
    { "idx_game_winthrowid", "game", "winthrowid" },
    { "idx_game_datetime", "game", "datetime" },
    { "idx_doublerate_gameid", "doublerate", "gameid" },
    { "idx_doublerate_playerid", "doublerate", "playerid, gameid, throwsatdouble, hitsatdouble" },
    { "idx_highscores_playerid", "highscores", "playerid" },
    { "idx_values1_id", "values1", "ID" },
    { "idx_values2_id", "values2", "ID" },
    { "idx_values3_id", "values3", "ID" },
};

} // namespace

const std::vector<std::string>& DatabaseSchema::TableNames()
{
    // CreateTables creates the tables in this order. A name without an entry in AllColumns is
    // still created, but with no columns, because Columns returns the empty list for it.
    static const std::vector<std::string> names { "throw", "game", "player", "gametypes", "values1", "values2",
        "values3", "version", "doublerate", "highscores" };
    return names;
}

const std::vector<ColumnDef>& DatabaseSchema::Columns(const std::string& table)
{
    // Static, so the reference returned for an unknown table stays valid after the call.
    static const std::vector<ColumnDef> none;
    const auto& all = AllColumns();
    const auto it = all.find(table);
    return it == all.end() ? none : it->second;
}

std::vector<std::pair<std::string, int>> DatabaseSchema::ValueRows()
{
    std::vector<std::pair<std::string, int>> rows;
    // Each number 1 to 20 gives four codes (LS and SS worth n, D worth 2n, T worth 3n), 80 rows in
    // all, plus the four below, making 84. For n = 20 this yields LS20 20, SS20 20, D20 40 and T20
    // 60.
    for (int n = 1; n <= 20; ++n) {
        const std::string s = std::to_string(n);
        rows.emplace_back("LS" + s, n);
        rows.emplace_back("SS" + s, n);
        rows.emplace_back("D" + s, 2 * n);
        rows.emplace_back("T" + s, 3 * n);
    }
    rows.emplace_back("SS25", 25);
    rows.emplace_back("D25", 50);
    rows.emplace_back("0", 0);
    rows.emplace_back("na", 0);
    return rows;
}

namespace {

constexpr const char* kValueTables[] = { "values1", "values2", "values3" };

// The codes of ValueRows that the table lacks, with their values.
std::vector<std::pair<std::string, int>> LackedRows(SqlConnection& db, const std::string& table)
{
    // A missing table lacks every code, so MissingValueRows reports all 84 for it.
    if (!db.TableExists(table))
        return DatabaseSchema::ValueRows();
    std::set<std::string> present;
    // Null IDs are skipped and never count as present. The set collapses repeats, so a code stored
    // twice still counts once.
    db.Run("SELECT ID FROM " + table, {}, [&](const SqlRow& row) {
        if (!row.getColumn(0).isNull())
            present.insert(row.getColumn(0).getString());
    });
    std::vector<std::pair<std::string, int>> lacked;
    // The result keeps the order of ValueRows.
    for (const auto& row : DatabaseSchema::ValueRows())
        if (!present.count(row.first))
            lacked.push_back(row);
    return lacked;
}

} // namespace

std::vector<std::pair<std::string, int>> DatabaseSchema::MissingValueRows(SqlConnection& db)
{
    std::vector<std::pair<std::string, int>> missing;
    for (const char* table : kValueTables) {
        const auto lacked = LackedRows(db, table);
        // Tables that lack nothing are left out of the result.
        if (!lacked.empty())
            missing.emplace_back(table, static_cast<int>(lacked.size()));
    }
    return missing;
}

int DatabaseSchema::RestoreValueRows(SqlConnection& db)
{
    int added = 0;
    for (const char* table : kValueTables) {
        // A missing table is skipped here, not created. MissingValueRows reports all 84 codes for
        // it, but this method adds none of them.
        if (!db.TableExists(table))
            continue;
        // LackedRows runs once, before the loop, so the inserts do not change which codes get
        // added. Code and value are bound as parameters.
        for (const auto& [code, value] : LackedRows(db, table)) {
            db.Exec(std::string("INSERT INTO ") + table + " (ID, hitvalue) VALUES (?, ?)", { code, value });
            ++added;
        }
    }
    return added;
}

const std::vector<std::pair<std::string, std::string>>& DatabaseSchema::BaselineGametypes()
{
    static const std::vector<std::pair<std::string, std::string>> rows {
        { "const301sout", "301 SO" },
        { "const501sout", "501 SO" },
        { "const301dout", "301 DO" },
        { "const501dout", "501 DO" },
        { "constcricket", "Cricket" },
        { "constshanghai", "Shanghai" },
        { "constpractice_roundsingle", "Round the B. S." },
        { "constpractice_rounddouble", "Round the B. D." },
        { "constpractice_501dout", "501 DO prac." },
        { "constpractice_cricket", "Cricket training" },
        { "constpractice_rounddouble_bull", "Round the B. D/B" },
        { "constpractice_segment_20", "Seg. 20" },
        { "constpractice_segment_19", "Seg. 19" },
        { "constpractice_segment_treble_20", "T20" },
        { "constpractice_segment_treble_19", "T19" },
        { "constpractice_segment_bulls", "Bullseye Training" },
        { "constpractice_dout_segments", "Double 20/16/10/..." },
        { "constpractice_checkout", "CheckOut Traing" },
        { "constpractice_shanghai", "Shanghai training" },
    };
    return rows;
}

// These are the same pairs, in the same order, as the AddnewConstant calls of UpgradeDB's steps 1
// to 9. CreateTables inserts them after the baseline, so a new database holds the same gametypes
// rows as an upgraded one.
const std::vector<std::pair<std::string, std::string>>& DatabaseSchema::AddedGametypes()
{
    static const std::vector<std::pair<std::string, std::string>> rows {
        { "constpractice_double", "practice_double" },
        { "constpractice_free1", "practice_free1" },
        { "constpractice_self", "practice_self" },
        { "constpractice_free3", "practice_free3" },
        { "constpractice_tamrin", "constpractice_tamrin" },
        { "constpractice_checkoutgame", "practice_checkoutgame" },
        { "constpractice_computerAVG", "practice_computerAVG" },
        { "constpractice_computerBEST", "practice_computerBEST" },
        { "constpractice_computer501", "constpractice_computer501" },
        { "constelimination", "constelimination" },
        { "consthighscore", "consthighscore" },
        { "constsplitscore", "constsplitscore" },
        { "constbobs27", "constbobs27" },
        { "constlasvegas", "constlasvegas" },
        { "constcricketmaster", "Cricket Master" },
        { "constcricket_cutthroat", "Cricket Cut Throat" },
        { "constcricketmaster_cutthroat", "Cricket Master Cut Throat" },
    };
    return rows;
}

void DatabaseSchema::CreateCurrent(SqlConnection& db)
{
    // commit is reached only when every statement of CreateTables succeeded.
    SqlTransaction transaction(db);
    CreateTables(db);
    transaction.commit();
}

void DatabaseSchema::CreateTables(SqlConnection& db)
{
    // Each table is created empty and then gets one ALTER per column, so its physical order
    // matches Columns(table). Flush runs before the inserts below, which name those columns.
    JetSql jet(db);
    for (const auto& table : TableNames()) {
        jet.Execute("CREATE TABLE " + table);
        for (const auto& column : Columns(table))
            jet.Execute("ALTER TABLE " + table + " ADD COLUMN " + column.name + " " + column.type);
    }
    jet.Flush();

    // Computed once and reused for all three values tables.
    const auto valueRows = ValueRows();
    for (const char* table : { "values1", "values2", "values3" }) {
        for (const auto& [code, value] : valueRows)
            db.Exec(std::string("INSERT INTO ") + table + " (ID, hitvalue) VALUES (?, ?)", { code, value });
    }
    // Baseline rows first, then the added ones, in the order the upgrade chain adds them.
    for (const auto* list : { &BaselineGametypes(), &AddedGametypes() }) {
        for (const auto& [constant, label] : *list)
            db.Exec("INSERT INTO gametypes (gametypesid, gametypesname) VALUES (?, ?)", { constant, label });
    }
    // A new database starts at CurrentVersion. UpgradeDB runs steps only from versions 1 to 9, so
    // it leaves a new database unchanged.
    db.Exec("INSERT INTO version (databaseversion) VALUES (?)", { CurrentVersion });
}

// Indexes of earlier versions that one of the list above took over.
constexpr const char* kRetiredIndexes[] = { "idx_throw_gameid" };

void DatabaseSchema::EnsureIndexes(SqlConnection& db)
{
    for (const auto& index : kIndexes) {
        // Indexes of absent tables are skipped. IF NOT EXISTS makes a repeated call create nothing
        // new.
        if (!db.TableExists(index.table))
            continue;
        // The table name is double-quoted as an identifier; the column list goes in unquoted.
        db.Exec(std::string("CREATE INDEX IF NOT EXISTS ") + index.name + " ON \"" + index.table + "\" ("
            + index.columns + ")");
    }
    // Runs after the loop above, so the indexes that took over from the retired ones already exist
    // when those are dropped.
    for (const char* name : kRetiredIndexes)
        db.Exec(std::string("DROP INDEX IF EXISTS ") + name);
    // Everything below applies to PostgreSQL only.
    if (db.Engine() != SqlEngine::PostgreSQL)
        return;
    // Indexing lower(nickname) means two nicknames that differ only in case cannot both be stored.
    // The ON CONFLICT DO NOTHING of Einfuegen's player insert relies on this.
    if (db.TableExists("player"))
        db.Exec("CREATE UNIQUE INDEX IF NOT EXISTS idx_player_nickname ON player (lower(nickname))");
    // to_regclass gives NULL for a name with no relation, so this is true exactly when the index
    // is absent. Once the index exists, its cleanup below is never run again.
    auto missing = [&db](const char* index) {
        return db.ScalarInt("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END", { index }) == 0;
    };
    // All three tables are required because the deletes below touch each of them.
    if (db.TableExists("game") && db.TableExists("throw") && db.TableExists("doublerate") && missing("idx_game_once")) {
        SqlTransaction transaction(db);
        // Copies of a game came with copies of its rows: a turn keeps its id, a
        // double rate its stamp (a copy was stamped like the first, from the
        // game's date). The first copy of each stays. A game without an id is no
        // game a sender could send twice and keeps every row.
        const std::string doubled
            = "SELECT d.gameid FROM game AS d WHERE d.gameid <> '' GROUP BY d.gameid HAVING count(*) > 1";
        // Among game ids held by more than one game row, a turn goes when a lower rowid of the
        // same game has the same throwid. For example, game G stored twice with turns A and B
        // gives rows A, B, A', B'; A' and B' each find an earlier twin and are deleted. Turns with
        // an empty throwid always stay.
        db.Exec("DELETE FROM throw WHERE gameid IN (" + doubled
            + ") AND throwid <> '' AND EXISTS (SELECT 1 FROM throw AS o WHERE o.gameid = throw.gameid "
              "AND o.throwid = throw.throwid AND o.rowid < throw.rowid)");
        // A double rate goes when a lower rowid of the same game and player has the same indexid,
        // or the same positive stamp with equal throws and hits. A stamp of 0 or less never
        // matches, so such rows are matched by id alone.
        db.Exec("DELETE FROM doublerate WHERE gameid IN (" + doubled
            + ") AND EXISTS (SELECT 1 FROM doublerate AS o WHERE o.gameid = doublerate.gameid "
              "AND o.playerid = doublerate.playerid AND o.rowid < doublerate.rowid AND (o.indexid = "
              "doublerate.indexid OR (o.zeitstempel = doublerate.zeitstempel AND doublerate.zeitstempel > 0 "
              "AND o.throwsatdouble = doublerate.throwsatdouble AND o.hitsatdouble = doublerate.hitsatdouble)))");
        // Game rows go last, because the two deletes above find the doubled ids through the extra
        // game rows still being present. The lowest rowid of each non-empty id stays.
        db.Exec("DELETE FROM game WHERE gameid <> '' AND EXISTS (SELECT 1 FROM game AS o WHERE o.gameid = "
                "game.gameid AND o.rowid < game.rowid)");
        // The index is partial, so any number of games with an empty id can still be stored.
        // Einfuegen::NewGameOnce's ON CONFLICT relies on this key.
        db.Exec("CREATE UNIQUE INDEX idx_game_once ON game (gameid) WHERE gameid <> ''");
        transaction.commit();
    }
    if (db.TableExists("highscores") && missing("idx_highscores_once")) {
        SqlTransaction transaction(db);
        // A high score copied by a sync keeps its id; one written again with its
        // game has a new id but the stamp of the first.
        // (Grouped, not compared pair by pair: the table has no index to search.)
        db.Exec("DELETE FROM highscores WHERE indexid <> '' AND rowid NOT IN (SELECT min(h.rowid) FROM highscores "
                "AS h WHERE h.indexid <> '' GROUP BY h.indexid)");
        // The second pass groups rows with a positive stamp by player, type, score and stamp,
        // keeping the first. A score written twice with new ids but one stamp loses its second
        // row. Rows stamped 0 or less are kept.
        db.Exec("DELETE FROM highscores WHERE zeitstempel > 0 AND rowid NOT IN (SELECT min(h.rowid) FROM highscores "
                "AS h WHERE h.zeitstempel > 0 GROUP BY h.playerid, h.gametypid, h.score, h.zeitstempel)");
        // Only indexid gets a lasting key; the stamp grouping above is a one-time cleanup.
        db.Exec("CREATE UNIQUE INDEX idx_highscores_once ON highscores (indexid) WHERE indexid <> ''");
        transaction.commit();
    }
}

std::vector<std::string> DatabaseSchema::IndexNames()
{
    std::vector<std::string> names;
    // The names come in the order of kIndexes.
    for (const auto& index : kIndexes)
        names.emplace_back(index.name);
    return names;
}

} // namespace ochebox
