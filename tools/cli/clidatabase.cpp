/*
 * Bundles one opened Database with a recorder and a directory built over it, for the command-line
 * tool. The factories open a local data folder, optionally creating it, a read-only folder, or a
 * club server address. ServerOption checks a --database option, and PlayerIdForNickname returns a
 * player's id, creating the player when no match is found.
 */
#include "clidatabase.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/databaseerror.h"
#include "persistence/einfuegen.h"
#include "persistence/serveraddress.h"
#include "persistence/sqlconnection.h"
#include "support/commatext.h"

#include <filesystem>

namespace ochebox::cli {

// m_recorder and m_directory are built on *m_db, so m_db has to be set before them.
CliDatabase::CliDatabase(std::unique_ptr<Database> db)
    : m_db(std::move(db))
    , m_recorder(*m_db)
    , m_directory(*m_db)
{
}

std::unique_ptr<CliDatabase> CliDatabase::Open(const std::string& dataDir, bool create)
{
    const auto file = std::filesystem::path(dataDir) / Database::FileName;
    std::error_code ec;
    // Without create, a missing database file throws DatabaseError; with create, the folder is
    // made first and any error from that is ignored.
    if (!create && !std::filesystem::exists(file, ec))
        throw DatabaseError("there is no database \"" + file.string() + "\"");
    if (create)
        std::filesystem::create_directories(dataDir, ec);
    return std::unique_ptr<CliDatabase>(new CliDatabase(Database::Open(dataDir)));
}

std::unique_ptr<CliDatabase> CliDatabase::OpenReadOnly(const std::string& dataDir)
{
    return std::unique_ptr<CliDatabase>(new CliDatabase(Database::OpenReadOnly(dataDir)));
}

std::unique_ptr<CliDatabase> CliDatabase::OpenServer(const std::string& address)
{
    return std::unique_ptr<CliDatabase>(new CliDatabase(Database::OpenServer(address)));
}

bool CliDatabase::ServerOption(const std::vector<std::pair<std::string, std::string>>& named, std::string& address,
                               std::string& error)
{
    address.clear();
    // The last --database wins when the option repeats.
    for (const auto& [name, value] : named)
        if (name == "database")
            address = value;
    // A --database given with an empty value is an error; no --database at all returns true with
    // an empty address.
    if (address.empty()) {
        for (const auto& [name, value] : named)
            if (name == "database") {
                error = "--database: a club server is given as postgresql://user@host:port/dbname";
                return false;
            }
        return true;
    }
    std::string reason;
    if (!ServerAddress::Check(address, reason)) {
        error = "--database: " + reason;
        return false;
    }
    return true;
}

std::optional<std::string> CliDatabase::FindPlayer(const std::string& nickname)
{
    // Every player's name is fetched in turn until one nickname matches exactly, case included.
    for (const auto& id : SplitCommaText(abfrageAnzahl::GetPlayers(*m_db))) {
        std::string first, last, nick;
        if (abfrageAnzahl::GetPlayerName(*m_db, id, first, last, nick) && nick == nickname)
            return id;
    }
    return std::nullopt;
}

std::string CliDatabase::PlayerIdForNickname(const std::string& nickname)
{
    if (auto id = FindPlayer(nickname))
        return *id;
    // On a club server a nickname is one player whatever its case.
    if (m_db->IsServer()) {
        std::string id;
        m_db->Sql().Run("SELECT playerid FROM player WHERE lower(nickname) = lower(?)", {nickname},
                        [&](const SqlRow& row) { id = row.getColumn(0).getString(); });
        if (!id.empty())
            return id;
    }
    // With no match, a new player is created from the nickname, and its id is returned.
    return Einfuegen::NewPlayer(*m_db, nickname, "", nickname, false, "", "");
}

} // namespace ochebox::cli
