/*
 * Collects a whole game in m_game and hands it to the inner recorder only on commit. Each
 * recording call just forwards to m_game, so the inner recorder sees nothing while the game is
 * played. CommitRecording then replays the collected game into it and, after each std::exception,
 * asks the handler whether to replay again.
 */
#include "rules/retryingrecorder.h"

namespace ochebox {

RetryingRecorder::RetryingRecorder(GameRecorder* inner, FailureHandler handler)
    : m_inner(inner)
    , m_handler(std::move(handler))
{
}

void RetryingRecorder::BeginRecording()
{
    m_game.BeginRecording();
}

void RetryingRecorder::CommitRecording()
{
    m_game.CommitRecording();
    // Nothing is replayed without an inner recorder or while the collected game is not Complete.
    if (!m_inner || !m_game.Complete())
        return;
    for (;;) {
        try {
            m_game.ReplayInto(*m_inner);
            return;
        } catch (const std::exception& e) {
            // Without a handler, or when it returns false, the failure is dropped and
            // CommitRecording returns normally.
            if (!m_handler || !m_handler(m_game, e))
                return;
        }
    }
}

void RetryingRecorder::RollbackRecording() noexcept
{
    m_game.RollbackRecording();
}

void RetryingRecorder::NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                               const std::string& WinThrowID)
{
    m_game.NewGame(sGuid, sTyp, ddate, WinThrowID);
}

void RetryingRecorder::AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID)
{
    m_game.AddThrow(turn, sGameID, sPlayerID);
}

void RetryingRecorder::UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid,
                                              int throws, int hits)
{
    m_game.UpdatePlayerDoublerate(gameguid, playerguid, throws, hits);
}

void RetryingRecorder::UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score)
{
    m_game.UpdatePlayerScore(gametypid, playerguid, score);
}

} // namespace ochebox
