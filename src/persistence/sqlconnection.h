#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ochebox {

// The storage engine behind a connection. Where a statement cannot be written
// once for both (the column types of a new table, triggers, planner hints, the
// lock of an upgrade), the code asks the engine; every other statement is plain
// SQL that both understand.
enum class SqlEngine { SQLite, PostgreSQL };

// One column of a result row, read by type. A number read as text gives its
// decimal form, a text read as a number its leading number (0 when none).
class SqlValue {
public:
    enum class Type { Null, Integer, Float, Text };

    SqlValue() = default;
    static SqlValue Integer(long long value);
    static SqlValue Float(double value);
    static SqlValue Text(std::string value);

    bool isNull() const { return m_type == Type::Null; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isFloat() const { return m_type == Type::Float; }
    int getInt() const;
    long long getInt64() const;
    double getDouble() const;
    std::string getString() const;

private:
    Type m_type = Type::Null;
    long long m_integer = 0;
    double m_float = 0.0;
    std::string m_text;
};

// A row of a result while it is handed to the caller.
class SqlRow {
public:
    virtual ~SqlRow() = default;
    virtual int columnCount() const = 0;
    // Column index (from 0); throws DatabaseError for an index out of range.
    virtual SqlValue getColumn(int index) const = 0;
    // The column as getColumn(index).getString() gives it, into out (whose
    // storage is reused, for loops over many rows); false, and out left as it
    // was, for null.
    virtual bool getText(int index, std::string& out) const;
};

// A connection to the storage: statements with "?" placeholders whose values are
// always bound, never spliced into the text; one transaction at a time.
// Every operation throws DatabaseError when the engine refuses a statement, and
// DatabaseUnreachable when the server cannot be reached.
class SqlConnection {
public:
    using Value = std::variant<std::string, double, int>;
    using RowHandler = std::function<void(const SqlRow&)>;

    virtual ~SqlConnection() = default;

    virtual SqlEngine Engine() const = 0;
    // Runs a statement and calls onRow for each row of its result.
    virtual void Run(const std::string& sql, const std::vector<Value>& values, const RowHandler& onRow) = 0;
    // Runs a statement (or, without values, a script of statements separated by
    // ";") that returns no rows.
    virtual void Exec(const std::string& sql, const std::vector<Value>& values = {}) = 0;
    // Starts, ends and drops the one open transaction; Begin throws when one is open.
    // A transaction is for writing: on the file, Begin takes the write lock at
    // once (waiting for another program's transaction to end, up to the busy
    // timeout), so two programs never both read and then fail to write.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    virtual bool InTransaction() const = 0;
    // Whether a table of that name exists (in the current schema).
    virtual bool TableExists(const std::string& name) = 0;

    // The first column of the first row as a whole number; 0 for no row or null.
    long long ScalarInt(const std::string& sql, const std::vector<Value>& values = {});
};

// A transaction for the length of a scope: dropped unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit();

private:
    SqlConnection& m_connection;
    bool m_open = true;
};

} // namespace ochebox
