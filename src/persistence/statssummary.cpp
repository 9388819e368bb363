#include "persistence/statssummary.h"

#include "persistence/sqlconnection.h"

#include <algorithm>
#include <string>
#include <utility>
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

// The conditions of the dart figures (darts, aims, hits, aimd, hitd, aimt, hitt,
// hitexact), for the dart position # of the turn @.
constexpr const char* kDartConditions[] = { "@.hit#value <> 'na'", "@.hit#value IS NOT NULL AND @.aim#value LIKE '%S%'",
    "@.aim#value LIKE '%S%' AND @.hit#value LIKE '%S%'", "@.hit#value IS NOT NULL AND @.aim#value LIKE 'D%'",
    "@.aim#value LIKE 'D%' AND @.hit#value LIKE 'D%'", "@.hit#value IS NOT NULL AND @.aim#value LIKE 'T%'",
    "@.aim#value LIKE 'T%' AND @.hit#value LIKE 'T%'", "@.aim#value = @.hit#value AND @.hit#value <> 'na'" };

std::string ReplaceAll(std::string text, char mark, const std::string& by)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, 1, by);
    return text;
}

// How many of the three darts of the turn row meet condition.
std::string DartCount(const std::string& condition, const std::string& row)
{
    std::string count = "(";
    for (int n = 1; n <= 3; ++n)
        count += std::string(n > 1 ? " + " : "") + "(CASE WHEN "
            + ReplaceAll(ReplaceAll(condition, '#', std::to_string(n)), '@', row) + " THEN 1 ELSE 0 END)";
    return count + ")";
}

// The condition that the turn x is one of the pair of row (a turn row or t).
std::string OfPair(const std::string& row)
{
    return "x.gameid = " + row + ".gameid AND x.playerid = " + row + ".playerid";
}

// A turn's points through the values tables, aggregated over the turns x of the
// pair of row that meet extraWhere.
std::string TurnTotals(
    const std::string& aggregate, const std::string& row, const std::string& extraJoin, const std::string& extraWhere)
{
    return "(SELECT " + aggregate
        + "(v1.hitvalue + v2.hitvalue + v3.hitvalue) FROM throw AS x "
          "INNER JOIN values1 AS v1 ON x.hit1value = v1.ID INNER JOIN values2 AS v2 ON v2.ID = x.hit2value "
          "INNER JOIN values3 AS v3 ON x.hit3value = v3.ID "
        + extraJoin + " WHERE " + OfPair(row) + extraWhere + ")";
}

// Whether a turn of the pair of row meets extraWhere, with its points as v.
std::string AnyTurn(const std::string& row, const std::string& extraJoin, const std::string& extraWhere)
{
    return "EXISTS (SELECT 1 FROM throw AS x "
           "INNER JOIN values1 AS v1 ON x.hit1value = v1.ID INNER JOIN values2 AS v2 ON v2.ID = x.hit2value "
           "INNER JOIN values3 AS v3 ON x.hit3value = v3.ID "
        + extraJoin + " WHERE " + OfPair(row) + extraWhere + ")";
}

// The points of the one turn row (aggregated as the pair's figures aggregate
// them, over the rows of the values tables that match its codes).
std::string RowPoints(
    const std::string& aggregate, const std::string& row, const std::string& extraJoin, const std::string& extraWhere)
{
    return "(SELECT " + aggregate + "(v1.hitvalue + v2.hitvalue + v3.hitvalue) FROM values1 AS v1 "
        + "INNER JOIN values2 AS v2 ON v2.ID = " + row + ".hit2value INNER JOIN values3 AS v3 ON " + row
        + ".hit3value = v3.ID " + extraJoin + " WHERE " + row + ".hit1value = v1.ID" + extraWhere + ")";
}

// The game rows that name the turn x as their winner.
std::string WonBy(const std::string& turn, const std::string& row)
{
    return "INNER JOIN game AS g ON " + turn + ".throwid = g.winthrowid AND g.gameid = " + row + ".gameid";
}

// The darts at a double and the hits of the game's double-rate rows of the
// player (a player with turns in the game; the double rate counts their darts).
std::string DoubleRate(const std::string& column, const std::string& row)
{
    return "(SELECT COALESCE(SUM(d." + column + "), 0) FROM doublerate AS d WHERE d.gameid = " + row
        + ".gameid AND d.playerid = " + row + ".playerid)";
}

// The game's date and type come along, so the statistics need not visit the
// game rows; a turn without its game row gets none and so never matches a
// period, as the join to game would drop it.
std::string GameColumn(const std::string& column, const std::string& row)
{
    return "(SELECT g." + column + " FROM game AS g WHERE g.gameid = " + row + ".gameid ORDER BY g.rowid LIMIT 1)";
}

// Recomputes the digest rows of the turns selected by where (on throw AS t).
std::string Fill(const std::string& where)
{
    std::string figures;
    for (const char* condition : kDartConditions)
        figures += "SUM" + DartCount(condition, "t") + ", ";
    return "INSERT INTO stats_playergame (gameid, playerid, datetime, gametypesid, " + FigureColumns("")
        + ") SELECT t.gameid, t.playerid, " + GameColumn("datetime", "t") + ", " + GameColumn("gametypesid", "t") + ", "
        + figures + TurnTotals("SUM", "t", "", " AND x.tocount = 1") + ", " + TurnTotals("MAX", "t", "", "") + ", "
        + "(SELECT COUNT(*) FROM throw AS x " + WonBy("x", "t") + " WHERE " + OfPair("t") + "), "
        + TurnTotals("MAX", "t", WonBy("x", "t"), " AND x.tocount = 1") + ", " + DoubleRate("throwsatdouble", "t")
        + ", " + DoubleRate("hitsatdouble", "t") + " FROM throw AS t WHERE " + where + " GROUP BY t.gameid, t.playerid";
}

// The digest row of the pair of row.
std::string PairRow(const std::string& row)
{
    return "gameid = " + row + ".gameid AND playerid = " + row + ".playerid";
}

// What one turn row adds to its pair: the dart figures, the points that count,
// its best points, the games it won and the checkout it made.
struct TurnShare {
    std::vector<std::string> darts;
    std::string total, best, wins, checkout;

    explicit TurnShare(const std::string& row)
    {
        for (const char* condition : kDartConditions)
            darts.push_back(DartCount(condition, row));
        total = RowPoints("SUM", row, "", " AND " + row + ".tocount = 1");
        best = RowPoints("MAX", row, "", "");
        wins = "(SELECT COUNT(*) FROM game AS g WHERE " + row + ".throwid = g.winthrowid AND g.gameid = " + row
            + ".gameid)";
        checkout = RowPoints("MAX", row, WonBy(row, row), " AND " + row + ".tocount = 1");
    }
};

// A turn row comes: its share is added to its pair's digest row, or the row is
// made from the turn alone (with the pair's double rate) when it is the pair's
// first. Every figure is a sum, a count or a maximum, so the digest costs the
// same for every turn however many the player has thrown; and each statement
// reads the new turn only, so a server that runs the triggers of a statement
// once it has written all its rows adds each turn once.
std::string AddTurn()
{
    const TurnShare share("NEW");
    // A sum of points stays null until a turn has points.
    auto plus = [](const std::string& column, const std::string& value) {
        return column + " = CASE WHEN " + value + " IS NULL THEN " + column + " ELSE COALESCE(" + column + ", 0) + "
            + value + " END";
    };
    auto greater = [](const std::string& column, const std::string& value) {
        return column + " = CASE WHEN " + value + " IS NULL OR " + value + " <= " + column + " THEN " + column
            + " ELSE " + value + " END";
    };
    std::string update = "UPDATE stats_playergame SET ";
    for (size_t i = 0; i < share.darts.size(); ++i)
        update += std::string(kFigures[i]) + " = " + kFigures[i] + " + " + share.darts[i] + ", ";
    update += plus("total", share.total) + ", " + greater("best", share.best) + ", wins = wins + " + share.wins + ", "
        + greater("checkout", share.checkout) + " WHERE " + PairRow("NEW") + ";";

    std::string values;
    for (const auto& dart : share.darts)
        values += dart + ", ";
    const std::string insert = "INSERT INTO stats_playergame (gameid, playerid, datetime, gametypesid, "
        + FigureColumns("") + ") SELECT NEW.gameid, NEW.playerid, " + GameColumn("datetime", "NEW") + ", "
        + GameColumn("gametypesid", "NEW") + ", " + values + share.total + ", " + share.best + ", " + share.wins + ", "
        + share.checkout + ", " + DoubleRate("throwsatdouble", "NEW") + ", " + DoubleRate("hitsatdouble", "NEW")
        + " WHERE NEW.gameid IS NOT NULL AND NEW.playerid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
          "stats_playergame AS s WHERE s.gameid = NEW.gameid AND s.playerid = NEW.playerid);";
    return update + " " + insert;
}

// A turn row goes: its share is taken from its pair's digest row, which goes
// when the pair has no turn left. A maximum is looked up among the pair's
// remaining turns only when the turn held it and no other turn has it too; a
// sum of points becomes null when no remaining turn has points. A server that
// runs the triggers of a statement once it has removed all its rows sees the
// pair's turns without all of them, which gives the same figures.
std::string RemoveTurn()
{
    const TurnShare share("OLD");
    const std::string points = "v1.hitvalue + v2.hitvalue + v3.hitvalue";
    std::string update = "UPDATE stats_playergame SET ";
    for (size_t i = 0; i < share.darts.size(); ++i)
        update += std::string(kFigures[i]) + " = " + kFigures[i] + " - " + share.darts[i] + ", ";
    update += "total = CASE WHEN " + share.total + " IS NULL THEN total WHEN "
        + AnyTurn("OLD", "", " AND x.tocount = 1 AND " + points + " IS NOT NULL") + " THEN total - " + share.total
        + " ELSE NULL END, ";
    update += "best = CASE WHEN " + share.best + " IS NULL OR " + share.best + " < best THEN best WHEN "
        + AnyTurn("OLD", "", " AND " + points + " = stats_playergame.best") + " THEN best ELSE "
        + TurnTotals("MAX", "OLD", "", "") + " END, ";
    update += "wins = wins - " + share.wins + ", ";
    update += "checkout = CASE WHEN " + share.checkout + " IS NULL OR " + share.checkout
        + " < checkout THEN checkout WHEN "
        + AnyTurn("OLD", WonBy("x", "OLD"), " AND x.tocount = 1 AND " + points + " = stats_playergame.checkout")
        + " THEN checkout ELSE " + TurnTotals("MAX", "OLD", WonBy("x", "OLD"), " AND x.tocount = 1") + " END";
    update += " WHERE " + PairRow("OLD") + ";";
    return "DELETE FROM stats_playergame WHERE " + PairRow("OLD") + " AND NOT EXISTS (SELECT 1 FROM throw AS x WHERE "
        + OfPair("OLD") + "); " + update;
}

std::string RefreshPair(const std::string& row)
{
    return "DELETE FROM stats_playergame WHERE " + PairRow(row) + "; "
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
        db.Exec("DROP FUNCTION IF EXISTS stats_throw_change(); DROP FUNCTION IF EXISTS stats_throw_refresh(); "
                "DROP FUNCTION IF EXISTS stats_game_refresh(); "
                "DROP FUNCTION IF EXISTS stats_all_refresh(); DROP FUNCTION IF EXISTS stats_game_rebuild(text)");
        return;
    }
    std::vector<std::string> triggers;
    db.Run("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'stats!_%' ESCAPE '!'", {},
        [&](const SqlRow& row) { triggers.push_back(row.getColumn(0).getString()); });
    for (const auto& trigger : triggers)
        db.Exec("DROP TRIGGER \"" + trigger + "\"");
}

using Definitions = std::vector<std::pair<std::string, std::string>>;

// The file's triggers: name and statement.
Definitions SqliteTriggers()
{
    Definitions triggers;
    auto add = [&](const std::string& name, const std::string& event, const std::string& body) {
        triggers.emplace_back(name, "CREATE TRIGGER " + name + " AFTER " + event + " BEGIN " + body + " END");
    };
    add("stats_throw_insert", "INSERT ON throw", AddTurn());
    add("stats_throw_delete", "DELETE ON throw", RemoveTurn());
    add("stats_throw_update", "UPDATE ON throw", RemoveTurn() + " " + AddTurn());
    add("stats_doublerate_insert", "INSERT ON doublerate", RefreshPair("NEW"));
    add("stats_doublerate_delete", "DELETE ON doublerate", RefreshPair("OLD"));
    add("stats_doublerate_update", "UPDATE ON doublerate", RefreshPair("OLD") + " " + RefreshPair("NEW"));
    add("stats_game_insert", "INSERT ON game", RefreshGame("NEW"));
    add("stats_game_delete", "DELETE ON game", RefreshGame("OLD"));
    add("stats_game_update", "UPDATE ON game", RefreshGame("OLD") + " " + RefreshGame("NEW"));
    for (const std::string table : { "values1", "values2", "values3" }) {
        for (const std::string event : { "INSERT", "DELETE", "UPDATE" })
            add("stats_" + table + "_" + event, event + " ON " + table, kRefreshAll);
    }
    return triggers;
}

// The setting by which a transaction on a server holds the digest's upkeep.
constexpr const char* kHold = "ochebox.digest_hold";

struct ServerFunction {
    std::string name, signature, body;
};

// The server's functions: the trigger functions run the same statements as the
// file's triggers, per changed row of throw, doublerate and game (unless the
// transaction holds the upkeep), per statement on the values tables;
// stats_game_rebuild builds the rows of one game after a hold, with its plan
// kept by the server for the session.
std::vector<ServerFunction> ServerFunctions()
{
    const std::string held = std::string("IF current_setting('") + kHold + "', true) = 'on' THEN RETURN NULL; END IF; ";
    auto perRow = [&](const std::string& removed, const std::string& added) {
        return "BEGIN " + held + "IF TG_OP <> 'INSERT' THEN " + removed + " END IF; IF TG_OP <> 'DELETE' THEN " + added
            + " END IF; RETURN NULL; END";
    };
    const std::string trigger = "() RETURNS trigger";
    return { { "stats_throw_change", trigger, perRow(RemoveTurn(), AddTurn()) },
        { "stats_throw_refresh", trigger, perRow(RefreshPair("OLD"), RefreshPair("NEW")) },
        { "stats_game_refresh", trigger, perRow(RefreshGame("OLD"), RefreshGame("NEW")) },
        { "stats_all_refresh", trigger, "BEGIN " + kRefreshAll + " RETURN NULL; END" },
        { "stats_game_rebuild", "(wanted_game text) RETURNS void",
            "BEGIN DELETE FROM stats_playergame WHERE gameid = wanted_game; "
                + Fill("t.gameid = wanted_game AND t.playerid IS NOT NULL") + "; END" } };
}

void CreateSqliteTriggers(SqlConnection& db)
{
    for (const auto& [name, statement] : SqliteTriggers())
        db.Exec(statement);
}

void CreateServerTriggers(SqlConnection& db)
{
    for (const auto& function : ServerFunctions())
        db.Exec("CREATE FUNCTION " + function.name + function.signature + " LANGUAGE plpgsql AS $body$ " + function.body
            + " $body$");
    db.Exec("CREATE TRIGGER stats_throw AFTER INSERT OR UPDATE OR DELETE ON throw FOR EACH ROW EXECUTE FUNCTION "
            "stats_throw_change()");
    db.Exec("CREATE TRIGGER stats_doublerate AFTER INSERT OR UPDATE OR DELETE ON doublerate FOR EACH ROW EXECUTE "
            "FUNCTION stats_throw_refresh()");
    db.Exec("CREATE TRIGGER stats_game AFTER INSERT OR UPDATE OR DELETE ON game FOR EACH ROW EXECUTE FUNCTION "
            "stats_game_refresh()");
    for (const std::string table : { "values1", "values2", "values3" })
        db.Exec("CREATE TRIGGER stats_" + table + " AFTER INSERT OR UPDATE OR DELETE ON " + table
            + " FOR EACH STATEMENT EXECUTE FUNCTION stats_all_refresh()");
}

// Whether the digest's triggers are the ones this version makes. Those of an
// earlier version kept the same figures (at a higher cost) and are replaced.
bool TriggersCurrent(SqlConnection& db)
{
    if (db.Engine() == SqlEngine::SQLite) {
        Definitions found;
        db.Run("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'stats!_%' ESCAPE '!' "
               "ORDER BY name",
            {},
            [&](const SqlRow& row) { found.emplace_back(row.getColumn(0).getString(), row.getColumn(1).getString()); });
        Definitions wanted = SqliteTriggers();
        std::sort(wanted.begin(), wanted.end());
        std::sort(found.begin(), found.end());
        return found == wanted;
    }
    for (const auto& function : ServerFunctions()) {
        if (db.ScalarInt("SELECT COUNT(*) FROM pg_proc WHERE pronamespace = current_schema()::regnamespace AND "
                         "proname = ? AND prosrc = ?",
                { function.name, " " + function.body + " " })
            != 1)
            return false;
    }
    return db.ScalarInt("SELECT COUNT(*) FROM pg_trigger AS t INNER JOIN pg_proc AS p ON t.tgfoid = p.oid WHERE "
                        "t.tgrelid = 'throw'::regclass AND t.tgname = 'stats_throw' AND p.proname = "
                        "'stats_throw_change'")
        == 1;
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
        if (!TriggersCurrent(db)) {
            SqlTransaction transaction(db);
            DropTriggers(db);
            if (db.Engine() == SqlEngine::SQLite)
                CreateSqliteTriggers(db);
            else
                CreateServerTriggers(db);
            transaction.commit();
        }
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

namespace ochebox {

void StatsSummary::HoldForTransaction(SqlConnection& db)
{
    if (db.Engine() == SqlEngine::PostgreSQL)
        db.ScalarInt("SELECT 1 FROM (SELECT set_config(?, 'on', true)) AS held", { std::string(kHold) });
}

void StatsSummary::RefreshGames(SqlConnection& db, const std::vector<std::string>& gameIds)
{
    if (db.Engine() != SqlEngine::PostgreSQL)
        return;
    db.ScalarInt("SELECT 1 FROM (SELECT set_config(?, 'off', true)) AS released", { std::string(kHold) });
    if (!db.TableExists(TableName))
        return;
    for (const auto& id : gameIds)
        db.ScalarInt("SELECT 1 FROM (SELECT stats_game_rebuild(?)) AS rebuilt", { id });
}

} // namespace ochebox
