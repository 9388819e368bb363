#pragma once

#include <string>
#include <vector>

namespace ochebox {

class SqlConnection;

// A per-game, per-player digest of the recorded turns that the statistics read
// instead of every turn where the figure allows it: darts thrown, darts aimed at
// and hitting singles, doubles and trebles, exact hits, the points of the turns
// that counted, the best turn, the winning turn and its points, and the darts at
// a double and their hits from the game's double-rate rows. Triggers on throw,
// doublerate, game and the values tables keep every row equal to what the turns
// give at every moment, whoever writes the file, so the digest never holds a
// figure the turns would not give (a recording on a server, which holds them,
// brings its games' rows up to date before it commits). Two assumptions: a game's winning turn is one
// of that game's own turns, and a player with double-rate rows in a game has
// turns in it, as every recording stores them.
class StatsSummary {
public:
    static constexpr const char* TableName = "stats_playergame";

    // Creates the digest table, its indexes and triggers when missing and fills it
    // from the stored turns, in one transaction. When it exists already, only
    // triggers of an earlier version are replaced (their rows stay).
    // Throws when the engine refuses a statement. The triggers are SQLite's own
    // on the local file and functions of the server's language on a club server;
    // the statements they run are the same.
    static void Ensure(SqlConnection& db);

    // Removes the digest table and its triggers (before a bulk load of turns; the
    // next Ensure builds it again in one pass). Statistics read every turn
    // meanwhile only when the caller tells the Database so.
    static void Drop(SqlConnection& db);

    // Recording a game on a server: the digest's triggers leave the changes of
    // turns, double rates and games for the rest of the current transaction
    // alone, and RefreshGames builds the rows of the games written meanwhile at
    // its end. A server keeps a version of a row for every change of it within
    // a transaction and steps over them all to find it, so upkeep turn by turn
    // would cost the square of a player's turns there. Nothing on the file, whose
    // triggers cost the same for every turn. Call inside a transaction; throws
    // when the server refuses.
    static void HoldForTransaction(SqlConnection& db);

    // Ends a hold and builds the digest rows of the given games again from their
    // turns (on a server; nothing on the file). Throws when the engine refuses.
    static void RefreshGames(SqlConnection& db, const std::vector<std::string>& gameIds);

    // Whether the digest table exists in the database, in its current form (the
    // digest of an earlier version counts as missing; Ensure builds it again).
    static bool Exists(SqlConnection& db);
};

} // namespace ochebox
