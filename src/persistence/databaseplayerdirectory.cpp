/*
 * Looks up a stored player's names through abfrageAnzahl.
 */
#include "persistence/databaseplayerdirectory.h"

#include "persistence/abfrageanzahl.h"

namespace ochebox {

DatabasePlayerDirectory::DatabasePlayerDirectory(Database& db)
    : m_db(db)
{
}

std::optional<PlayerNames> DatabasePlayerDirectory::FindPlayerNames(const std::string& id) const
{
    // Filled by GetPlayerName; when it reports no such player, nullopt is returned instead.
    PlayerNames names;
    if (!abfrageAnzahl::GetPlayerName(m_db, id, names.VorName, names.NachName, names.NickName))
        return std::nullopt;
    return names;
}

} // namespace ochebox
