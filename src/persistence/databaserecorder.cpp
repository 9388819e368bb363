#include "persistence/databaserecorder.h"

#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/einfuegen.h"

#include "persistence/sqlconnection.h"

namespace ochebox {

DatabaseRecorder::DatabaseRecorder(Database& db)
    : m_db(db)
{
}

DatabaseRecorder::~DatabaseRecorder() = default;

void DatabaseRecorder::BeginRecording()
{
    if (m_transaction)
        throw DatabaseError("a game is already being recorded");
    m_transaction = std::make_unique<SqlTransaction>(m_db.Sql());
}

void DatabaseRecorder::CommitRecording()
{
    if (!m_transaction)
        throw DatabaseError("no game is being recorded");
    // Whatever happens, the transaction is closed afterwards: a failed commit is
    // rolled back when the object goes.
    auto transaction = std::move(m_transaction);
    transaction->commit();
}

void DatabaseRecorder::RollbackRecording() noexcept
{
    m_transaction.reset();
}

void DatabaseRecorder::NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                               const std::string& WinThrowID)
{
    Einfuegen::NewGame(m_db, sGuid, sTyp, ddate, WinThrowID);
}

void DatabaseRecorder::AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID)
{
    Einfuegen::AddThrow(m_db, turn, sGameID, sPlayerID);
}

void DatabaseRecorder::UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid,
                                              int throws, int hits)
{
    Einfuegen::UpdatePlayerDoublerate(m_db, gameguid, playerguid, throws, hits);
}

void DatabaseRecorder::UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score)
{
    Einfuegen::UpdatePlayerScore(m_db, gametypid, playerguid, score);
}

} // namespace ochebox
