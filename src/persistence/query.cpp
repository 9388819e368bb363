/*
 * Builds text and values in step, one "?" and one value per Bind in the same order, and hands both
 * to the connection.
 */
#include "persistence/query.h"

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

void Query::Run(SqlConnection& db, const std::function<void(const SqlRow&)>& onRow) const
{
    db.Run(m_sql, m_values, onRow);
}

void Query::Exec(SqlConnection& db) const
{
    db.Exec(m_sql, m_values);
}

int Query::ScalarInt(SqlConnection& db) const
{
    return static_cast<int>(db.ScalarInt(m_sql, m_values));
}

} // namespace ochebox
