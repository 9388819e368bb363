#pragma once

#include <string>

namespace ochebox {

class Throwclass;

// Stores a finished game (the database in the program, a fake in tests).
// BaseGameClass::GameOver calls BeginRecording, then NewGame, then per recorded
// player AddThrow for each turn, UpdatePlayerDoublerate and UpdatePlayerScore,
// then CommitRecording; when any call throws it calls RollbackRecording and lets
// the exception go on, so a failed recording leaves nothing of that game behind.
class GameRecorder {
public:
    virtual ~GameRecorder() = default;

    virtual void BeginRecording() = 0;
    virtual void CommitRecording() = 0;
    virtual void RollbackRecording() noexcept = 0;

    // The game row: its id, game-type constant, date (day number) and the id of
    // the winning turn.
    virtual void NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                         const std::string& WinThrowID) = 0;
    // One turn of a player in the game.
    virtual void AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID) = 0;
    // Darts thrown at a double and doubles hit by a player in the game.
    virtual void UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid, int throws,
                                        int hits) = 0;
    // The player's final score in the game (high-score row).
    virtual void UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score) = 0;
};

} // namespace ochebox
