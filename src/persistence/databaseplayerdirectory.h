#pragma once

#include "rules/playerdirectory.h"

namespace ochebox {

class Database;

// The names of stored players, read from the player table.
class DatabasePlayerDirectory : public PlayerDirectory {
public:
    // db must outlive the directory.
    explicit DatabasePlayerDirectory(Database& db);

    // The names of player id; nullopt when there is no such player. Throws
    // SQLite::Exception when the engine refuses the statement.
    std::optional<PlayerNames> FindPlayerNames(const std::string& id) const override;

private:
    Database& m_db;
};

} // namespace ochebox
