#include "persistence/clubsync.h"

#include "persistence/clubqueue.h"
#include "persistence/database.h"
#include "persistence/databaseschema.h"
#include "persistence/einfuegen.h"
#include "persistence/sqlconnection.h"

#include <map>
#include <set>

namespace ochebox {

namespace {

constexpr int kGamesPerTransaction = 100;

std::set<std::string> Ids(SqlConnection& db, const std::string& sql)
{
    std::set<std::string> ids;
    db.Run(sql, {}, [&](const SqlRow& row) { ids.insert(row.getColumn(0).getString()); });
    return ids;
}

// A value of a column as it is read, to be written again unchanged.
SqlConnection::Value Copy(const SqlValue& value, const std::string& type)
{
    if (type == "integer")
        return value.getInt();
    if (type == "double")
        return value.getDouble();
    return value.getString();
}

// The insert of a whole row of table; the values follow the column order of
// DatabaseSchema::Columns.
std::string InsertStatement(const std::string& table)
{
    std::string names;
    std::string marks;
    for (const auto& column : DatabaseSchema::Columns(table)) {
        names += (names.empty() ? "" : ", ") + column.name;
        marks += marks.empty() ? "?" : ", ?";
    }
    // A row of a unique key that a sync running at the same time wrote (a high
    // score by its id) is skipped, not written twice.
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ") ON CONFLICT DO NOTHING RETURNING 1";
}

std::string SelectColumns(const std::string& table)
{
    std::string names;
    for (const auto& column : DatabaseSchema::Columns(table))
        names += (names.empty() ? "" : ", ") + table + "." + column.name;
    return names;
}

// Copies the rows a statement of the local file finds into table on the
// server; playerid columns are mapped to the server's players. Null values stay
// null only where the column is text ("" then); numbers become 0, as the
// statistics read them. Returns the number of rows written.
int CopyRows(SqlConnection& local, SqlConnection& server, const std::string& table, const std::string& where,
              const std::vector<SqlConnection::Value>& values, const std::map<std::string, std::string>& players)
{
    const auto& columns = DatabaseSchema::Columns(table);
    const std::string insert = InsertStatement(table);
    std::vector<std::vector<SqlConnection::Value>> rows;
    local.Run("SELECT " + SelectColumns(table) + " FROM " + table + " WHERE " + where, values,
              [&](const SqlRow& row) {
                  std::vector<SqlConnection::Value> out;
                  for (size_t i = 0; i < columns.size(); ++i) {
                      SqlConnection::Value value = Copy(row.getColumn(static_cast<int>(i)), columns[i].type);
                      if (columns[i].name == "playerid") {
                          const auto it = players.find(std::get<std::string>(value));
                          if (it != players.end())
                              value = it->second;
                      }
                      out.push_back(std::move(value));
                  }
                  rows.push_back(std::move(out));
              });
    int written = 0;
    for (const auto& row : rows)
        server.Run(insert, row, [&](const SqlRow&) { ++written; });
    return written;
}

// Writes the game row of the file's game id to the server unless the server
// holds that game or another sender is storing it; returns whether it did.
bool CopyGameOnce(SqlConnection& local, Database& server, const std::string& id)
{
    std::string type, win;
    double date = 0.0;
    local.Run("SELECT gametypesid, datetime, winthrowid FROM game WHERE gameid = ? ORDER BY rowid LIMIT 1", {id},
              [&](const SqlRow& row) {
                  type = row.getColumn(0).getString();
                  date = row.getColumn(1).getDouble();
                  win = row.getColumn(2).getString();
              });
    return Einfuegen::NewGameOnce(server, id, type, date, win);
}

} // namespace

ClubSync::Result ClubSync::Send(Database& local, Database& server)
{
    Result result;
    SqlConnection& from = local.Sql();
    SqlConnection& to = server.Sql();

    // Players: by nickname, whatever its case.
    std::map<std::string, std::string> players;
    struct Player {
        std::string id, first, last, nick;
    };
    std::vector<Player> localPlayers;
    from.Run("SELECT playerid, vorname, nachname, nickname FROM player", {}, [&](const SqlRow& row) {
        localPlayers.push_back({row.getColumn(0).getString(), row.getColumn(1).getString(),
                                row.getColumn(2).getString(), row.getColumn(3).getString()});
    });
    for (const auto& player : localPlayers) {
        bool added = false;
        players[player.id] = Einfuegen::PlayerOfNickname(server, player.id, player.first, player.last, player.nick, added);
        if (added)
            ++result.players;
    }

    // Games with their turns and double rates, a few games per transaction. Each
    // game's turns follow its game row only when this sync wrote that row, so a
    // sync running at the same time (another one, or the desktop program sending
    // the queue) never doubles a game. The ids go in ascending order in every
    // sync, so two of them never wait for each other in a circle.
    const std::set<std::string> known = Ids(to, "SELECT gameid FROM game");
    std::vector<std::string> missing;
    for (const auto& id : Ids(from, "SELECT gameid FROM game WHERE gameid IS NOT NULL"))
        if (!known.count(id))
            missing.push_back(id);
    for (size_t start = 0; start < missing.size(); start += kGamesPerTransaction) {
        SqlTransaction transaction(to);
        const size_t end = std::min(missing.size(), start + kGamesPerTransaction);
        int written = 0;
        for (size_t i = start; i < end; ++i) {
            if (!CopyGameOnce(from, server, missing[i]))
                continue;
            CopyRows(from, to, "throw", "throw.gameid = ? ORDER BY throw.rowid", {missing[i]}, players);
            CopyRows(from, to, "doublerate", "doublerate.gameid = ?", {missing[i]}, players);
            ++written;
        }
        transaction.commit();
        result.games += written;
    }

    // High scores by their own ids.
    const std::set<std::string> knownScores = Ids(to, "SELECT indexid FROM highscores");
    std::vector<std::string> scores;
    for (const auto& id : Ids(from, "SELECT indexid FROM highscores WHERE indexid IS NOT NULL"))
        if (!knownScores.count(id))
            scores.push_back(id);
    if (!scores.empty()) {
        SqlTransaction transaction(to);
        for (const auto& id : scores)
            result.highscores += CopyRows(from, to, "highscores", "highscores.indexid = ?", {id}, players);
        transaction.commit();
    }

    // The games a board of the club kept while the server was away.
    ClubQueue queue(local);
    const auto sent = queue.Send(server);
    result.queued = sent.sent;
    return result;
}

} // namespace ochebox
