#pragma once

#include "rules/gamerecorder.h"

#include <memory>
#include <string>
#include <vector>

namespace ochebox {

class Database;
class SqlTransaction;

// Records finished games of the rules engine in the database: everything between
// BeginRecording and CommitRecording is one transaction, so a recording that
// fails part-way (RollbackRecording) leaves nothing of the game behind. The
// per-game digest of the games written is brought up to date before the commit.
class DatabaseRecorder : public GameRecorder {
public:
    // db must outlive the recorder.
    explicit DatabaseRecorder(Database& db);
    ~DatabaseRecorder() override;

    // Starts the transaction; throws when one is already open or SQLite refuses.
    void BeginRecording() override;
    // Makes the rows written since BeginRecording permanent; throws when no
    // recording is open or the commit fails (the rows are then rolled back).
    void CommitRecording() override;
    // Drops the rows written since BeginRecording; nothing when none is open.
    void RollbackRecording() noexcept override;

    // The writes of Einfuegen; they throw SQLite::Exception when refused.
    void NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                 const std::string& WinThrowID) override;
    void AddThrow(const Throwclass& turn, const std::string& sGameID, const std::string& sPlayerID) override;
    void UpdatePlayerDoublerate(const std::string& gameguid, const std::string& playerguid, int throws,
                                int hits) override;
    void UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score) override;

private:
    // Notes a game whose digest rows the commit brings up to date.
    void Written(const std::string& gameId);

    Database& m_db;
    std::unique_ptr<SqlTransaction> m_transaction;
    std::vector<std::string> m_games;
};

} // namespace ochebox
