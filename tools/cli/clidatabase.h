#pragma once

#include "persistence/database.h"
#include "persistence/databaseplayerdirectory.h"
#include "persistence/databaserecorder.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // Connects to the club server at address (ServerAddress::Check must accept
    // it). Throws DatabaseUnreachable, naming the server, when it cannot be
    // reached, DatabaseError when it refuses the connection or its database.
    static std::unique_ptr<CliDatabase> OpenServer(const std::string& address);

    // The id of the stored player with exactly this nickname (the first in
    // nickname order); nullopt when there is none.
    std::optional<std::string> FindPlayer(const std::string& nickname);
    // The id of the stored player with this nickname; a missing player is created
    // with the nickname as first name and nickname.
    std::string PlayerIdForNickname(const std::string& nickname);

    // The club server of --database when given: false with the reason when the
    // address is not one (a password in it is refused, never repeated); true and
    // an empty address without the option.
    static bool ServerOption(const std::vector<std::pair<std::string, std::string>>& named, std::string& address,
                             std::string& error);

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
