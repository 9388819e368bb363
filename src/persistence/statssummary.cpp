#include "persistence/statssummary.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <vector>

namespace ochebox {

namespace {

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

// Recomputes the digest rows of the turns selected by where (on throw AS t).
std::string Fill(const std::string& where)
{
    const std::string won = "INNER JOIN game AS g ON x.throwid = g.winthrowid AND g.gameid = t.gameid";
    // The game's date and type come along, so the statistics need not visit the
    // game rows; a turn without its game row gets none and so never matches a
    // period, as the join to game would drop it.
    return std::string("INSERT INTO stats_playergame (gameid, playerid, datetime, gametypesid, darts, aims, hits, "
                       "aimd, hitd, aimt, hitt, hitexact, total, best, wins, checkout) SELECT t.gameid, t.playerid, "
                       "(SELECT g.datetime FROM game AS g WHERE g.gameid = t.gameid ORDER BY g.rowid LIMIT 1), "
                       "(SELECT g.gametypesid FROM game AS g WHERE g.gameid = t.gameid ORDER BY g.rowid LIMIT 1), ")
        + DartSum("t.hit#value <> 'na'") + ", " + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE '%S%'")
        + ", " + DartSum("t.aim#value LIKE '%S%' AND t.hit#value LIKE '%S%'") + ", "
        + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE 'D%'") + ", "
        + DartSum("t.aim#value LIKE 'D%' AND t.hit#value LIKE 'D%'") + ", "
        + DartSum("t.hit#value IS NOT NULL AND t.aim#value LIKE 'T%'") + ", "
        + DartSum("t.aim#value LIKE 'T%' AND t.hit#value LIKE 'T%'") + ", "
        + DartSum("t.aim#value = t.hit#value AND t.hit#value <> 'na'") + ", "
        + TurnTotals("SUM", "", " AND x.tocount = 1") + ", " + TurnTotals("MAX", "", "") + ", "
        + "(SELECT COUNT(*) FROM throw AS x " + won + " WHERE x.gameid = t.gameid AND x.playerid = t.playerid), "
        + TurnTotals("MAX", won, " AND x.tocount = 1") + " FROM throw AS t WHERE " + where
        + " GROUP BY t.gameid, t.playerid";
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

const std::string kRefreshAll = "DELETE FROM stats_playergame; "
    + Fill("t.gameid IS NOT NULL AND t.playerid IS NOT NULL") + ";";

} // namespace

namespace {

void DropTriggers(SQLite::Database& db)
{
    std::vector<std::string> triggers;
    {
        SQLite::Statement find(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'stats!_%' "
                                   "ESCAPE '!'");
        while (find.executeStep())
            triggers.push_back(find.getColumn(0).getString());
    }
    for (const auto& trigger : triggers)
        db.exec("DROP TRIGGER \"" + trigger + "\"");
}

} // namespace

void StatsSummary::Drop(SQLite::Database& db)
{
    SQLite::Transaction transaction(db);
    DropTriggers(db);
    db.exec("DROP TABLE IF EXISTS stats_playergame");
    transaction.commit();
}

bool StatsSummary::Exists(SQLite::Database& db)
{
    return db.tableExists(TableName);
}

void StatsSummary::Ensure(SQLite::Database& db)
{
    if (Exists(db))
        return;
    SQLite::Transaction transaction(db);
    // Triggers left behind by a table dropped on its own would refuse to be
    // created again (and would break every insert of a turn): they go first.
    DropTriggers(db);
    db.exec("DROP INDEX IF EXISTS idx_stats_playergame_game");
    db.exec("DROP INDEX IF EXISTS idx_stats_playergame_player");
    db.exec("CREATE TABLE stats_playergame (playerid TEXT COLLATE NOCASE NOT NULL, gameid TEXT COLLATE NOCASE "
            "NOT NULL, datetime REAL, gametypesid TEXT COLLATE NOCASE, darts INTEGER, aims INTEGER, hits INTEGER, "
            "aimd INTEGER, hitd INTEGER, aimt INTEGER, hitt INTEGER, hitexact INTEGER, total INTEGER, best INTEGER, "
            "wins INTEGER, checkout INTEGER)");
    db.exec("CREATE UNIQUE INDEX idx_stats_playergame_game ON stats_playergame (gameid, playerid)");
    // A player's games of a period in one range of an index that holds every
    // figure, so the statistics never visit the table itself.
    db.exec("CREATE INDEX idx_stats_playergame_player ON stats_playergame (playerid, datetime, gametypesid, gameid, "
            "darts, aims, hits, aimd, hitd, aimt, hitt, hitexact, total, best, wins, checkout)");
    db.exec("CREATE TRIGGER stats_throw_insert AFTER INSERT ON throw BEGIN " + RefreshPair("NEW") + " END");
    db.exec("CREATE TRIGGER stats_throw_delete AFTER DELETE ON throw BEGIN " + RefreshPair("OLD") + " END");
    db.exec("CREATE TRIGGER stats_throw_update AFTER UPDATE ON throw BEGIN " + RefreshPair("OLD") + " "
            + RefreshPair("NEW") + " END");
    db.exec("CREATE TRIGGER stats_game_insert AFTER INSERT ON game BEGIN " + RefreshGame("NEW") + " END");
    db.exec("CREATE TRIGGER stats_game_delete AFTER DELETE ON game BEGIN " + RefreshGame("OLD") + " END");
    db.exec("CREATE TRIGGER stats_game_update AFTER UPDATE ON game BEGIN " + RefreshGame("OLD") + " "
            + RefreshGame("NEW") + " END");
    for (const std::string table : {"values1", "values2", "values3"}) {
        for (const std::string event : {"INSERT", "DELETE", "UPDATE"})
            db.exec("CREATE TRIGGER stats_" + table + "_" + event + " AFTER " + event + " ON " + table + " BEGIN "
                    + kRefreshAll + " END");
    }
    db.exec(kRefreshAll);
    transaction.commit();
}

} // namespace ochebox
