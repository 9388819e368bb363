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
    bool getText(int index, std::string& out) const override
    {
        // Text straight from the engine's buffer; numbers and null as getColumn gives them.
        if (index < 0 || index >= columnCount())
            return SqlRow::getText(index, out);
        const SQLite::Column column = m_statement.getColumn(index);
        if (column.getType() != SQLITE_TEXT)
            return SqlRow::getText(index, out);
        const char* text = column.getText();
        out.assign(text, static_cast<std::size_t>(column.getBytes()));
        return true;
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

// A prepared statement for one run: from the cache when it holds the text and
// the statement is free, else freshly prepared (and kept when there is room).
// It is reset when the run ends, however it ends, so no cached statement holds
// a read open between runs.
class SqliteConnection::Lease {
public:
    Lease(SqliteConnection& connection, const std::string& sql)
    {
        auto& cache = connection.m_statements;
        auto found = cache.find(sql);
        if (found == cache.end()) {
            auto statement = std::make_unique<SQLite::Statement>(connection.m_db, sql);
            if (cache.size() >= kCachedStatements)
                DropOldest(cache);
            if (cache.size() < kCachedStatements) // else every kept one is running
                found = cache.emplace(sql, Cached{ std::move(statement) }).first;
            else
                m_own = std::move(statement);
        } else if (found->second.busy) {
            m_own = std::make_unique<SQLite::Statement>(connection.m_db, sql);
        }
        if (m_own) {
            m_statement = m_own.get();
            return;
        }
        m_entry = &found->second;
        m_entry->busy = true;
        m_entry->lastUse = ++connection.m_uses;
        m_statement = m_entry->statement.get();
    }
    ~Lease()
    {
        if (m_entry) {
            m_statement->tryReset();
            m_entry->busy = false;
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SQLite::Statement& operator*() const { return *m_statement; }

private:
    static void DropOldest(std::unordered_map<std::string, Cached>& cache)
    {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (!it->second.busy && (oldest == cache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest != cache.end())
            cache.erase(oldest);
    }

    std::unique_ptr<SQLite::Statement> m_own;
    Cached* m_entry = nullptr;
    SQLite::Statement* m_statement = nullptr;
};

SqliteConnection::SqliteConnection(SQLite::Database& db)
    : m_db(db)
{
}

SqliteConnection::~SqliteConnection() = default;

void SqliteConnection::Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow)
{
    const Lease lease(*this, sql);
    SQLite::Statement& statement = *lease;
    BindAll(statement, values);
    SqliteRow row(statement);
    while (statement.executeStep())
        onRow(row);
}

void SqliteConnection::Exec(const std::string& sql, const std::vector<Value>& values)
{
    if (values.empty()) {
        // A script is where tables change: a kept statement would go on with the
        // columns it was prepared for (SQLite prepares it again, but its column
        // count stays), so the free ones go.
        for (auto it = m_statements.begin(); it != m_statements.end();)
            it = it->second.busy ? std::next(it) : m_statements.erase(it);
        m_db.exec(sql);
        return;
    }
    const Lease lease(*this, sql);
    BindAll(*lease, values);
    (*lease).exec();
}

void SqliteConnection::Begin()
{
    if (m_transaction)
        throw DatabaseError("a transaction is already open");
    // A deferred transaction that has read and then wants to write while another
    // program holds the write lock fails at once, without the busy wait.
    m_transaction = std::make_unique<SQLite::Transaction>(m_db, SQLite::TransactionBehavior::IMMEDIATE);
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
