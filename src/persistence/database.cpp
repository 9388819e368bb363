#include "persistence/database.h"

#include "persistence/databaseerror.h"
#include "persistence/databaseschema.h"
#include "persistence/einfuegen.h"
#include "persistence/jetsql.h"
#include "persistence/pgconnection.h"
#include "persistence/serveraddress.h"
#include "persistence/sqliteconnection.h"
#include "persistence/statssummary.h"
#include "support/daynumber.h"
#include "support/guid.h"
#include "support/regularfile.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace ochebox {

namespace {

// About a millisecond in day numbers: the step between two stamps of one second.
constexpr double kTimestampStep = 1.0 / 86400000.0;
constexpr int kBusyTimeoutMs = 5000;
// The key of the server's advisory lock held while the tables are created or
// upgraded ("OCHE").
constexpr int kServerSchemaLock = 0x4F434845;

// The version as stored, when it is one this program knows how to handle (1 to
// the current one); otherwise the file is refused before anything is written.
int KnownVersion(SQLite::Database& db, const std::string& path)
{
    if (!db.tableExists("version"))
        throw DatabaseError("\"" + path
            + "\" has no version table; it is no database of this program and is left "
              "unchanged");
    SQLite::Statement query(db, "SELECT databaseversion, typeof(databaseversion) FROM version LIMIT 1");
    if (!query.executeStep())
        throw DatabaseError("\"" + path + "\" holds no version; it is left unchanged");
    const std::string type = query.getColumn(1).getString();
    const std::string text = query.getColumn(0).getString();
    if (type != "integer")
        throw DatabaseError("\"" + path + "\" has the version \"" + text
            + "\", which is no version this program knows; it is left unchanged");
    const long long version = query.getColumn(0).getInt64();
    if (version > DatabaseSchema::CurrentVersion)
        throw DatabaseError("\"" + path + "\" has version " + text + ", made by a newer program (this one knows up to "
            + std::to_string(DatabaseSchema::CurrentVersion) + "); it is left unchanged");
    if (version < 1)
        throw DatabaseError(
            "\"" + path + "\" has version " + text + ", which is no version this program knows; it is left unchanged");
    return static_cast<int>(version);
}

// The whole file copied page by page through SQLite, so the copy is consistent
// even while another program reads it.
void CopyDatabase(SQLite::Database& source, const std::string& target)
{
    SQLite::Database copy(target, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup backup(copy, "main", source, "main");
    backup.executeStep(-1);
}

// A values table that lost rows (a damaged file, a DELETE by hand) makes the
// statistics count no points for the darts of those codes. The rows are the
// program's own constants, so they go back; the digest is dropped first and
// built again once by StatsSummary::Ensure, instead of its triggers recounting
// every game for each row.
void RestoreValueRows(SqlConnection& sql)
{
    if (DatabaseSchema::MissingValueRows(sql).empty())
        return;
    StatsSummary::Drop(sql);
    SqlTransaction transaction(sql);
    DatabaseSchema::RestoreValueRows(sql);
    transaction.commit();
}

// What a file opened only for reading cannot have put back.
void RefuseMissingValueRows(SqlConnection& sql, const std::string& path)
{
    const auto missing = DatabaseSchema::MissingValueRows(sql);
    if (missing.empty())
        return;
    const auto& [table, count] = missing.front();
    throw DatabaseError("\"" + path + "\": the table " + table + " lacks " + std::to_string(count) + " of its "
        + std::to_string(DatabaseSchema::ValueRows().size())
        + " field values (\"T20\" = 60 and the others), so the statistics would count no points "
          "for those darts; the file is left unchanged, and opening it for writing (recording a "
          "game) puts them back");
}

// The tables on a server are this program's only with the identity column
// rowid, which the upgrade steps and the order of turns rely on; tables made
// otherwise (by hand, by another tool) are named and left alone.
void RefuseTablesWithoutRowid(SqlConnection& sql, const std::string& where)
{
    for (const auto& table : DatabaseSchema::TableNames()) {
        if (!sql.TableExists(table))
            continue;
        const int columns = sql.ScalarInt("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                          "current_schema() AND table_name = ? AND column_name = 'rowid'",
            { table });
        if (columns == 0)
            throw DatabaseError(where + " has the table " + table
                + " without the column rowid that this program's tables have; the tables were "
                  "not made by this program and are left unchanged");
    }
}

} // namespace

Database::Database(std::unique_ptr<SQLite::Database> connection, std::string path)
    : m_connection(std::move(connection))
    , m_sql(std::make_unique<SqliteConnection>(*m_connection))
    , m_path(std::move(path))
    , m_clock(&NowDayNumber)
{
}

Database::Database(std::unique_ptr<SqlConnection> server, std::string address)
    : m_sql(std::move(server))
    , m_path(std::move(address))
    , m_clock(&NowDayNumber)
{
}

SQLite::Database& Database::Connection()
{
    if (!m_connection)
        throw DatabaseError("the club server " + ServerAddress::Describe(m_path) + " is no local database file");
    return *m_connection;
}

std::string Database::Location() const
{
    return IsServer() ? ServerAddress::Describe(m_path) : m_path;
}

Database::~Database() = default;

std::unique_ptr<Database> Database::OpenFile(const std::string& path, bool create)
{
    std::string why;
    switch (RegularFile::Check(path, why)) {
    case RegularFile::Kind::Missing:
        if (!create)
            throw DatabaseError("the database \"" + path + "\" does not exist");
        CreateFileOnce(path);
        break;
    case RegularFile::Kind::Regular:
        break;
    case RegularFile::Kind::BrokenLink:
    case RegularFile::Kind::NotAFile:
        throw DatabaseError("cannot open the database: " + why);
    }
    std::unique_ptr<SQLite::Database> connection;
    try {
        // Never created here: a file that went in the meantime is an error, not
        // a new empty database somewhere a link points.
        connection = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
    } catch (const std::exception& e) {
        throw DatabaseError("cannot open the database \"" + path + "\": " + e.what());
    }
    // Other programs may read and write the file at the same time.
    connection->setBusyTimeout(kBusyTimeoutMs);
    // Years of play make a file of some hundred megabytes; a page cache of 64 MB
    // keeps the statistics of a refresh from reading the same pages again.
    connection->exec("PRAGMA cache_size = -65536");
    JetSql::RegisterAggregates(*connection);
    std::unique_ptr<Database> db(new Database(std::move(connection), path));
    // An empty file (made by hand, or on a file system without links) gets the
    // tables of the current version. Another program may be doing the same: the
    // write lock is taken before looking, so only the first one creates them and
    // the other finds them made. A failure leaves the file as it was, and it is
    // never removed: another program may have it open.
    SQLite::Database& file = db->Connection();
    if (file.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0) {
        file.exec("BEGIN IMMEDIATE");
        try {
            if (file.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0)
                DatabaseSchema::CreateTables(db->Sql());
            file.exec("COMMIT");
        } catch (...) {
            try {
                file.exec("ROLLBACK");
            } catch (...) {
            }
            throw;
        }
    }
    db->m_hasSummary = StatsSummary::Exists(db->Sql());
    return db;
}

void Database::CreateFileOnce(const std::string& path)
{
#ifndef _WIN32
    // The tables are made in a sibling of a name no other program uses, then the
    // whole file gets its name with link(), which never replaces a file: of two
    // programs creating the database at once, one links and the other finds the
    // file made and removes only its own sibling. The name never shows a half
    // made file, and a creation that fails leaves nothing.
    const std::string temp = path + "." + NewGuid().substr(1, 8) + ".new";
    try {
        SQLite::Database made(temp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SqliteConnection sql(made);
        DatabaseSchema::CreateCurrent(sql);
        // Whole, so that the programs opening it next have nothing to add.
        DatabaseSchema::EnsureIndexes(sql);
        StatsSummary::Ensure(sql);
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        std::filesystem::remove(temp + "-journal", ec);
        throw DatabaseError("cannot create the database \"" + path + "\": " + e.what());
    }
    int linked = ::link(temp.c_str(), path.c_str());
    int error = linked == 0 ? 0 : errno;
    if (linked != 0 && error != EEXIST) {
        // File systems without hard links may still rename without replacing.
        linked = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        error = linked == 0 ? 0 : errno;
    }
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (linked == 0 || error == EEXIST)
        return;
    // Neither: an empty file claimed under the name (O_EXCL, which a link
    // pointing nowhere refuses too); the tables then go in under the file's
    // write lock.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw DatabaseError("cannot create the database \"" + path + "\": " + std::strerror(errno));
#else
    // The file is made empty; the tables go in under its write lock.
    SQLite::Database made(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
#endif
}

std::string Database::BackupFileName(int version)
{
    return std::string(FileName) + ".bak-v" + std::to_string(version);
}

std::unique_ptr<Database> Database::Open(const std::string& dataFolder)
{
    const std::string path = (std::filesystem::path(dataFolder) / FileName).string();
    try {
        return OpenAndUpgrade(dataFolder, path);
    } catch (const DatabaseError&) {
        throw;
    } catch (const std::exception& e) {
        // The engine's own words alone ("disk I/O error") do not say which file.
        throw DatabaseError("cannot use the database \"" + path + "\": " + e.what());
    }
}

std::unique_ptr<Database> Database::OpenAndUpgrade(const std::string& dataFolder, const std::string& path)
{
    auto db = OpenFile(path, true);
    const int version = KnownVersion(db->Connection(), path);
    if (version < DatabaseSchema::CurrentVersion) {
        const auto backup = std::filesystem::path(dataFolder) / BackupFileName(version);
        std::error_code ec;
        // A copy made by an earlier start of this upgrade is the one to keep.
        if (!std::filesystem::is_regular_file(backup, ec)) {
            try {
                CopyDatabase(db->Connection(), backup.string());
            } catch (const std::exception& e) {
                if (std::filesystem::is_regular_file(backup, ec))
                    std::filesystem::remove(backup, ec);
                throw DatabaseError("\"" + path + "\" needs an upgrade from version " + std::to_string(version)
                    + ", but no copy could be made first (" + e.what() + "); it is left unchanged");
            }
        }
    }
    Einfuegen::UpgradeDB(*db);
    RestoreValueRows(db->Sql());
    DatabaseSchema::EnsureIndexes(db->Sql());
    StatsSummary::Ensure(db->Sql());
    db->m_hasSummary = true;
    return db;
}

std::unique_ptr<Database> Database::OpenReadOnly(const std::string& dataFolder)
{
    const std::string path = (std::filesystem::path(dataFolder) / FileName).string();
    std::string why;
    switch (RegularFile::Check(path, why)) {
    case RegularFile::Kind::Missing:
        throw DatabaseError("there is no database \"" + path + "\"");
    case RegularFile::Kind::Regular:
        break;
    case RegularFile::Kind::BrokenLink:
    case RegularFile::Kind::NotAFile:
        throw DatabaseError("cannot open the database: " + why);
    }
    std::unique_ptr<SQLite::Database> connection;
    try {
        connection = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY);
    } catch (const std::exception& e) {
        throw DatabaseError("cannot open the database \"" + path + "\": " + e.what());
    }
    connection->setBusyTimeout(kBusyTimeoutMs);
    const int version = KnownVersion(*connection, path);
    if (version < DatabaseSchema::CurrentVersion) {
        // An older file is read through an upgraded copy in memory; the file stays
        // as it is.
        auto memory = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        {
            SQLite::Backup backup(*memory, "main", *connection, "main");
            backup.executeStep(-1);
        }
        JetSql::RegisterAggregates(*memory);
        std::unique_ptr<Database> db(new Database(std::move(memory), path));
        Einfuegen::UpgradeDB(*db);
        RestoreValueRows(db->Sql());
        DatabaseSchema::EnsureIndexes(db->Sql());
        StatsSummary::Ensure(db->Sql());
        db->m_hasSummary = true;
        db->Connection().exec("PRAGMA query_only = 1");
        return db;
    }
    connection->exec("PRAGMA cache_size = -65536");
    JetSql::RegisterAggregates(*connection);
    std::unique_ptr<Database> db(new Database(std::move(connection), path));
    RefuseMissingValueRows(db->Sql(), path);
    db->m_hasSummary = StatsSummary::Exists(db->Sql());
    return db;
}

bool Database::CheckWritable(std::string& reason, int waitMs)
{
    if (IsServer()) {
        try {
            m_sql->ScalarInt("SELECT 1");
            return true;
        } catch (const std::exception& e) {
            reason = e.what();
            return false;
        }
    }
    SQLite::Database& db = *m_connection;
    if (sqlite3_db_readonly(db.getHandle(), "main") == 1) {
        reason = "\"" + m_path + "\" can only be read (its rights, the file system or its mode)";
        return false;
    }
    db.setBusyTimeout(waitMs);
    bool writable = true;
    try {
        db.exec("BEGIN IMMEDIATE");
        try {
            // Writing one page proves the folder takes the journal as well.
            db.exec("UPDATE version SET databaseversion = databaseversion");
        } catch (...) {
            db.exec("ROLLBACK");
            throw;
        }
        db.exec("ROLLBACK");
    } catch (const std::exception& e) {
        reason = "\"" + m_path + "\" cannot be written now: " + e.what();
        writable = false;
    }
    db.setBusyTimeout(kBusyTimeoutMs);
    return writable;
}

std::unique_ptr<Database> Database::OpenServer(const std::string& address)
{
    std::unique_ptr<Database> db(new Database(std::make_unique<PgConnection>(address), address));
    SqlConnection& sql = db->Sql();
    // Boards that start at the same time wait here for the one that creates or
    // upgrades the tables; the lock goes with the session if the board dies.
    sql.ScalarInt("SELECT 1 FROM (SELECT pg_advisory_lock(?)) AS locked", { kServerSchemaLock });
    try {
        if (!sql.TableExists("version")) {
            DatabaseSchema::CreateCurrent(sql);
        } else {
            int version = 0;
            bool found = false;
            sql.Run("SELECT databaseversion FROM version LIMIT 1", {}, [&](const SqlRow& row) {
                found = !row.getColumn(0).isNull();
                version = row.getColumn(0).getInt();
            });
            const std::string where = "the club server " + db->Location();
            if (!found)
                throw DatabaseError(where + " holds no database version; it is left unchanged");
            if (version > DatabaseSchema::CurrentVersion || version < 1)
                throw DatabaseError(where + " has the database version " + std::to_string(version)
                    + ", which this program does not know; it is left unchanged");
            RefuseTablesWithoutRowid(sql, where);
        }
        Einfuegen::UpgradeDB(*db);
        RestoreValueRows(sql);
        DatabaseSchema::EnsureIndexes(sql);
        StatsSummary::Ensure(sql);
        db->m_hasSummary = true;
    } catch (...) {
        try {
            sql.ScalarInt("SELECT 1 FROM (SELECT pg_advisory_unlock(?)) AS unlocked", { kServerSchemaLock });
        } catch (...) {
        }
        throw;
    }
    sql.ScalarInt("SELECT 1 FROM (SELECT pg_advisory_unlock(?)) AS unlocked", { kServerSchemaLock });
    return db;
}

double Database::NextTimestamp()
{
    double now = m_clock();
    if (now <= m_lastTimestamp)
        now = m_lastTimestamp + kTimestampStep;
    m_lastTimestamp = now;
    return now;
}

void Database::SetClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
    m_lastTimestamp = 0.0;
}

} // namespace ochebox
