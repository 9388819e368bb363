#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace ochebox {

// A statement built piece by piece, where every value goes in as a bound
// parameter: Text appends statement text, Bind appends a "?" and its value.
class Query {
public:
    using Value = std::variant<std::string, double, int>;

    Query& Text(std::string_view text);
    Query& Bind(Value value);

    const std::string& Sql() const { return m_sql; }

    // Runs the statement and calls onRow for each result row. Throws
    // SQLite::Exception when the engine refuses it.
    void Run(SQLite::Database& db, const std::function<void(SQLite::Statement&)>& onRow) const;
    // Runs a statement that changes rows.
    void Exec(SQLite::Database& db) const;
    // The first column of the first row as a whole number; 0 for no row or null.
    int ScalarInt(SQLite::Database& db) const;

private:
    void BindAll(SQLite::Statement& statement) const;

    std::string m_sql;
    std::vector<Value> m_values;
};

} // namespace ochebox
