#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ochebox {

class SqlConnection;

// A column of a table in its physical place: name and Jet column word
// ("string", "integer", "double").
struct ColumnDef {
    std::string name;
    std::string type;
};

// The tables of "dart.mdb" at the current version, their reference rows and the
// indexes the statistics rely on.
class DatabaseSchema {
public:
    static constexpr int CurrentVersion = 10;

    // The names of the tables of the current version, in the order they are created.
    static const std::vector<std::string>& TableNames();
    // The columns of a table of the current version in their physical order; an
    // empty list for an unknown table.
    static const std::vector<ColumnDef>& Columns(const std::string& table);

    // The 84 rows of each values table: every code a stored dart can carry with its
    // score value ("T20" 60, "SS25" 25, "D25" 50, "0" 0, "na" 0).
    static std::vector<std::pair<std::string, int>> ValueRows();
    // Per values table, how many of the codes of ValueRows it lacks (tables
    // lacking none are left out; a missing table counts as lacking all). Without
    // them the statistics count no points for the turns that hold those codes.
    static std::vector<std::pair<std::string, int>> MissingValueRows(SqlConnection& db);
    // Puts the rows of ValueRows back that a values table lacks; rows that are
    // there stay as they are. Returns how many were added. The per-game digest
    // is the caller's to rebuild (StatsSummary::Drop before, Ensure after, so
    // its triggers do not recount every game for each row).
    static int RestoreValueRows(SqlConnection& db);
    // The gametypes rows of a version-1 database (constant, label).
    static const std::vector<std::pair<std::string, std::string>>& BaselineGametypes();
    // The gametypes rows the upgrade chain adds, in the order it adds them.
    static const std::vector<std::pair<std::string, std::string>>& AddedGametypes();

    // Creates every table of the current version with its reference rows and
    // the current version in an empty database, in one transaction. Throws on failure
    // (nothing is left behind then).
    static void CreateCurrent(SqlConnection& db);
    // The same in the transaction the caller holds (a file's creation under its
    // write lock); a failure leaves the rollback to the caller.
    static void CreateTables(SqlConnection& db);

    // Creates the indexes on the columns the statistics join and filter on, where
    // they are missing and their table exists, and drops those of earlier
    // versions that one of them took over. The database version is not touched.
    // On a club server also the index that makes a nickname one player, whatever
    // its case, and the unique keys that let every sender store a game and a high
    // score once (the game id, the high score's id). A server that got a game
    // twice before it had them (two syncs at once) loses the second copy of the
    // game with its turns, double rates and high scores first, in one
    // transaction; then the key is made. Call it under the upgrade lock.
    static void EnsureIndexes(SqlConnection& db);
    // The names of those indexes.
    static std::vector<std::string> IndexNames();
};

} // namespace ochebox
