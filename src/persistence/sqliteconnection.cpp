#include "persistence/sqliteconnection.h"

#include "persistence/databaseerror.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

namespace ochebox {

namespace {

class SqliteRow : public SqlRow {
public:
    explicit SqliteRow(SQLite::Statement& statement)
        : m_statement(statement)
    {
    }
    int columnCount() const override { return m_statement.getColumnCount(); }
    SqlValue getColumn(int index) const override
    {
        if (index < 0 || index >= columnCount())
            throw DatabaseError("a statement has no column " + std::to_string(index));
        const SQLite::Column column = m_statement.getColumn(index);
        if (column.isInteger())
            return SqlValue::Integer(column.getInt64());
        if (column.isFloat())
            return SqlValue::Float(column.getDouble());
        if (column.isNull())
            return SqlValue();
        return SqlValue::Text(column.getString());
    }

private:
    SQLite::Statement& m_statement;
};

void BindAll(SQLite::Statement& statement, const std::vector<SqlConnection::Value>& values)
{
    int index = 1;
    for (const auto& value : values)
        std::visit([&](const auto& v) { statement.bind(index++, v); }, value);
}

} // namespace

SqliteConnection::SqliteConnection(SQLite::Database& db)
    : m_db(db)
{
}

SqliteConnection::~SqliteConnection() = default;

void SqliteConnection::Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow)
{
    SQLite::Statement statement(m_db, sql);
    BindAll(statement, values);
    SqliteRow row(statement);
    while (statement.executeStep())
        onRow(row);
}

void SqliteConnection::Exec(const std::string& sql, const std::vector<Value>& values)
{
    if (values.empty()) {
        m_db.exec(sql);
        return;
    }
    SQLite::Statement statement(m_db, sql);
    BindAll(statement, values);
    statement.exec();
}

void SqliteConnection::Begin()
{
    if (m_transaction)
        throw DatabaseError("a transaction is already open");
    m_transaction = std::make_unique<SQLite::Transaction>(m_db);
}

void SqliteConnection::Commit()
{
    if (!m_transaction)
        throw DatabaseError("no transaction is open");
    // A failed commit is rolled back when the object goes.
    auto transaction = std::move(m_transaction);
    transaction->commit();
}

void SqliteConnection::Rollback() noexcept
{
    m_transaction.reset();
}

bool SqliteConnection::InTransaction() const
{
    return m_transaction != nullptr;
}

bool SqliteConnection::TableExists(const std::string& name)
{
    return m_db.tableExists(name);
}

} // namespace ochebox
