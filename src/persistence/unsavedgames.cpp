#include "persistence/unsavedgames.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/gamerecording.h"
#include "support/atomicfile.h"
#include "support/daynumber.h"
#include "support/guid.h"

#include "persistence/sqlconnection.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace ochebox {

namespace {

using TurnRow = GameRecording::TurnRow;

// Whether the file's turns are stored already, as one whole game of its type
// with the same players and darts: an earlier import stored it and could not
// take its file away.
bool StoredAlready(Database& db, const GameRecording& game)
{
    const auto& turns = game.Turns();
    std::string storedGame;
    db.Sql().Run("SELECT gameid FROM throw WHERE throwid = ?", {turns.front().turn.ID()},
                 [&](const SqlRow& row) { storedGame = row.getColumn(0).getString(); });
    if (storedGame.empty()
        || db.Sql().ScalarInt("SELECT count(*) FROM game WHERE gameid = ? AND gametypesid = ?",
                              {storedGame, game.Game().gameType})
            != 1)
        return false;
    std::map<std::string, const TurnRow*> byId;
    for (const TurnRow& row : turns)
        byId.emplace(row.turn.ID(), &row);
    std::size_t stored = 0;
    bool alike = true;
    db.Sql().Run("SELECT throwid, playerid, hit1value, hit2value, hit3value, tocount FROM throw WHERE gameid = ?",
                 {storedGame}, [&](const SqlRow& row) {
                     ++stored;
                     const auto it = byId.find(row.getColumn(0).getString());
                     if (it == byId.end()) {
                         alike = false;
                         return;
                     }
                     const TurnRow& turn = *it->second;
                     alike = alike && row.getColumn(1).getString() == turn.playerId
                         && row.getColumn(2).getString() == turn.turn.Hit(1).HitIndex()
                         && row.getColumn(3).getString() == turn.turn.Hit(2).HitIndex()
                         && row.getColumn(4).getString() == turn.turn.Hit(3).HitIndex()
                         && (row.getColumn(5).getInt() != 0) == turn.turn.Tocount();
                 });
    return alike && stored == turns.size();
}

// Whether the database holds a turn under one of the game's turn ids.
bool AnyTurnIdTaken(Database& db, const GameRecording& game)
{
    constexpr std::size_t kAtOnce = 200;
    const auto& turns = game.Turns();
    for (std::size_t from = 0; from < turns.size(); from += kAtOnce) {
        const std::size_t to = std::min(turns.size(), from + kAtOnce);
        std::string sql = "SELECT count(*) FROM throw WHERE throwid IN (?";
        std::vector<SqlConnection::Value> ids{turns[from].turn.ID()};
        for (std::size_t t = from + 1; t < to; ++t) {
            sql += ", ?";
            ids.emplace_back(turns[t].turn.ID());
        }
        sql += ")";
        if (db.Sql().ScalarInt(sql, ids) > 0)
            return true;
    }
    return false;
}

// What the database must know for the game to be one of its own: the type and
// every player. Empty when it knows them all.
std::string UnknownToDatabase(Database& db, const GameRecording& game)
{
    if (db.Sql().ScalarInt("SELECT count(*) FROM gametypes WHERE gametypesid = ?", {game.Game().gameType}) == 0)
        return "the type of game \"" + game.Game().gameType + "\" is unknown";
    for (const std::string& id : game.PlayerIds())
        if (db.Sql().ScalarInt("SELECT count(*) FROM player WHERE playerid = ?", {id}) == 0)
            return "the player \"" + id + "\" is unknown";
    return {};
}

// Moves file into folder unchanged, under its own name or, when that is taken,
// one with a number added. Returns the name it has there, or empty with a reason.
std::string MoveAside(const std::filesystem::path& file, const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create \"" + folder.string() + "\": " + ec.message();
        return {};
    }
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    std::filesystem::path target = folder / file.filename();
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n) {
        if (ec) {
            error = "cannot look into \"" + folder.string() + "\": " + ec.message();
            return {};
        }
        target = folder / (stem + "-" + std::to_string(n) + extension);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot be moved to \"" + folder.string() + "\": " + ec.message();
        return {};
    }
    return target.filename().string();
}

// Stores the game as a new one, in one transaction, its turns stamped from its
// own day.
void Store(Database& db, const GameRecording& game)
{
    DatabaseRecorder recorder(db);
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

} // namespace

std::filesystem::path UnsavedGames::RejectedFolder(const std::filesystem::path& dataFolder)
{
    return dataFolder / GameRecording::FolderName / "rejected";
}

int UnsavedGames::Count(const std::filesystem::path& dataFolder)
{
    return static_cast<int>(GameRecording::PendingFiles(dataFolder).size());
}

UnsavedGames::Result UnsavedGames::Import(Database& db, const std::filesystem::path& dataFolder)
{
    Result result;
    const auto reject = [&](const std::filesystem::path& file, const std::string& reason) {
        std::string error;
        const std::string name = MoveAside(file, RejectedFolder(dataFolder), error);
        if (name.empty())
            result.failures.push_back({file.filename().string(), reason + "; it " + error});
        else
            result.rejected.push_back({name, reason});
    };
    for (const auto& file : GameRecording::PendingFiles(dataFolder)) {
        const std::string name = file.filename().string();
        GameRecording game;
        std::string text;
        std::string error;
        if (!AtomicFile::Read(file, GameRecording::MaxFileBytes, text, error)
            || !GameRecording::FromText(text, game, error) || !game.Check(error)) {
            reject(file, error);
            continue;
        }
        try {
            error = UnknownToDatabase(db, game);
            if (!error.empty()) {
                reject(file, error);
                continue;
            }
            if (!StoredAlready(db, game)) {
                // A new game of its own, whatever game the file names: a file
                // never adds to or changes a game stored already.
                game.ReplaceGameId(NewGuid());
                if (AnyTurnIdTaken(db, game))
                    game.ReplaceTurnIds([](const std::string&) { return NewGuid(); });
                Store(db, game);
            }
            ++result.imported;
        } catch (const std::exception& e) {
            result.failures.push_back({name, e.what()});
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec)
            result.failures.push_back({name, "stored, but the file stays: " + ec.message()});
    }
    return result;
}

} // namespace ochebox
