#pragma once

#include "rules/gamerecording.h"

#include <exception>
#include <functional>

namespace ochebox {

// Stands between a game and the recorder that stores its games (the database):
// the game is collected whole first and then handed over in one go. When storing
// fails, the failure handler decides what happens: true tries again, false gives
// up (the handler may keep the game elsewhere first). The game's GameOver never
// sees the failure, so a finished game is never lost to an exception.
class RetryingRecorder : public GameRecorder {
public:
    // The collected game and what went wrong; returns whether to try again.
    using FailureHandler = std::function<bool(const GameRecording& game, const std::exception& error)>;

    // inner: not owned, may be null (nothing is stored then); it must outlive this.
    RetryingRecorder(GameRecorder* inner, FailureHandler handler);

    GameRecorder* Inner() const { return m_inner; }

    void BeginRecording() override;
    // Hands the collected game to the inner recorder until it is stored or the
    // handler gives up. Throws nothing but what the handler throws.
    void CommitRecording() override;
    void RollbackRecording() noexcept override;
    void NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                 const std::string& WinThrowID) override;
    void AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID) override;
    void UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid, int throws,
                                int hits) override;
    void UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score) override;

private:
    GameRecorder* m_inner;
    FailureHandler m_handler;
    GameRecording m_game;
};

} // namespace ochebox
