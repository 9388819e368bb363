#include "persistence/statssummary.h"

#include "persistence/sqlconnection.h"

#include <string>
#include <vector>

namespace ochebox {

namespace {

// The figures of a digest row, in the order Fill computes them.
constexpr const char* kFigures[] = { "darts", "aims", "hits", "aimd", "hitd", "aimt", "hitt", "hitexact", "total",
    "best", "wins", "checkout", "throwsatdouble", "hitsatdouble" };

// The figure columns as a list, each followed by suffix (a type or nothing).
std::string FigureColumns(const std::string& suffix)
{
    std::string list;
    for (const char* column : kFigures)
        list += (list.empty() ? "" : ", ") + std::string(column) + suffix;
    return list;
}

std::string DartSum(const std::string& perPosition)
{
    // perPosition holds # for the dart position.
    std::string sum = "SUM(";
    for (int n = 1; n <= 3; ++n) {
        std::string condition = perPosition;
        for (size_t at = condition.find('#'); at != std::string::npos; at = condition.find('#', at + 1))
            condition.replace(at, 1, std::to_string(n));
        if (n > 1)
            sum += " + ";
        sum += "(CASE WHEN " + condition + " THEN 1 ELSE 0 END)";
    }
    return sum + ")";
}

// A turn's points through the values tables, for the turns x of the group.
std::string TurnTotals(const std::string& aggregate, const std::string& extraJoin, const std::string& extraWhere)
{
    return "(SELECT " + aggregate
        + "(v1.hitvalue + v2.hitvalue + v3.hitvalue) FROM throw AS x "
          "INNER JOIN values1 AS v1 ON x.hit1value = v1.ID INNER JOIN values2 AS v2 ON v2.ID = x.hit2value "
          "INNER JOIN values3 AS v3 ON x.hit3value = v3.ID "
        + extraJoin + " WHERE x.gameid = t.gameid AND x.playerid = t.playerid" + extraWhere + ")";
}

// The darts at a double and the hits of the game's double-rate rows of the
// player (a player with turns in the game; the double rate counts their darts).
std::string DoubleRate(const std::string& column)
{
    return "(SELECT COALESCE(SUM(d." + column
        + "), 0) FROM doublerate AS d WHERE d.gameid = t.gameid AND "
          "d.playerid = t.playerid)";
}

// Recomputes the digest rows of the turns selected by where (on throw AS t).
std::string Fill(const std::string& where)
{
    const std::string won = "INNER JOIN game AS g ON x.throwid = g.winthrowid AND g.gameid = t.gameid";
    // The game's date and type come along, so the statistics need not visit the
    // game rows; a turn without its game row gets none and so never matches a
    // period, as the join to game would drop it.
    return "INSERT INTO stats_playergame (gameid, playerid, datetime, gametypesid, " + FigureColumns("")
        + ") SELECT t.gameid, t.playerid, "
          "(SELECT g.datetime FROM game AS g WHERE g.gameid = t.gameid ORDER BY g.rowid LIMIT 1), "
          "(SELECT g.gametypesid FROM game AS g WHERE g.gameid = t.gameid ORDER BY g.rowid LIMIT 1), "
        + DartSum("t.hit#value <> 'na'") + ", " + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE '%S%'") + ", "
        + DartSum("t.aim#value LIKE '%S%' AND t.hit#value LIKE '%S%'") + ", "
        + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE 'D%'") + ", "
        + DartSum("t.aim#value LIKE 'D%' AND t.hit#value LIKE 'D%'") + ", "
        + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE 'T%'") + ", "
        + DartSum("t.aim#value LIKE 'T%' AND t.hit#value LIKE 'T%'") + ", "
        + DartSum("t.aim#value = t.hit#value AND t.hit#value <> 'na'") + ", "
        + TurnTotals("SUM", "", " AND x.tocount = 1") + ", " + TurnTotals("MAX", "", "") + ", "
        + "(SELECT COUNT(*) FROM throw AS x " + won + " WHERE x.gameid = t.gameid AND x.playerid = t.playerid), "
        + TurnTotals("MAX", won, " AND x.tocount = 1") + ", " + DoubleRate("throwsatdouble") + ", "
        + DoubleRate("hitsatdouble") + " FROM throw AS t WHERE " + where + " GROUP BY t.gameid, t.playerid";
}

std::string RefreshPair(const std::string& row)
{
    return "DELETE FROM stats_playergame WHERE gameid = " + row + ".gameid AND playerid = " + row + ".playerid; "
        + Fill("t.gameid = " + row + ".gameid AND t.playerid = " + row + ".playerid") + ";";
}

std::string RefreshGame(const std::string& row)
{
    return "DELETE FROM stats_playergame WHERE gameid = " + row + ".gameid; "
        + Fill("t.gameid = " + row + ".gameid AND t.playerid IS NOT NULL") + ";";
}

const std::string kRefreshAll
    = "DELETE FROM stats_playergame; " + Fill("t.gameid IS NOT NULL AND t.playerid IS NOT NULL") + ";";

} // namespace

namespace {

// The digest's column types on each engine.
std::string TableStatement(SqlEngine engine)
{
    const std::string text = engine == SqlEngine::SQLite ? "TEXT COLLATE NOCASE" : "text";
    const std::string real = engine == SqlEngine::SQLite ? "REAL" : "double precision";
    return "CREATE TABLE stats_playergame (playerid " + text + " NOT NULL, gameid " + text + " NOT NULL, datetime "
        + real + ", gametypesid " + text + ", " + FigureColumns(" INTEGER") + ")";
}

void DropTriggers(SqlConnection& db)
{
    if (db.Engine() == SqlEngine::PostgreSQL) {
        for (const char* table : { "throw", "doublerate", "game", "values1", "values2", "values3" }) {
            if (db.TableExists(table))
                db.Exec(std::string("DROP TRIGGER IF EXISTS stats_") + table + " ON " + table);
        }
        db.Exec("DROP FUNCTION IF EXISTS stats_throw_refresh(); DROP FUNCTION IF EXISTS stats_game_refresh(); "
                "DROP FUNCTION IF EXISTS stats_all_refresh()");
        return;
    }
    std::vector<std::string> triggers;
    db.Run("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'stats!_%' ESCAPE '!'", {},
        [&](const SqlRow& row) { triggers.push_back(row.getColumn(0).getString()); });
    for (const auto& trigger : triggers)
        db.Exec("DROP TRIGGER \"" + trigger + "\"");
}

void CreateSqliteTriggers(SqlConnection& db)
{
    db.Exec("CREATE TRIGGER stats_throw_insert AFTER INSERT ON throw BEGIN " + RefreshPair("NEW") + " END");
    db.Exec("CREATE TRIGGER stats_throw_delete AFTER DELETE ON throw BEGIN " + RefreshPair("OLD") + " END");
    db.Exec("CREATE TRIGGER stats_throw_update AFTER UPDATE ON throw BEGIN " + RefreshPair("OLD") + " "
        + RefreshPair("NEW") + " END");
    db.Exec("CREATE TRIGGER stats_doublerate_insert AFTER INSERT ON doublerate BEGIN " + RefreshPair("NEW") + " END");
    db.Exec("CREATE TRIGGER stats_doublerate_delete AFTER DELETE ON doublerate BEGIN " + RefreshPair("OLD") + " END");
    db.Exec("CREATE TRIGGER stats_doublerate_update AFTER UPDATE ON doublerate BEGIN " + RefreshPair("OLD") + " "
        + RefreshPair("NEW") + " END");
    db.Exec("CREATE TRIGGER stats_game_insert AFTER INSERT ON game BEGIN " + RefreshGame("NEW") + " END");
    db.Exec("CREATE TRIGGER stats_game_delete AFTER DELETE ON game BEGIN " + RefreshGame("OLD") + " END");
    db.Exec("CREATE TRIGGER stats_game_update AFTER UPDATE ON game BEGIN " + RefreshGame("OLD") + " "
        + RefreshGame("NEW") + " END");
    for (const std::string table : { "values1", "values2", "values3" }) {
        for (const std::string event : { "INSERT", "DELETE", "UPDATE" })
            db.Exec("CREATE TRIGGER stats_" + table + "_" + event + " AFTER " + event + " ON " + table + " BEGIN "
                + kRefreshAll + " END");
    }
}

// The server runs the same statements from trigger functions: per changed row
// of throw and game, per statement on the values tables.
void CreateServerTriggers(SqlConnection& db)
{
    db.Exec("CREATE FUNCTION stats_throw_refresh() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
            "IF TG_OP <> 'INSERT' THEN "
        + RefreshPair("OLD") + " END IF; IF TG_OP <> 'DELETE' THEN " + RefreshPair("NEW")
        + " END IF; RETURN NULL; END $body$");
    db.Exec("CREATE FUNCTION stats_game_refresh() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
            "IF TG_OP <> 'INSERT' THEN "
        + RefreshGame("OLD") + " END IF; IF TG_OP <> 'DELETE' THEN " + RefreshGame("NEW")
        + " END IF; RETURN NULL; END $body$");
    db.Exec("CREATE FUNCTION stats_all_refresh() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN " + kRefreshAll
        + " RETURN NULL; END $body$");
    db.Exec("CREATE TRIGGER stats_throw AFTER INSERT OR UPDATE OR DELETE ON throw FOR EACH ROW EXECUTE FUNCTION "
            "stats_throw_refresh()");
    db.Exec("CREATE TRIGGER stats_doublerate AFTER INSERT OR UPDATE OR DELETE ON doublerate FOR EACH ROW EXECUTE "
            "FUNCTION stats_throw_refresh()");
    db.Exec("CREATE TRIGGER stats_game AFTER INSERT OR UPDATE OR DELETE ON game FOR EACH ROW EXECUTE FUNCTION "
            "stats_game_refresh()");
    for (const std::string table : { "values1", "values2", "values3" })
        db.Exec("CREATE TRIGGER stats_" + table + " AFTER INSERT OR UPDATE OR DELETE ON " + table
            + " FOR EACH STATEMENT EXECUTE FUNCTION stats_all_refresh()");
}

} // namespace

void StatsSummary::Drop(SqlConnection& db)
{
    SqlTransaction transaction(db);
    DropTriggers(db);
    db.Exec("DROP TABLE IF EXISTS stats_playergame");
    transaction.commit();
}

bool StatsSummary::Exists(SqlConnection& db)
{
    if (!db.TableExists(TableName))
        return false;
    // A digest of an earlier version lacks the double rate; it is built again.
    if (db.Engine() == SqlEngine::SQLite)
        return db.ScalarInt("SELECT COUNT(*) FROM pragma_table_info('stats_playergame') WHERE name = "
                            "'throwsatdouble'")
            > 0;
    return db.ScalarInt("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() AND "
                        "table_name = 'stats_playergame' AND column_name = 'throwsatdouble'")
        > 0;
}

namespace {

// A player's games of one type and a period in one range of an index that holds
// every figure (the figures of one game type are the common case); the index by
// date serves the figures over every type. Made again at an opening that
// finds it gone, as the other indexes are.
void EnsureTypeIndex(SqlConnection& db)
{
    db.Exec("CREATE INDEX IF NOT EXISTS idx_stats_playergame_type ON stats_playergame (playerid, gametypesid, "
            "datetime, gameid, "
        + FigureColumns("") + ")");
}

} // namespace

void StatsSummary::Ensure(SqlConnection& db)
{
    if (Exists(db)) {
        EnsureTypeIndex(db);
        return;
    }
    SqlTransaction transaction(db);
    // Triggers left behind by a table dropped on its own would refuse to be
    // created again (and would break every insert of a turn): they go first.
    DropTriggers(db);
    db.Exec("DROP INDEX IF EXISTS idx_stats_playergame_game");
    db.Exec("DROP INDEX IF EXISTS idx_stats_playergame_player");
    db.Exec("DROP INDEX IF EXISTS idx_stats_playergame_type");
    db.Exec("DROP TABLE IF EXISTS stats_playergame");
    db.Exec(TableStatement(db.Engine()));
    db.Exec("CREATE UNIQUE INDEX idx_stats_playergame_game ON stats_playergame (gameid, playerid)");
    // A player's games of a period in one range of an index that holds every
    // figure, so the statistics never visit the table itself.
    db.Exec("CREATE INDEX idx_stats_playergame_player ON stats_playergame (playerid, datetime, gametypesid, gameid, "
        + FigureColumns("") + ")");
    EnsureTypeIndex(db);
    if (db.Engine() == SqlEngine::SQLite)
        CreateSqliteTriggers(db);
    else
        CreateServerTriggers(db);
    db.Exec(kRefreshAll);
    transaction.commit();
}

} // namespace ochebox
