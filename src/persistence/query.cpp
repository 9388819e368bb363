#include "persistence/query.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace ochebox {

Query& Query::Text(std::string_view text)
{
    m_sql += text;
    return *this;
}

Query& Query::Bind(Value value)
{
    m_sql += '?';
    m_values.push_back(std::move(value));
    return *this;
}

void Query::BindAll(SQLite::Statement& statement) const
{
    int index = 1;
    for (const auto& value : m_values)
        std::visit([&](const auto& v) { statement.bind(index++, v); }, value);
}

void Query::Run(SQLite::Database& db, const std::function<void(SQLite::Statement&)>& onRow) const
{
    SQLite::Statement statement(db, m_sql);
    BindAll(statement);
    while (statement.executeStep())
        onRow(statement);
}

void Query::Exec(SQLite::Database& db) const
{
    SQLite::Statement statement(db, m_sql);
    BindAll(statement);
    statement.exec();
}

int Query::ScalarInt(SQLite::Database& db) const
{
    int result = 0;
    bool first = true;
    Run(db, [&](SQLite::Statement& row) {
        if (first && !row.getColumn(0).isNull())
            result = row.getColumn(0).getInt();
        first = false;
    });
    return result;
}

} // namespace ochebox
