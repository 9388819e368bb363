#pragma once

#include "persistence/sqlconnection.h"

namespace SQLite {
class Database;
class Transaction;
} // namespace SQLite

namespace ochebox {

// The local file's connection: SQLite through SQLiteCpp. Engine errors pass as
// SQLite::Exception (a std::runtime_error).
class SqliteConnection : public SqlConnection {
public:
    // db must outlive this object.
    explicit SqliteConnection(SQLite::Database& db);
    ~SqliteConnection() override;

    SqlEngine Engine() const override { return SqlEngine::SQLite; }
    void Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow) override;
    void Exec(const std::string& sql, const std::vector<Value>& values = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;
    bool TableExists(const std::string& name) override;

private:
    SQLite::Database& m_db;
    std::unique_ptr<SQLite::Transaction> m_transaction;
};

} // namespace ochebox
