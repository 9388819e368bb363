#pragma once

#include "persistence/database.h"
#include "persistence/databaseplayerdirectory.h"
#include "persistence/databaserecorder.h"

#include <memory>
#include <optional>
#include <string>

namespace ochebox::cli {

// The database of a data folder as the command-line tool uses it: the
// connection (upgraded and indexed at opening), the recorder of finished games
// and the names of stored players.
class CliDatabase {
public:
    // Opens dataDir + "dart.mdb", creating it when missing and create is true.
    // Throws DatabaseError (or SQLite::Exception) when it cannot be opened, or when
    // it is missing and create is false.
    static std::unique_ptr<CliDatabase> Open(const std::string& dataDir, bool create);
    // Opens dataDir + "dart.mdb" for reading only (Database::OpenReadOnly): the
    // file is never written. Throws DatabaseError when it is missing or refused.
    static std::unique_ptr<CliDatabase> OpenReadOnly(const std::string& dataDir);

    // The id of the stored player with exactly this nickname (the first in
    // nickname order); nullopt when there is none.
    std::optional<std::string> FindPlayer(const std::string& nickname);
    // The id of the stored player with this nickname; a missing player is created
    // with the nickname as first name and nickname.
    std::string PlayerIdForNickname(const std::string& nickname);

    Database& Db() { return *m_db; }
    GameRecorder& Recorder() { return m_recorder; }
    const PlayerDirectory& Directory() const { return m_directory; }

private:
    explicit CliDatabase(std::unique_ptr<Database> db);

    std::unique_ptr<Database> m_db;
    DatabaseRecorder m_recorder;
    DatabasePlayerDirectory m_directory;
};

} // namespace ochebox::cli
