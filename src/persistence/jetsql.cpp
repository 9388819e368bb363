/*
 * Rewrites Jet-style schema statements for the engine the connection reports, and supplies the
 * SQLite aggregates First and Last. Execute splits each statement on whitespace and recognises two
 * shapes by their word count. A column-less CREATE TABLE is held in the pending fields, and later
 * ADD COLUMN statements for that table are added there instead of being run. Another statement, a
 * new CREATE TABLE or Flush first turns the held table into one CREATE TABLE, so Flush must follow
 * the last statement.
 */
#include "persistence/jetsql.h"

#include "persistence/databaseerror.h"
#include "persistence/sqliteconnection.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace ochebox {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> Words(const std::string& statement)
{
    std::vector<std::string> words;
    std::istringstream stream(statement);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool IsWord(const std::vector<std::string>& words, size_t index, const char* word)
{
    return index < words.size() && Lower(words[index]) == word;
}

// Doubles any quote inside the name, so a"b becomes "a""b" and reads back as one identifier.
std::string Quoted(const std::string& identifier)
{
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The aggregate state lives in SQLite's zeroed aggregate context.
struct PickState {
    // Copy of the chosen argument, owned here; null until a row is seen, because the context
    // starts zeroed.
    sqlite3_value* value;
    bool seen;
};

void FirstStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* state = static_cast<PickState*>(sqlite3_aggregate_context(context, sizeof(PickState)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!state->seen) {
        state->value = sqlite3_value_dup(argv[0]);
        state->seen = true;
    }
}

void LastStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* state = static_cast<PickState*>(sqlite3_aggregate_context(context, sizeof(PickState)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // Each row replaces the stored copy and releases the previous one, so the final call sees the
    // group's last row.
    sqlite3_value_free(state->value);
    state->value = sqlite3_value_dup(argv[0]);
    state->seen = true;
}

void PickFinal(sqlite3_context* context)
{
    // Size 0 fetches the context without creating it, so a group that ran no step yields null here
    // and the result is SQL NULL.
    auto* state = static_cast<PickState*>(sqlite3_aggregate_context(context, 0));
    if (state && state->value) {
        sqlite3_result_value(context, state->value);
        sqlite3_value_free(state->value);
        state->value = nullptr;
    } else {
        sqlite3_result_null(context);
    }
}

} // namespace

// m_owned is declared before m_db, so the wrapper exists before m_db binds to it.
JetSql::JetSql(SQLite::Database& db)
    : m_owned(std::make_unique<SqliteConnection>(db))
    , m_db(*m_owned)
{
}

JetSql::JetSql(SqlConnection& db)
    : m_db(db)
{
}

JetSql::~JetSql() = default;

std::string JetSql::ServerType(const std::string& jetWord)
{
    const std::string word = Lower(jetWord);
    if (word == "string")
        return "text";
    if (word == "integer")
        return "integer";
    if (word == "double")
        return "double precision";
    throw DatabaseError("unknown column type \"" + jetWord + "\"");
}

std::string JetSql::Type(const std::string& jetWord) const
{
    return m_db.Engine() == SqlEngine::SQLite ? SqliteType(jetWord) : ServerType(jetWord);
}

std::string JetSql::Name(const std::string& identifier) const
{
    return Quoted(m_db.Engine() == SqlEngine::SQLite ? identifier : Lower(identifier));
}

std::string JetSql::SqliteType(const std::string& jetWord)
{
    const std::string word = Lower(jetWord);
    if (word == "string")
        return "TEXT COLLATE NOCASE";
    if (word == "integer")
        return "INTEGER";
    if (word == "double")
        return "REAL";
    throw DatabaseError("unknown column type \"" + jetWord + "\"");
}

void JetSql::Execute(const std::string& statement)
{
    const auto words = Words(statement);
    if (words.size() == 3 && IsWord(words, 0, "create") && IsWord(words, 1, "table")) {
        Flush();
        m_pending = true;
        m_pendingTable = words[2];
        m_pendingColumns.clear();
        return;
    }
    if (words.size() == 7 && IsWord(words, 0, "alter") && IsWord(words, 1, "table") && IsWord(words, 3, "add")
        && IsWord(words, 4, "column")) {
        // The column word is translated before the pending check, so an unknown word throws even
        // while columns are being collected.
        const std::string type = Type(words[6]);
        // Table names match without regard to case: after "CREATE TABLE Player", "ALTER TABLE
        // player ADD COLUMN Name string" only stores ("Name", "TEXT COLLATE NOCASE") on SQLite.
        if (m_pending && Lower(words[2]) == Lower(m_pendingTable)) {
            m_pendingColumns.emplace_back(words[5], type);
            return;
        }
        Flush();
        m_db.Exec("ALTER TABLE " + Name(words[2]) + " ADD COLUMN " + Name(words[5]) + " " + type);
        return;
    }
    if (words.size() >= 3 && IsWord(words, 0, "create") && IsWord(words, 1, "table"))
        throw DatabaseError("a table is created without columns and given them by ADD COLUMN: " + statement);
    Flush();
    m_db.Exec(statement);
}

void JetSql::Flush()
{
    if (!m_pending)
        return;
    // Cleared before the check, so a table without columns does not stay pending after the throw.
    m_pending = false;
    if (m_pendingColumns.empty())
        throw DatabaseError("table \"" + m_pendingTable + "\" was created without any column");
    std::string sql = "CREATE TABLE " + Name(m_pendingTable) + " (";
    for (size_t i = 0; i < m_pendingColumns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += Name(m_pendingColumns[i].first) + " " + m_pendingColumns[i].second;
    }
    // Example on PostgreSQL: Player with Name string and Age integer becomes CREATE TABLE "player"
    // ("name" text, "age" integer, rowid bigint GENERATED ALWAYS AS IDENTITY).
    if (m_db.Engine() == SqlEngine::PostgreSQL)
        sql += ", rowid bigint GENERATED ALWAYS AS IDENTITY";
    sql += ")";
    m_pendingColumns.clear();
    m_db.Exec(sql);
}

void JetSql::RegisterAggregates(SQLite::Database& db)
{
    // Only step and final callbacks are given, with no scalar callback, so each name is registered
    // as an aggregate of one argument.
    db.createFunction("First", 1, false, nullptr, nullptr, &FirstStep, &PickFinal);
    db.createFunction("Last", 1, false, nullptr, nullptr, &LastStep, &PickFinal);
}

} // namespace ochebox
