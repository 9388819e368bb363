#pragma once

#include "persistence/sqlconnection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace SQLite {
class Database;
class Statement;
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
    // Statements are kept prepared by their text (the statistics run the same
    // few hundred statements for every player), up to kCachedStatements of
    // them, the one used longest ago dropped first. A statement still running
    // (the same text run again from inside its row handler) gets a fresh one.
    struct Cached {
        std::unique_ptr<SQLite::Statement> statement;
        std::uint64_t lastUse = 0;
        bool busy = false;
    };
    static constexpr std::size_t kCachedStatements = 128;
    class Lease;

    SQLite::Database& m_db;
    std::unique_ptr<SQLite::Transaction> m_transaction;
    std::unordered_map<std::string, Cached> m_statements;
    std::uint64_t m_uses = 0;
};

} // namespace ochebox
