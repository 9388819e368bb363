#include "persistence/clubqueue.h"

#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/databaserecorder.h"
#include "persistence/einfuegen.h"
#include "persistence/sqlconnection.h"
#include "support/daynumber.h"

namespace ochebox {

namespace {

// Gives the game the ids the server knows its players by. A player the server
// does not hold under his id (he was made in the local file while the server
// was away) is the server's player of the same nickname, whatever its case, or
// else comes to the server with his own id and names.
void MeetPlayers(Database& local, Database& server, GameRecording& game)
{
    for (const std::string& id : game.PlayerIds()) {
        if (server.Sql().ScalarInt("SELECT count(*) FROM player WHERE playerid = ?", {id}) > 0)
            continue;
        bool found = false;
        std::string first, last, nick;
        local.Sql().Run("SELECT vorname, nachname, nickname FROM player WHERE playerid = ?", {id},
                        [&](const SqlRow& row) {
                            found = true;
                            first = row.getColumn(0).getString();
                            last = row.getColumn(1).getString();
                            nick = row.getColumn(2).getString();
                        });
        if (!found)
            continue;
        bool added = false;
        const std::string known = Einfuegen::PlayerOfNickname(server, id, first, last, nick, added);
        if (known != id)
            game.ReplacePlayerId(id, known);
    }
}

// Whether another sender stored the game first; ends its replay.
struct StoredAlready {};

// Writes a game as DatabaseRecorder does, but claims it first: the game row goes
// in before anything else of the game, and only when no game of that id is
// stored or being stored.
class OnceRecorder : public DatabaseRecorder {
public:
    explicit OnceRecorder(Database& db)
        : DatabaseRecorder(db)
        , m_db(db)
    {
    }
    void NewGame(const std::string& sGuid, const std::string& sTyp, double ddate,
                 const std::string& WinThrowID) override
    {
        if (!Einfuegen::NewGameOnce(m_db, sGuid, sTyp, ddate, WinThrowID))
            throw StoredAlready{};
    }

private:
    Database& m_db;
};

} // namespace

ClubQueue::ClubQueue(Database& local)
    : m_local(local)
{
}

void ClubQueue::EnsureTable()
{
    m_local.Sql().Exec("CREATE TABLE IF NOT EXISTS club_queue (gameid TEXT PRIMARY KEY, queued REAL, recording TEXT)");
}

void ClubQueue::Add(const GameRecording& game)
{
    EnsureTable();
    if (m_local.Sql().ScalarInt("SELECT count(*) FROM club_queue WHERE gameid = ?", {game.Game().gameId}) > 0)
        return;
    m_local.Sql().Exec("INSERT INTO club_queue (gameid, queued, recording) VALUES (?, ?, ?)",
                       {game.Game().gameId, NowDayNumber(), game.ToText()});
}

int ClubQueue::Count()
{
    if (!m_local.Sql().TableExists(TableName))
        return 0;
    return static_cast<int>(m_local.Sql().ScalarInt("SELECT count(*) FROM club_queue"));
}

ClubQueue::Result ClubQueue::Send(Database& server)
{
    Result result;
    if (!m_local.Sql().TableExists(TableName))
        return result;
    std::vector<std::pair<std::string, std::string>> waiting;
    m_local.Sql().Run("SELECT gameid, recording FROM club_queue ORDER BY queued, rowid", {}, [&](const SqlRow& row) {
        waiting.emplace_back(row.getColumn(0).getString(), row.getColumn(1).getString());
    });
    for (const auto& [id, text] : waiting) {
        GameRecording game;
        std::string error;
        if (!GameRecording::FromText(text, game, error)) {
            result.failures.push_back("the waiting game " + id + " is damaged: " + error);
            continue;
        }
        try {
            MeetPlayers(m_local, server, game);
            ClubRecorder::StoreOnce(server, game);
        } catch (const DatabaseUnreachable& e) {
            result.serverAway = true;
            result.failures.push_back(e.what());
            break;
        } catch (const std::exception& e) {
            result.failures.push_back("the club server refused the game " + id + ": " + e.what());
            continue;
        }
        // Stored: out of the queue. Should this fail, the next round finds the game
        // on the server and only takes it out.
        m_local.Sql().Exec("DELETE FROM club_queue WHERE gameid = ?", {id});
        ++result.sent;
    }
    return result;
}

ClubRecorder::ClubRecorder(Database& server, ClubQueue& queue)
    : m_server(server)
    , m_queue(queue)
{
}

bool ClubRecorder::StoreOnce(Database& server, const GameRecording& game)
{
    OnceRecorder recorder(server);
    // The turns keep the order and the day they were played on.
    const double date = game.Game().date;
    server.SetClock([date] { return date; });
    bool stored = true;
    try {
        game.ReplayInto(recorder);
    } catch (const StoredAlready&) {
        stored = false; // the replay rolled back the empty transaction
    } catch (...) {
        server.SetClock(&NowDayNumber);
        throw;
    }
    server.SetClock(&NowDayNumber);
    return stored;
}

void ClubRecorder::CommitRecording()
{
    GameRecording::CommitRecording();
    m_lastQueued = false;
    try {
        StoreOnce(m_server, *this);
    } catch (const DatabaseUnreachable&) {
        m_queue.Add(*this);
        m_lastQueued = true;
    }
}

} // namespace ochebox
