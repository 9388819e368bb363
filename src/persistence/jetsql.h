#pragma once

#include "persistence/sqlconnection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

namespace ochebox {

// The translation of the schema statements of the Jet dialect, in which the
// database's tables and upgrade steps are written, to SQLite:
// - the column words "string", "integer", "double" become TEXT (compared without
//   regard to case, as Jet compares text), INTEGER and REAL;
// - "CREATE TABLE name" without a column list, followed by "ALTER TABLE name ADD
//   COLUMN column word" statements for that table, becomes one CREATE TABLE with
//   those columns (SQLite has no table without columns);
// - the Jet aggregates First and Last are registered as SQLite functions.
// On a club server (PostgreSQL) the words become text, integer and double
// precision, names are folded to lower case (as the server folds the unquoted
// names of the statements), and every table gets a last column "rowid", an
// identity that numbers the rows in the order they were inserted, as SQLite's
// own rowid does.
// Statements are trusted program text, never user input.
class JetSql {
public:
    // db must outlive this object.
    explicit JetSql(SQLite::Database& db);
    explicit JetSql(SqlConnection& db);
    ~JetSql();

    // Carries out one statement, or holds it while a column-less CREATE TABLE
    // collects its columns. Throws DatabaseError for an unknown column word or a
    // malformed schema statement, SQLite::Exception when the engine refuses it.
    void Execute(const std::string& statement);

    // Creates the table whose CREATE TABLE is still collecting columns (nothing
    // when none is). Call after the last statement of a step. Throws DatabaseError
    // for a table that never got a column.
    void Flush();

    // The SQLite column type of a Jet column word (case-insensitive); throws
    // DatabaseError for any other word.
    static std::string SqliteType(const std::string& jetWord);
    // The server's column type of a Jet column word; throws DatabaseError for any
    // other word.
    static std::string ServerType(const std::string& jetWord);

    // Registers First(x) (the value of the first row of the group) and Last(x)
    // (the value of the last row) as aggregate functions on the connection.
    static void RegisterAggregates(SQLite::Database& db);

private:
    std::string Type(const std::string& jetWord) const;
    std::string Name(const std::string& identifier) const;

    std::unique_ptr<SqlConnection> m_owned;
    SqlConnection& m_db;
    std::string m_pendingTable;
    std::vector<std::pair<std::string, std::string>> m_pendingColumns; // name, engine type
    bool m_pending = false;
};

} // namespace ochebox
