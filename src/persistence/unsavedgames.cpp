#include "persistence/unsavedgames.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/gamerecording.h"
#include "support/daynumber.h"

#include "persistence/sqlconnection.h"

#include <system_error>

namespace ochebox {

int UnsavedGames::Count(const std::filesystem::path& dataFolder)
{
    return static_cast<int>(GameRecording::PendingFiles(dataFolder).size());
}

UnsavedGames::Result UnsavedGames::Import(Database& db, const std::filesystem::path& dataFolder)
{
    Result result;
    DatabaseRecorder recorder(db);
    for (const auto& file : GameRecording::PendingFiles(dataFolder)) {
        GameRecording game;
        std::string error;
        if (!GameRecording::ReadFile(file, game, error)) {
            result.failures.push_back(error);
            continue;
        }
        try {
            if (db.Sql().ScalarInt("SELECT count(*) FROM game WHERE gameid = ?", {game.Game().gameId}) == 0) {
                // The turns keep the order and the day they were played on.
                const double date = game.Game().date;
                db.SetClock([date] { return date; });
                try {
                    game.ReplayInto(recorder);
                } catch (...) {
                    db.SetClock(&NowDayNumber);
                    throw;
                }
                db.SetClock(&NowDayNumber);
            }
            ++result.imported;
        } catch (const std::exception& e) {
            result.failures.push_back("\"" + file.string() + "\": " + e.what());
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec)
            result.failures.push_back("\"" + file.string() + "\" is stored but stays: " + ec.message());
    }
    return result;
}

} // namespace ochebox
