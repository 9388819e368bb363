#pragma once

#include "rules/bestgamesource.h"

namespace ochebox {

class Database;

// The computer opponent's view of a player's best recorded game, read through
// the statistics of the database.
class DatabaseBestGameSource : public BestGameSource {
public:
    // db must outlive the source.
    explicit DatabaseBestGameSource(Database& db);

    // abfrageAnzahl::GetBestRound for that filter. Throws SQLite::Exception when
    // the engine refuses the statement.
    int GetBestRound(const std::string& gameType, const std::string& playerId, double start,
                     double end) const override;
    // abfrageAnzahl::GetBestDartcountThrowList for that filter.
    std::string GetBestDartcountThrowList(const std::string& gameType, const std::string& playerId, double start,
                                          double end) const override;

private:
    Database& m_db;
};

} // namespace ochebox
