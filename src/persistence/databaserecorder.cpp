/*
 * Records a game inside one transaction: BeginRecording opens it and holds the statistics digest,
 * each write goes through Einfuegen and notes its game id, and CommitRecording refreshes the
 * digest for those games before committing; RollbackRecording drops both. A second begin, or a
 * commit without one, throws.
 */
#include "persistence/databaserecorder.h"

#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/einfuegen.h"
#include "persistence/statssummary.h"

#include "persistence/sqlconnection.h"

#include <algorithm>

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
    // Kept in a local until the digest is held, so a throw there leaves m_transaction empty and a
    // new BeginRecording is allowed.
    auto transaction = std::make_unique<SqlTransaction>(m_db.Sql());
    StatsSummary::HoldForTransaction(m_db.Sql());
    m_games.clear();
    m_transaction = std::move(transaction);
}

void DatabaseRecorder::CommitRecording()
{
    if (!m_transaction)
        throw DatabaseError("no game is being recorded");
    // Whatever happens, the transaction is closed afterwards: a failed commit is
    // rolled back when the object goes.
    auto transaction = std::move(m_transaction);
    StatsSummary::RefreshGames(m_db.Sql(), m_games);
    transaction->commit();
}

void DatabaseRecorder::RollbackRecording() noexcept
{
    m_transaction.reset();
    m_games.clear();
}

void DatabaseRecorder::Written(const std::string& gameId)
{
    // Each game id is noted once, however many turns are written for it, so the refresh handles
    // each game once.
    if (std::find(m_games.begin(), m_games.end(), gameId) == m_games.end())
        m_games.push_back(gameId);
}

void DatabaseRecorder::NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                               const std::string& WinThrowID)
{
    Einfuegen::NewGame(m_db, sGuid, sTyp, ddate, WinThrowID);
    Written(sGuid);
}

void DatabaseRecorder::AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID)
{
    Einfuegen::AddThrow(m_db, turn, sGameID, sPlayerID);
    Written(sGameID);
}

void DatabaseRecorder::UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid,
                                              int throws, int hits)
{
    Einfuegen::UpdatePlayerDoublerate(m_db, gameguid, playerguid, throws, hits);
    Written(gameguid);
}

// Takes a game type, not a game, so no id is noted for the digest refresh.
void DatabaseRecorder::UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score)
{
    Einfuegen::UpdatePlayerScore(m_db, gametypid, playerguid, score);
}

} // namespace ochebox
