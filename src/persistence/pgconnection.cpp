/*
 * Sends statements to a PostgreSQL server through libpqxx and turns its text results into SqlValue
 * rows. Session holds the connection and, between Begin and Commit, an open transaction. WithWork
 * runs each statement in that transaction when there is one, and otherwise in a one-statement
 * nontransaction on a connection that Connect reopens if needed. A broken connection clears both,
 * so the next statement outside a transaction connects again, while the lost transaction is not
 * replayed. Parameters travel as text, and "?" marks are renumbered to "$n".
 */
#include "persistence/pgconnection.h"

#include "persistence/databaseerror.h"
#include "persistence/serveraddress.h"

#include <pqxx/pqxx>

#include <cstdio>

namespace ochebox {

namespace {

// Type numbers of the server's built-in types.
constexpr pqxx::oid kBool = 16;
constexpr pqxx::oid kInt8 = 20;
constexpr pqxx::oid kInt2 = 21;
constexpr pqxx::oid kInt4 = 23;
constexpr pqxx::oid kFloat4 = 700;
constexpr pqxx::oid kFloat8 = 701;
constexpr pqxx::oid kNumeric = 1700;

class PgRow : public SqlRow {
public:
    PgRow(const pqxx::result& result, const pqxx::row& row)
        : m_result(result)
        , m_row(row)
    {
    }
    int columnCount() const override { return static_cast<int>(m_result.columns()); }
    SqlValue getColumn(int index) const override
    {
        if (index < 0 || index >= columnCount())
            throw DatabaseError("a statement has no column " + std::to_string(index));
        const pqxx::field field = m_row[index];
        if (field.is_null())
            return SqlValue();
        const std::string text = field.c_str();
        // The server's type number chooses the conversion; any type not listed, such as text,
        // comes back as its text.
        switch (m_result.column_type(index)) {
        case kBool:
            // The server writes booleans as "t" or "f", so "t" gives 1 and anything else gives 0.
            return SqlValue::Integer(text == "t" ? 1 : 0);
        case kInt2:
        case kInt4:
        case kInt8:
            return SqlValue::Integer(std::stoll(text));
        // Example: "42" becomes Integer 42, while "42.50" becomes Float.
        case kNumeric:
            // A sum of whole numbers is a numeric without a fraction.
            if (text.find_first_of(".eE") == std::string::npos)
                return SqlValue::Integer(std::stoll(text));
            return SqlValue::Float(std::stod(text));
        case kFloat4:
        case kFloat8:
            return SqlValue::Float(std::stod(text));
        default:
            return SqlValue::Text(text);
        }
    }

private:
    // Both are held by reference, so a PgRow is valid only inside the onRow call that receives it.
    const pqxx::result& m_result;
    const pqxx::row& m_row;
};

std::vector<std::string> ParameterTexts(const std::vector<SqlConnection::Value>& values)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    // Every value is sent as text and the server converts it by its use in the statement; an int 7
    // goes as "7".
    for (const auto& value : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            texts.push_back(*text);
        } else if (const auto* number = std::get_if<int>(&value)) {
            texts.push_back(std::to_string(*number));
        } else {
            // Seventeen digits read back as the same double.
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
            texts.emplace_back(buffer);
        }
    }
    return texts;
}

// A connection that gives up after a few seconds when the host does not answer.
std::string WithConnectTimeout(const std::string& address)
{
    if (address.find("connect_timeout=") != std::string::npos)
        return address;
    return address + (address.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=5";
}

} // namespace

struct PgConnection::Session {
    std::unique_ptr<pqxx::connection> connection;
    std::unique_ptr<pqxx::work> work;
};

PgConnection::PgConnection(const std::string& address)
    : m_address(address)
    , m_session(std::make_unique<Session>())
{
    std::string reason;
    if (!ServerAddress::Check(address, reason))
        throw DatabaseError(reason);
    Connect();
}

PgConnection::~PgConnection()
{
    Rollback();
}

void PgConnection::Connect()
{
    auto& m_connection = m_session->connection;
    // A connection that was closed is dropped, so a new one is opened below.
    if (m_connection && !m_connection->is_open())
        m_connection.reset();
    if (!m_connection) {
        try {
            m_connection = std::make_unique<pqxx::connection>(WithConnectTimeout(m_address));
            // Messages of the server stay out of the program's output.
            m_connection->set_verbosity(pqxx::connection_base::terse);
            pqxx::nontransaction setup(*m_connection);
            // Keeps server notices below warning level from reaching the client.
            setup.exec("SET client_min_messages = warning");
        } catch (const pqxx::broken_connection& e) {
            m_connection.reset();
            throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                      + " cannot be reached: " + e.what());
        } catch (const std::exception& e) {
            m_connection.reset();
            throw DatabaseError("the club server " + ServerAddress::Describe(m_address)
                                + " refused the connection: " + e.what());
        }
    }
}

template <typename Work>
void PgConnection::WithWork(Work&& work)
{
    auto& m_work = m_session->work;
    auto& m_connection = m_session->connection;
    try {
        // Inside Begin and Commit the statement joins the open transaction with no reconnect;
        // outside, each statement commits on its own.
        if (m_work) {
            work(static_cast<pqxx::transaction_base&>(*m_work));
        } else {
            Connect();
            pqxx::nontransaction single(*m_connection);
            work(static_cast<pqxx::transaction_base&>(single));
        }
    } catch (const pqxx::broken_connection& e) {
        // The transaction cannot continue on a lost connection, so both are dropped and the next
        // statement outside a transaction connects afresh.
        m_work.reset();
        m_connection.reset();
        throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                  + " cannot be reached: " + e.what());
    } catch (const pqxx::in_doubt_error& e) {
        m_work.reset();
        m_connection.reset();
        throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                  + " went away while a change was committed: " + e.what());
    } catch (const DatabaseError&) {
        throw;
    } catch (const pqxx::failure& e) {
        throw DatabaseError(e.what());
    } catch (const pqxx::usage_error& e) {
        throw DatabaseError(e.what());
    }
}

std::string PgConnection::NumberPlaceholders(const std::string& sql)
{
    // Tracks whether the walk is inside single- or double-quoted text and numbers only "?" outside
    // it, from 1. Example: "WHERE b = ? AND c = '?' AND d = ?" becomes "WHERE b = $1 AND c = '?'
    // AND d = $2". A doubled quote closes and reopens the quote, so the walk stays inside the
    // text.
    std::string out;
    out.reserve(sql.size() + 16);
    int number = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += "$" + std::to_string(++number);
        } else {
            out += c;
        }
    }
    return out;
}

void PgConnection::Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow)
{
    WithWork([&](pqxx::transaction_base& work) {
        const std::vector<std::string> texts = ParameterTexts(values);
        // Without values the text goes to exec unchanged, so no "?" in it is renumbered.
        const pqxx::result result = values.empty()
            ? work.exec(sql)
            : work.exec_params(NumberPlaceholders(sql), pqxx::prepare::make_dynamic_params(texts));
        for (const auto& row : result) {
            PgRow wrapped(result, row);
            onRow(wrapped);
        }
    });
}

void PgConnection::Exec(const std::string& sql, const std::vector<Value>& values)
{
    WithWork([&](pqxx::transaction_base& work) {
        if (values.empty()) {
            work.exec(sql);
            return;
        }
        const std::vector<std::string> texts = ParameterTexts(values);
        work.exec_params(NumberPlaceholders(sql), pqxx::prepare::make_dynamic_params(texts));
    });
}

void PgConnection::Begin()
{
    auto& m_work = m_session->work;
    auto& m_connection = m_session->connection;
    if (m_work)
        throw DatabaseError("a transaction is already open");
    try {
        Connect();
        m_work = std::make_unique<pqxx::work>(*m_connection);
    } catch (const pqxx::broken_connection& e) {
        m_connection.reset();
        throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                  + " cannot be reached: " + e.what());
    } catch (const DatabaseError&) {
        throw;
    } catch (const std::exception& e) {
        throw DatabaseError(e.what());
    }
}

void PgConnection::Commit()
{
    auto& m_work = m_session->work;
    auto& m_connection = m_session->connection;
    if (!m_work)
        throw DatabaseError("no transaction is open");
    // Moved out before committing, so InTransaction is false afterwards whether the commit
    // succeeds or throws.
    auto work = std::move(m_work);
    try {
        work->commit();
    } catch (const pqxx::broken_connection& e) {
        m_connection.reset();
        throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                  + " cannot be reached: " + e.what());
    } catch (const pqxx::in_doubt_error& e) {
        m_connection.reset();
        throw DatabaseUnreachable("the club server " + ServerAddress::Describe(m_address)
                                  + " went away while a change was committed: " + e.what());
    } catch (const std::exception& e) {
        throw DatabaseError(e.what());
    }
}

void PgConnection::Rollback() noexcept
{
    try {
        // Destroying an uncommitted pqxx::work aborts it. Errors are swallowed because this is
        // noexcept and runs from the destructor.
        m_session->work.reset();
    } catch (...) {
    }
}

bool PgConnection::InTransaction() const
{
    return m_session->work != nullptr;
}

bool PgConnection::TableExists(const std::string& name)
{
    // to_regclass gives NULL for a name that names no relation instead of raising an error.
    return ScalarInt("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END", {name}) == 1;
}

} // namespace ochebox
