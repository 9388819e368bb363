/*
 * Holds one tagged value with lenient conversions, a row helper, a first-column shortcut built on
 * Run, and a scoped transaction that begins on construction and rolls back on destruction unless
 * committed.
 */
#include "persistence/sqlconnection.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace ochebox {

SqlValue SqlValue::Integer(long long value)
{
    SqlValue v;
    v.m_type = Type::Integer;
    v.m_integer = value;
    return v;
}

SqlValue SqlValue::Float(double value)
{
    SqlValue v;
    v.m_type = Type::Float;
    v.m_float = value;
    return v;
}

SqlValue SqlValue::Text(std::string value)
{
    SqlValue v;
    v.m_type = Type::Text;
    v.m_text = std::move(value);
    return v;
}

bool SqlRow::getText(int index, std::string& out) const
{
    const SqlValue value = getColumn(index);
    if (value.isNull())
        return false;
    out = value.getString();
    return true;
}

int SqlValue::getInt() const
{
    return static_cast<int>(getInt64());
}

long long SqlValue::getInt64() const
{
    switch (m_type) {
    case Type::Integer:
        return m_integer;
    case Type::Float:
        // A float is truncated toward zero, so 2.9 gives 2; text is read by strtoll, so "12abc"
        // gives 12 and "abc" gives 0.
        return static_cast<long long>(m_float);
    case Type::Text:
        return std::strtoll(m_text.c_str(), nullptr, 10);
    case Type::Null:
        break;
    }
    return 0;
}

double SqlValue::getDouble() const
{
    switch (m_type) {
    case Type::Integer:
        return static_cast<double>(m_integer);
    case Type::Float:
        return m_float;
    case Type::Text:
        return std::strtod(m_text.c_str(), nullptr);
    case Type::Null:
        break;
    }
    return 0.0;
}

std::string SqlValue::getString() const
{
    switch (m_type) {
    case Type::Integer:
        return std::to_string(m_integer);
    case Type::Float: {
        // As SQLite writes a real as text: fifteen significant digits.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", m_float);
        std::string text = buffer;
        // A whole number gets ".0" appended, so 3.0 reads "3.0" rather than "3"; exponent forms,
        // nan and inf contain e or n and stay as printed.
        if (text.find_first_of(".eEn") == std::string::npos)
            text += ".0";
        return text;
    }
    case Type::Text:
        return m_text;
    case Type::Null:
        break;
    }
    return "";
}

long long SqlConnection::ScalarInt(const std::string& sql, const std::vector<Value>& values)
{
    long long result = 0;
    bool first = true;
    Run(sql, values, [&](const SqlRow& row) {
        // Only the first row counts, and a null there leaves 0; later rows are still read but
        // ignored.
        if (first && !row.getColumn(0).isNull())
            result = row.getColumn(0).getInt64();
        first = false;
    });
    return result;
}

SqlTransaction::SqlTransaction(SqlConnection& connection)
    : m_connection(connection)
{
    m_connection.Begin();
}

SqlTransaction::~SqlTransaction()
{
    if (m_open)
        m_connection.Rollback();
}

void SqlTransaction::commit()
{
    // Cleared before Commit, so the destructor does not roll back even when Commit throws.
    m_open = false;
    m_connection.Commit();
}

} // namespace ochebox
