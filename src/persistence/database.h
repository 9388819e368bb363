#pragma once

#include <functional>
#include <memory>
#include <string>

namespace SQLite {
class Database;
}

namespace ochebox {

// The one connection to "dart.mdb", shared by everything that reads or writes
// the database. Owns the SQLite connection.
class Database {
public:
    static constexpr const char* FileName = "dart.mdb";

    // The start-up of the database: opens dataFolder + "dart.mdb" (a missing file
    // is created directly at the current version), brings an older file up to the
    // current version with the upgrade chain, and creates the statistics indexes
    // that are missing. Throws DatabaseError or SQLite::Exception when the file
    // cannot be opened or created or an upgrade step fails; the steps done before
    // the failing one stay done, the failing one leaves nothing.
    static std::unique_ptr<Database> Open(const std::string& dataFolder);

    // Opens the database file at path as it is: no upgrade, no indexes. With
    // create, a missing file is created at the current version; without, a
    // missing file throws DatabaseError.
    static std::unique_ptr<Database> OpenFile(const std::string& path, bool create);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The SQLite connection; owned by this object.
    SQLite::Database& Connection() { return *m_connection; }
    const std::string& Path() const { return m_path; }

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

    std::unique_ptr<SQLite::Database> m_connection;
    std::string m_path;
    std::function<double()> m_clock;
    double m_lastTimestamp = 0.0;
    bool m_useSummary = true;
    bool m_hasSummary = false;
};

} // namespace ochebox
