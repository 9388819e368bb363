#include "persistence/einfuegen.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/jetsql.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace ochebox {

std::string Einfuegen::NewGame(Database& db, const std::string& sGuid, const std::string& sTyp, double ddate,
                               const std::string& WinThrowID)
{
    SQLite::Statement insert(db.Connection(),
                             "INSERT INTO game (gameid, gametypesid, datetime, winthrowid) VALUES (?, ?, ?, ?)");
    insert.bind(1, sGuid);
    insert.bind(2, sTyp);
    insert.bind(3, ddate);
    insert.bind(4, WinThrowID);
    insert.exec();
    return sGuid;
}

void Einfuegen::AddThrow(Database& db, const Throwclass& turn, const std::string& sGameID,
                         const std::string& sPlayerID)
{
    SQLite::Statement insert(db.Connection(),
                             "INSERT INTO throw (throwid, aim1value, aim1x, aim1y, aim2value, aim2x, aim2y, "
                             "aim3value, aim3x, aim3y, hit1value, hit1x, hit1y, hit1tocount, hit2value, hit2x, "
                             "hit2y, hit2tocount, hit3value, hit3x, hit3y, hit3tocount, gameid, playerid, tocount, "
                             "Zeitstempel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?)");
    int column = 1;
    insert.bind(column++, turn.ID());
    for (int dart = 1; dart <= 3; ++dart) {
        const Hitclass& hit = turn.Hit(dart);
        insert.bind(column++, hit.AimIndex());
        insert.bind(column++, hit.XAim());
        insert.bind(column++, hit.YAim());
    }
    for (int dart = 1; dart <= 3; ++dart) {
        const Hitclass& hit = turn.Hit(dart);
        insert.bind(column++, hit.HitIndex());
        insert.bind(column++, hit.XHit());
        insert.bind(column++, hit.YHit());
        insert.bind(column++, hit.toCount());
    }
    insert.bind(column++, sGameID);
    insert.bind(column++, sPlayerID);
    insert.bind(column++, turn.Tocount() ? 1 : 0);
    insert.bind(column++, db.NextTimestamp());
    insert.exec();
}

void Einfuegen::UpdatePlayerDoublerate(Database& db, const std::string& gameguid, const std::string& playerguid,
                                       int throws, int hits)
{
    SQLite::Statement insert(db.Connection(), "INSERT INTO doublerate (indexid, gameid, playerid, throwsatdouble, "
                                              "hitsatdouble, zeitstempel) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, NewGuid());
    insert.bind(2, gameguid);
    insert.bind(3, playerguid);
    insert.bind(4, throws);
    insert.bind(5, hits);
    insert.bind(6, db.NextTimestamp());
    insert.exec();
}

void Einfuegen::UpdatePlayerScore(Database& db, const std::string& gametypid, const std::string& playerguid,
                                  int score)
{
    SQLite::Statement insert(db.Connection(), "INSERT INTO highscores (indexid, gametypid, playerid, score, "
                                              "zeitstempel) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, NewGuid());
    insert.bind(2, gametypid);
    insert.bind(3, playerguid);
    insert.bind(4, score);
    insert.bind(5, db.NextTimestamp());
    insert.exec();
}

std::string Einfuegen::NewPlayer(Database& db, const std::string& sVorname, const std::string& sNachname,
                                 const std::string& sNickname, bool isRemote, const std::string& IP,
                                 const std::string& Port)
{
    const std::string id = NewGuid();
    SQLite::Statement insert(db.Connection(), "INSERT INTO player (playerid, vorname, nachname, nickname, "
                                              "remoteplayer, ipadress, port) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, id);
    insert.bind(2, sVorname);
    insert.bind(3, sNachname);
    insert.bind(4, sNickname);
    insert.bind(5, isRemote ? 1 : 0);
    insert.bind(6, IP);
    insert.bind(7, Port);
    insert.exec();
    return id;
}

void Einfuegen::EditPlayer(Database& db, const std::string& sGuid, const std::string& sName,
                           const std::string& sVorname, const std::string& sNick)
{
    SQLite::Statement update(db.Connection(),
                             "UPDATE player SET vorname = ?, nachname = ?, nickname = ? WHERE playerid = ?");
    update.bind(1, sVorname);
    update.bind(2, sName);
    update.bind(3, sNick);
    update.bind(4, sGuid);
    update.exec();
}

void Einfuegen::DeletePlayer(Database& db, const std::string& sGuid)
{
    SQLite::Transaction transaction(db.Connection());
    // Only the turns of a player that exists go, as the turns are reached through
    // the player row.
    SQLite::Statement turns(db.Connection(), "DELETE FROM throw WHERE playerid = ? AND playerid IN "
                                             "(SELECT player.playerid FROM player WHERE player.playerid = ?)");
    turns.bind(1, sGuid);
    turns.bind(2, sGuid);
    turns.exec();
    SQLite::Statement count(db.Connection(), "SELECT count(*) FROM player WHERE playerid = ?");
    count.bind(1, sGuid);
    count.executeStep();
    if (count.getColumn(0).getInt() == 1) {
        SQLite::Statement remove(db.Connection(), "DELETE FROM player WHERE playerid = ?");
        remove.bind(1, sGuid);
        remove.exec();
    }
    transaction.commit();
}

void Einfuegen::SetDBVersion(Database& db, int value)
{
    SQLite::Statement update(db.Connection(), "UPDATE version SET databaseversion = ?");
    update.bind(1, value);
    update.exec();
}

void Einfuegen::PatchDB(Database& db)
{
    for (const std::string table : {"values1", "values2", "values3"}) {
        // One old "LS9" row goes (the first one), a correct one comes.
        db.Connection().exec("DELETE FROM " + table + " WHERE rowid = (SELECT rowid FROM " + table
                             + " WHERE ID = 'LS9' ORDER BY rowid LIMIT 1)");
        db.Connection().exec("INSERT INTO " + table + " (ID, hitvalue) VALUES ('LS9', 9)");
    }
}

void Einfuegen::PatchDB3(Database& db)
{
    JetSql jet(db.Connection());
    jet.Execute("ALTER TABLE throw ADD COLUMN Zeitstempel double");
}

void Einfuegen::PatchDB4(Database& db)
{
    JetSql jet(db.Connection());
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
    JetSql jet(db.Connection());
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
    JetSql jet(db.Connection());
    jet.Execute("ALTER TABLE player ADD COLUMN remoteplayer integer");
    jet.Execute("ALTER TABLE player ADD COLUMN ipadress string");
    jet.Execute("ALTER TABLE player ADD COLUMN port string");
}

void Einfuegen::AddnewConstant(Database& db, const std::string& constantname, const std::string& constantvalue)
{
    SQLite::Statement insert(db.Connection(), "INSERT INTO gametypes (gametypesid, gametypesname) VALUES (?, ?)");
    insert.bind(1, constantname);
    insert.bind(2, constantvalue);
    insert.exec();
}

int Einfuegen::UpgradeDB(Database& db)
{
    // Each step runs when the version read afresh is the one it starts from, so a
    // version-1 file passes through all eight in one call.
    auto step = [&db](int from, auto&& work) {
        if (abfrageAnzahl::GetDBVersion(db) != from)
            return;
        SQLite::Transaction transaction(db.Connection());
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
    return abfrageAnzahl::GetDBVersion(db);
}

} // namespace ochebox
