#pragma once

#include <string>

namespace ochebox {

class Database;
class Throwclass;

// Everything that writes to the database: the rows of a recorded game, the
// players, and the version and upgrade steps of the schema. Class methods only.
// Every value is a bound parameter: no text of a name or id ever changes a
// statement. Each operation throws SQLite::Exception (a std::runtime_error) when
// the engine refuses a statement; what it wrote before inside the caller's
// transaction goes with that transaction.
class Einfuegen {
public:
    Einfuegen() = delete;

    // Inserts the game row (sGuid, sTyp, ddate, WinThrowID); returns sGuid.
    static std::string NewGame(Database& db, const std::string& sGuid, const std::string& sTyp, double ddate,
                               const std::string& WinThrowID);
    // Inserts the game row as NewGame does, unless a game of id sGuid is stored
    // already; returns whether it inserted it. Call it first in the transaction
    // that writes the game's other rows, and write them only when it returns
    // true: on a club server the game id is unique, and a game that another
    // connection is storing at this moment counts as stored (the insert waits
    // for that transaction and then does nothing), so any number of senders
    // store a game once. On the file, the check runs inside the caller's
    // transaction, which SQLite serialises with every other writer.
    static bool NewGameOnce(Database& db, const std::string& sGuid, const std::string& sTyp, double ddate,
                            const std::string& WinThrowID);
    // Inserts one throw row for the turn, stamped with the insertion time.
    static void AddThrow(Database& db, const Throwclass& turn, const std::string& sGameID,
                         const std::string& sPlayerID);
    // Adds a doublerate row (new id, game, player, throws, hits, now).
    static void UpdatePlayerDoublerate(Database& db, const std::string& gameguid, const std::string& playerguid,
                                       int throws, int hits);
    // Adds a highscores row (new id, game type, player, score, now).
    static void UpdatePlayerScore(Database& db, const std::string& gametypid, const std::string& playerguid,
                                  int score);

    // Inserts a player with a new id and returns that id.
    static std::string NewPlayer(Database& db, const std::string& sVorname, const std::string& sNachname,
                                 const std::string& sNickname, bool isRemote, const std::string& IP,
                                 const std::string& Port);
    // The player of nickname sNickname, whatever its case, on a database that
    // holds a nickname once (a club server): the id of the one stored, or else a
    // new player with sGuid and the names, whose id is then returned and added
    // set. A player that another connection adds at the same moment is found, not
    // added twice.
    static std::string PlayerOfNickname(Database& db, const std::string& sGuid, const std::string& sVorname,
                                        const std::string& sNachname, const std::string& sNickname, bool& added);
    // Sets first name (sVorname), last name (sName) and nickname of player sGuid;
    // the remote-player columns stay. An unknown id changes nothing.
    static void EditPlayer(Database& db, const std::string& sGuid, const std::string& sName,
                           const std::string& sVorname, const std::string& sNick);
    // Deletes the player's turns, then the player row when exactly one row has
    // that id. Games, double rates and high scores stay. One transaction.
    static void DeletePlayer(Database& db, const std::string& sGuid);

    // Writes the database version.
    static void SetDBVersion(Database& db, int value);
    // Repairs the row "LS9" of values1, values2 and values3: removes one existing
    // "LS9" row of each (if any) and adds ("LS9", 9).
    static void PatchDB(Database& db);
    // Adds throw.Zeitstempel.
    static void PatchDB3(Database& db);
    // Creates the doublerate table.
    static void PatchDB4(Database& db);
    // Creates the highscores table.
    static void PatchDB5(Database& db);
    // Adds the remote-player columns to player.
    static void PatchDB6(Database& db);
    // Appends the gametypes row (constantname, constantvalue).
    static void AddnewConstant(Database& db, const std::string& constantname, const std::string& constantvalue);

    // The upgrade chain: brings a database at version 1 to 9 up to version 10,
    // step by step, each step in its own transaction (a failing step leaves
    // nothing and the version it started from; the steps before it stay done).
    // Versions outside 1 to 9 are left unchanged. Returns the version reached; throws when
    // a step fails or the version cannot be read.
    static int UpgradeDB(Database& db);
};

} // namespace ochebox
