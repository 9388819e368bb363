#pragma once

#include <functional>
#include <memory>
#include <string>

namespace SQLite {
class Database;
}

namespace ochebox {

class SqlConnection;

// The one connection to the database, shared by everything that reads or writes
// it: the local file "dart.mdb" (SQLite), or a club server (PostgreSQL) that
// several copies of the program share. Owns the connection.
class Database {
public:
    static constexpr const char* FileName = "dart.mdb";

    // The start-up of the database: opens dataFolder + "dart.mdb" (OpenFile: a
    // missing file is created directly at the current version), brings an older file up to the
    // current version with the upgrade chain, and creates the statistics indexes
    // that are missing. Before an upgrade the file is copied to
    // "dart.mdb.bak-v<N>" (N its version; an existing copy of that name is
    // kept), and no upgrade starts without that copy. A file of a newer or an
    // unknown version (not a whole number from 1 to the current one) is refused and never
    // written. Throws DatabaseError or SQLite::Exception when the file cannot be
    // opened or created, is refused, or an upgrade step fails; the steps done
    // before the failing one stay done, the failing one leaves nothing.
    static std::unique_ptr<Database> Open(const std::string& dataFolder);

    // Opens dataFolder + "dart.mdb" for reading only: the file is never written,
    // not even upgraded; an older version is upgraded in a copy held in memory.
    // Writes through the returned object fail. Throws DatabaseError when the file
    // is missing, is no file (as OpenFile), cannot be read or has a newer or
    // unknown version.
    static std::unique_ptr<Database> OpenReadOnly(const std::string& dataFolder);

    // The name of the copy made before upgrading a file of that version.
    static std::string BackupFileName(int version);

    // Whether a game could be stored now: the file is not read-only and a write
    // transaction can be started and written (no other program holds a lock the
    // wait of waitMs does not outlast, the folder takes the journal). Changes
    // nothing. When not, false and a reason in words.
    bool CheckWritable(std::string& reason, int waitMs = 1000);

    // Connects to the club server at address (a PostgreSQL URL without a
    // password, ServerAddress::Check). An empty server database gets the tables of
    // the current version, an older one is upgraded; both under the server's
    // advisory lock, so that boards starting at the same time do not both do it.
    // A database of a newer or unknown version is refused and left unchanged.
    // Throws DatabaseUnreachable when the server cannot be reached, DatabaseError
    // when it refuses the connection, the address or a step.
    static std::unique_ptr<Database> OpenServer(const std::string& address);

    // Opens the database file at path as it is: no upgrade, no indexes. With
    // create, a missing file is created at the current version, whole or not at
    // all, and safely when another program creates it at the same time (the one
    // that comes second opens the file the first made); without, a missing file
    // throws DatabaseError. Anything at path that is no file (a folder, a named
    // pipe, a device, a link to a missing file: RegularFile) is refused with
    // DatabaseError and never opened nor created through.
    static std::unique_ptr<Database> OpenFile(const std::string& path, bool create);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The connection every statement of the persistence runs through.
    SqlConnection& Sql() { return *m_sql; }
    // The SQLite connection of a local file; owned by this object. Throws
    // DatabaseError for a club server (tools and tests of the file only).
    SQLite::Database& Connection();
    // The file's path, or the server's address.
    const std::string& Path() const { return m_path; }
    // Whether this is a club server rather than the local file.
    bool IsServer() const { return m_connection == nullptr; }
    // Where the data are, for people: the file's path, or the server as
    // user@host:port/dbname (never a password).
    std::string Location() const;

    // The day number to stamp an inserted row with: the clock's now, but always
    // later than the stamp handed out before, so the turns of one game keep the
    // order in which they were written.
    double NextTimestamp();
    // Whether the statistics read the per-game digest of the turns (StatsSummary)
    // where it exists; on by default. Off, they read every turn; the figures are
    // the same either way.
    bool UseSummary() const { return m_useSummary && m_hasSummary; }
    void SetUseSummary(bool on) { m_useSummary = on; }

    // Replaces the clock (day numbers) and forgets the stamps handed out before;
    // the default clock is the local time.
    void SetClock(std::function<double()> clock);

private:
    Database(std::unique_ptr<SQLite::Database> connection, std::string path);
    Database(std::unique_ptr<SqlConnection> server, std::string address);
    // Makes the file at path, which was missing, whole at the current version
    // unless another program made it first; never removes or replaces a file it
    // did not make. Throws DatabaseError when it cannot be made.
    static void CreateFileOnce(const std::string& path);
    static std::unique_ptr<Database> OpenAndUpgrade(const std::string& dataFolder, const std::string& path);

    std::unique_ptr<SQLite::Database> m_connection;
    std::unique_ptr<SqlConnection> m_sql;
    std::string m_path;
    std::function<double()> m_clock;
    double m_lastTimestamp = 0.0;
    bool m_useSummary = true;
    bool m_hasSummary = false;
};

} // namespace ochebox
