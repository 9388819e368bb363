/*
 * Writes every row through SqlConnection with bound values: games, turns, double rates, high
 * scores and players, plus the version steps of the schema. Turns, double rates and high scores
 * are stamped with db.NextTimestamp; the last two get a fresh id from NewGuid. Player inserts
 * branch on the engine: SQLite inserts directly, while other engines go through FindOrAddPlayer.
 * That helper searches the nickname case-insensitively and inserts with ON CONFLICT DO NOTHING.
 * UpgradeDB applies the PatchDB steps in order, each in its own transaction and each gated by the
 * version read just before it.
 */
#include "persistence/einfuegen.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/jetsql.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include "persistence/sqlconnection.h"

#include <vector>

namespace ochebox {

namespace {

// The player of the nickname in values (a player row's columns in the order of
// the insert below), whatever its case, or else that row added (added set).
std::string FindOrAddPlayer(Database& db, const std::vector<SqlConnection::Value>& values, bool& added)
{
    // Reset first, so it stays false on every path where an existing player is returned.
    added = false;
    // Index 3 is the nickname only because callers build values in the column order of the insert
    // below: playerid, vorname, nachname, nickname, and so on.
    const SqlConnection::Value& nickname = values[3];
    auto find = [&] {
        std::string id;
        // With several matches the callback runs for each and the last id wins. No match leaves id
        // empty, which is treated as not found.
        db.Sql().Run("SELECT playerid FROM player WHERE lower(nickname) = lower(?)", { nickname },
            [&](const SqlRow& row) { id = row.getColumn(0).getString(); });
        return id;
    };
    std::string id = find();
    if (!id.empty())
        return id;
    // The nickname index of a server turns an insert of a player that appeared
    // since into nothing; the search then finds that one.
    db.Sql().Run("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING playerid",
        values, [&](const SqlRow& row) {
            added = true;
            id = row.getColumn(0).getString();
        });
    return added ? id : find();
}

} // namespace

std::string Einfuegen::NewGame(
    Database& db, const std::string& sGuid, const std::string& sTyp, double ddate, const std::string& WinThrowID)
{
    // No duplicate check is made here. On a server, a second game with the same non-empty id is
    // refused by its unique index, so Exec throws.
    db.Sql().Exec("INSERT INTO game (gameid, gametypesid, datetime, winthrowid) VALUES (?, ?, ?, ?)",
        { sGuid, sTyp, ddate, WinThrowID });
    return sGuid;
}

bool Einfuegen::NewGameOnce(
    Database& db, const std::string& sGuid, const std::string& sTyp, double ddate, const std::string& WinThrowID)
{
    // A game already visible to this transaction is skipped without attempting the insert.
    if (db.Sql().ScalarInt("SELECT count(*) FROM game WHERE gameid = ?", { sGuid }) > 0)
        return false;
    // The check above cannot see a game that another transaction on a server is
    // writing: the unique game id makes this insert wait for it and then skip.
    bool inserted = false;
    db.Sql().Run("INSERT INTO game (gameid, gametypesid, datetime, winthrowid) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT DO NOTHING RETURNING gameid",
        { sGuid, sTyp, ddate, WinThrowID }, [&](const SqlRow&) { inserted = true; });
    return inserted;
}

void Einfuegen::AddThrow(Database& db, const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID)
{
    std::vector<SqlConnection::Value> values;
    // 26 values, bound in the column order of the insert below.
    values.reserve(26);
    values.emplace_back(turn.ID());
    for (int dart = 1; dart <= 3; ++dart) {
        const Hitclass& hit = turn.Hit(dart);
        // All three aim triples come first, then all three hit quadruples, matching the column
        // list.
        values.emplace_back(hit.AimIndex());
        values.emplace_back(hit.XAim());
        values.emplace_back(hit.YAim());
    }
    for (int dart = 1; dart <= 3; ++dart) {
        const Hitclass& hit = turn.Hit(dart);
        values.emplace_back(hit.HitIndex());
        values.emplace_back(hit.XHit());
        values.emplace_back(hit.YHit());
        values.emplace_back(hit.toCount());
    }
    values.emplace_back(sGameID);
    values.emplace_back(sPlayerID);
    // The turn's tocount is stored as 1 or 0.
    values.emplace_back(turn.Tocount() ? 1 : 0);
    // The stamp is taken when the row is written, not from the turn itself.
    values.emplace_back(db.NextTimestamp());
    db.Sql().Exec("INSERT INTO throw (throwid, aim1value, aim1x, aim1y, aim2value, aim2x, aim2y, "
                  "aim3value, aim3x, aim3y, hit1value, hit1x, hit1y, hit1tocount, hit2value, hit2x, "
                  "hit2y, hit2tocount, hit3value, hit3x, hit3y, hit3tocount, gameid, playerid, tocount, "
                  "Zeitstempel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?)",
        values);
}

void Einfuegen::UpdatePlayerDoublerate(
    Database& db, const std::string& gameguid, const std::string& playerguid, int throws, int hits)
{
    // Each call makes a new id, so calling twice for the same game and player adds two rows rather
    // than changing one.
    db.Sql().Exec("INSERT INTO doublerate (indexid, gameid, playerid, throwsatdouble, hitsatdouble, zeitstempel) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
        { NewGuid(), gameguid, playerguid, throws, hits, db.NextTimestamp() });
}

void Einfuegen::UpdatePlayerScore(Database& db, const std::string& gametypid, const std::string& playerguid, int score)
{
    db.Sql().Exec("INSERT INTO highscores (indexid, gametypid, playerid, score, zeitstempel) VALUES (?, ?, ?, ?, ?)",
        { NewGuid(), gametypid, playerguid, score, db.NextTimestamp() });
}

std::string Einfuegen::NewPlayer(Database& db, const std::string& sVorname, const std::string& sNachname,
    const std::string& sNickname, bool isRemote, const std::string& IP, const std::string& Port)
{
    const std::string id = NewGuid();
    // remoteplayer is stored as 1 or 0.
    const std::vector<SqlConnection::Value> values { id, sVorname, sNachname, sNickname, isRemote ? 1 : 0, IP, Port };
    // On SQLite no nickname lookup is made: the new id is always returned, and a nickname may be
    // stored twice.
    if (db.Sql().Engine() == SqlEngine::SQLite) {
        db.Sql().Exec("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
            values);
        return id;
    }
    // On a club server a nickname is one player, whichever board made it first:
    // a board that meets it takes that player.
    bool added = false;
    // On a server the id returned may belong to an existing player rather than the id made above.
    // added is not passed on.
    return FindOrAddPlayer(db, values, added);
}

std::string Einfuegen::PlayerOfNickname(Database& db, const std::string& sGuid, const std::string& sVorname,
    const std::string& sNachname, const std::string& sNickname, bool& added)
{
    // The remote-player columns get 0 and empty IP and port.
    return FindOrAddPlayer(db, { sGuid, sVorname, sNachname, sNickname, 0, std::string(), std::string() }, added);
}

void Einfuegen::EditPlayer(Database& db, const std::string& sGuid, const std::string& sName,
    const std::string& sVorname, const std::string& sNick)
{
    // Note the mapping: sVorname goes to vorname and sName to nachname.
    db.Sql().Exec("UPDATE player SET vorname = ?, nachname = ?, nickname = ? WHERE playerid = ?",
        { sVorname, sName, sNick, sGuid });
}

void Einfuegen::DeletePlayer(Database& db, const std::string& sGuid)
{
    SqlTransaction transaction(db.Sql());
    // Only the turns of a player that exists go, as the turns are reached through
    // the player row.
    db.Sql().Exec("DELETE FROM throw WHERE playerid = ? AND playerid IN "
                  "(SELECT player.playerid FROM player WHERE player.playerid = ?)",
        { sGuid, sGuid });
    // The count must be exactly 1. With two rows of that id neither row is deleted, although that
    // player's turns are already gone.
    if (db.Sql().ScalarInt("SELECT count(*) FROM player WHERE playerid = ?", { sGuid }) == 1)
        db.Sql().Exec("DELETE FROM player WHERE playerid = ?", { sGuid });
    transaction.commit();
}

void Einfuegen::SetDBVersion(Database& db, int value)
{
    db.Sql().Exec("UPDATE version SET databaseversion = ?", { value });
}

void Einfuegen::PatchDB(Database& db)
{
    // A std::string per table, so the statements can be built by concatenation.
    for (const std::string table : { "values1", "values2", "values3" }) {
        // One old "LS9" row goes (the first one), a correct one comes.
        db.Sql().Exec("DELETE FROM " + table + " WHERE rowid = (SELECT rowid FROM " + table
            + " WHERE ID = 'LS9' ORDER BY rowid LIMIT 1)");
        // The row is inserted even when no LS9 row was deleted. A table without LS9 gains one, and
        // one with two keeps one old row beside the new.
        db.Sql().Exec("INSERT INTO " + table + " (ID, hitvalue) VALUES ('LS9', 9)");
    }
}

void Einfuegen::PatchDB3(Database& db)
{
    JetSql jet(db.Sql());
    jet.Execute("ALTER TABLE throw ADD COLUMN Zeitstempel double");
}

void Einfuegen::PatchDB4(Database& db)
{
    JetSql jet(db.Sql());
    // Same columns and order as Columns("doublerate") in DatabaseSchema.
    jet.Execute("CREATE TABLE doublerate");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN indexid string");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN gameid string");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN playerid string");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN throwsatdouble integer");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN hitsatdouble integer");
    jet.Execute("ALTER TABLE doublerate ADD COLUMN zeitstempel double");
    jet.Flush();
}

void Einfuegen::PatchDB5(Database& db)
{
    JetSql jet(db.Sql());
    // Same columns and order as Columns("highscores") in DatabaseSchema.
    jet.Execute("CREATE TABLE highscores");
    jet.Execute("ALTER TABLE highscores ADD COLUMN indexid string");
    jet.Execute("ALTER TABLE highscores ADD COLUMN gametypid string");
    jet.Execute("ALTER TABLE highscores ADD COLUMN playerid string");
    jet.Execute("ALTER TABLE highscores ADD COLUMN score integer");
    jet.Execute("ALTER TABLE highscores ADD COLUMN zeitstempel double");
    jet.Flush();
}

void Einfuegen::PatchDB6(Database& db)
{
    JetSql jet(db.Sql());
    jet.Execute("ALTER TABLE player ADD COLUMN remoteplayer integer");
    jet.Execute("ALTER TABLE player ADD COLUMN ipadress string");
    jet.Execute("ALTER TABLE player ADD COLUMN port string");
}

void Einfuegen::AddnewConstant(Database& db, const std::string& constantname, const std::string& constantvalue)
{
    db.Sql().Exec("INSERT INTO gametypes (gametypesid, gametypesname) VALUES (?, ?)", { constantname, constantvalue });
}

int Einfuegen::UpgradeDB(Database& db)
{
    // Each step runs when the version read afresh is the one it starts from, so a
    // version-1 file passes through all nine in one call.
    auto step = [&db](int from, auto&& work) {
        // The version is read before every step, so a step that raises it lets the next one run. A
        // version outside 1 to 9 matches no step.
        if (abfrageAnzahl::GetDBVersion(db) != from)
            return;
        SqlTransaction transaction(db.Sql());
        // Each step sets the version inside the same transaction as its changes, so the version
        // and the schema commit together.
        work();
        transaction.commit();
    };
    step(1, [&] {
        PatchDB(db);
        SetDBVersion(db, 2);
        AddnewConstant(db, "constpractice_double", "practice_double");
        AddnewConstant(db, "constpractice_free1", "practice_free1");
        AddnewConstant(db, "constpractice_self", "practice_self");
        AddnewConstant(db, "constpractice_free3", "practice_free3");
        AddnewConstant(db, "constpractice_tamrin", "constpractice_tamrin");
        AddnewConstant(db, "constpractice_checkoutgame", "practice_checkoutgame");
        AddnewConstant(db, "constpractice_computerAVG", "practice_computerAVG");
        AddnewConstant(db, "constpractice_computerBEST", "practice_computerBEST");
    });
    step(2, [&] {
        PatchDB3(db);
        SetDBVersion(db, 3);
        AddnewConstant(db, "constpractice_computer501", "constpractice_computer501");
        AddnewConstant(db, "constelimination", "constelimination");
    });
    step(3, [&] {
        PatchDB4(db);
        SetDBVersion(db, 4);
    });
    step(4, [&] {
        AddnewConstant(db, "consthighscore", "consthighscore");
        SetDBVersion(db, 5);
    });
    step(5, [&] {
        AddnewConstant(db, "constsplitscore", "constsplitscore");
        SetDBVersion(db, 6);
    });
    step(6, [&] {
        AddnewConstant(db, "constbobs27", "constbobs27");
        PatchDB5(db);
        SetDBVersion(db, 7);
    });
    step(7, [&] {
        PatchDB6(db);
        SetDBVersion(db, 8);
    });
    step(8, [&] {
        AddnewConstant(db, "constlasvegas", "constlasvegas");
        SetDBVersion(db, 9);
    });
    // Cricket Master and the cut-throat games were recorded as Cricket until
    // here; those games stay Cricket, as nothing in their rows tells them apart.
    step(9, [&] {
        AddnewConstant(db, "constcricketmaster", "Cricket Master");
        AddnewConstant(db, "constcricket_cutthroat", "Cricket Cut Throat");
        AddnewConstant(db, "constcricketmaster_cutthroat", "Cricket Master Cut Throat");
        SetDBVersion(db, 10);
    });
    // Returns the version as stored after all steps. Starting from 7, steps 7, 8 and 9 run and 10
    // is returned.
    return abfrageAnzahl::GetDBVersion(db);
}

} // namespace ochebox
