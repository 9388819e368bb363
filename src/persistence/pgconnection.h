#pragma once

#include "persistence/sqlconnection.h"

#include <memory>
#include <string>

namespace ochebox {

// A connection to a club server: PostgreSQL through libpqxx. The "?"
// placeholders of the shared statements become "$1", "$2", ... here; the values
// go to the server as parameters. A lost connection is made again at the next
// statement outside a transaction.
class PgConnection : public SqlConnection {
public:
    // Connects to the server at address (ServerAddress::Check must accept it).
    // Throws DatabaseUnreachable when the server cannot be reached, DatabaseError
    // when it refuses the connection or the address.
    explicit PgConnection(const std::string& address);
    ~PgConnection() override;

    SqlEngine Engine() const override { return SqlEngine::PostgreSQL; }
    void Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow) override;
    void Exec(const std::string& sql, const std::vector<Value>& values = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;
    bool TableExists(const std::string& name) override;

    // The statement with its "?" placeholders (outside quoted text) numbered "$n".
    static std::string NumberPlaceholders(const std::string& sql);

private:
    struct Session; // the libpqxx connection and the open transaction
    void Connect();
    template <typename Work>
    void WithWork(Work&& work);

    std::string m_address;
    std::unique_ptr<Session> m_session;
};

} // namespace ochebox
