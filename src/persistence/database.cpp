#include "persistence/database.h"

#include "persistence/databaseerror.h"
#include "persistence/databaseschema.h"
#include "persistence/einfuegen.h"
#include "persistence/jetsql.h"
#include "persistence/statssummary.h"
#include "support/daynumber.h"

#include <SQLiteCpp/Database.h>

#include <filesystem>

namespace ochebox {

namespace {

// About a millisecond in day numbers: the step between two stamps of one second.
constexpr double kTimestampStep = 1.0 / 86400000.0;

} // namespace

Database::Database(std::unique_ptr<SQLite::Database> connection, std::string path)
    : m_connection(std::move(connection))
    , m_path(std::move(path))
    , m_clock(&NowDayNumber)
{
}

Database::~Database() = default;

std::unique_ptr<Database> Database::OpenFile(const std::string& path, bool create)
{
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !create)
        throw DatabaseError("the database \"" + path + "\" does not exist");
    std::unique_ptr<SQLite::Database> connection;
    try {
        connection = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const std::exception& e) {
        throw DatabaseError("cannot open the database \"" + path + "\": " + e.what());
    }
    // Other programs may read and write the file at the same time.
    connection->setBusyTimeout(5000);
    // Years of play make a file of some hundred megabytes; a page cache of 64 MB
    // keeps the statistics of a refresh from reading the same pages again.
    connection->exec("PRAGMA cache_size = -65536");
    JetSql::RegisterAggregates(*connection);
    std::unique_ptr<Database> db(new Database(std::move(connection), path));
    // A new file, or an empty one, gets the tables of the current version.
    const bool empty = db->Connection().execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0;
    if (empty) {
        try {
            DatabaseSchema::CreateCurrent(db->Connection());
        } catch (...) {
            db.reset();
            if (!exists)
                std::filesystem::remove(path, ec);
            throw;
        }
    }
    db->m_hasSummary = StatsSummary::Exists(db->Connection());
    return db;
}

std::unique_ptr<Database> Database::Open(const std::string& dataFolder)
{
    const std::string path = (std::filesystem::path(dataFolder) / FileName).string();
    auto db = OpenFile(path, true);
    Einfuegen::UpgradeDB(*db);
    DatabaseSchema::EnsureIndexes(db->Connection());
    StatsSummary::Ensure(db->Connection());
    db->m_hasSummary = true;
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
