#pragma once

#include "persistence/sqlconnection.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// A statement built piece by piece, where every value goes in as a bound
// parameter: Text appends statement text, Bind appends a "?" and its value.
// The text is plain SQL that both storages understand.
class Query {
public:
    using Value = SqlConnection::Value;

    Query& Text(std::string_view text);
    Query& Bind(Value value);

    const std::string& Sql() const { return m_sql; }

    // Runs the statement and calls onRow for each result row. Throws
    // DatabaseError (or SQLite::Exception) when the engine refuses it.
    void Run(SqlConnection& db, const std::function<void(const SqlRow&)>& onRow) const;
    // Runs a statement that changes rows.
    void Exec(SqlConnection& db) const;
    // The first column of the first row as a whole number; 0 for no row or null.
    int ScalarInt(SqlConnection& db) const;

private:
    std::string m_sql;
    std::vector<Value> m_values;
};

} // namespace ochebox
