/*
 * Answers the computer opponent's questions about a player's best game by building an
 * abfrageAnzahl limited to one game type, player and period for each call and asking it; nothing
 * is kept between calls.
 */
#include "persistence/databasebestgamesource.h"

#include "persistence/abfrageanzahl.h"

namespace ochebox {

namespace {

// A new query for each call, so two calls with different filters never share settings; it is
// returned by value.
abfrageAnzahl Filter(Database& db, const std::string& gameType, const std::string& playerId, double start,
                     double end)
{
    abfrageAnzahl query(db);
    query.SetPlayerID(playerId);
    query.SetGameTyp(gameType);
    query.SetPeriod(start, end);
    return query;
}

} // namespace

DatabaseBestGameSource::DatabaseBestGameSource(Database& db)
    : m_db(db)
{
}

int DatabaseBestGameSource::GetBestRound(const std::string& gameType, const std::string& playerId, double start,
                                         double end) const
{
    return Filter(m_db, gameType, playerId, start, end).GetBestRound();
}

std::string DatabaseBestGameSource::GetBestDartcountThrowList(const std::string& gameType,
                                                              const std::string& playerId, double start,
                                                              double end) const
{
    return Filter(m_db, gameType, playerId, start, end).GetBestDartcountThrowList();
}

} // namespace ochebox
