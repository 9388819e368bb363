#pragma once

#include <string>

namespace ochebox {

class SqlConnection;

// A per-game, per-player digest of the recorded turns that the statistics read
// instead of every turn where the figure allows it: darts thrown, darts aimed at
// and hitting singles, doubles and trebles, exact hits, the points of the turns
// that counted, the best turn, the winning turn and its points, and the darts at
// a double and their hits from the game's double-rate rows. Triggers on throw,
// doublerate, game and the values tables keep every row equal to what the turns
// give at every moment, whoever writes the file, so the digest never holds a
// figure the turns would not give. Two assumptions: a game's winning turn is one
// of that game's own turns, and a player with double-rate rows in a game has
// turns in it, as every recording stores them.
class StatsSummary {
public:
    static constexpr const char* TableName = "stats_playergame";

    // Creates the digest table, its indexes and triggers when missing and fills it
    // from the stored turns, in one transaction. Nothing when it exists already.
    // Throws when the engine refuses a statement. The triggers are SQLite's own
    // on the local file and functions of the server's language on a club server;
    // the statements they run are the same.
    static void Ensure(SqlConnection& db);

    // Removes the digest table and its triggers (before a bulk load of turns; the
    // next Ensure builds it again in one pass). Statistics read every turn
    // meanwhile only when the caller tells the Database so.
    static void Drop(SqlConnection& db);

    // Whether the digest table exists in the database, in its current form (the
    // digest of an earlier version counts as missing; Ensure builds it again).
    static bool Exists(SqlConnection& db);
};

} // namespace ochebox
