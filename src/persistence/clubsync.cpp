#include "persistence/clubsync.h"

#include "persistence/clubqueue.h"
#include "persistence/database.h"
#include "persistence/databaseschema.h"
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
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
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
// statistics read them.
void CopyRows(SqlConnection& local, SqlConnection& server, const std::string& table, const std::string& where,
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
    for (const auto& row : rows)
        server.Exec(insert, row);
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
        std::string id;
        to.Run("SELECT playerid FROM player WHERE lower(nickname) = lower(?)", {player.nick},
               [&](const SqlRow& row) { id = row.getColumn(0).getString(); });
        if (id.empty()) {
            to.Exec("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                    "VALUES (?, ?, ?, ?, 0, '', '')",
                    {player.id, player.first, player.last, player.nick});
            id = player.id;
            ++result.players;
        }
        players[player.id] = id;
    }

    // Games with their turns and double rates, a few games per transaction.
    const std::set<std::string> known = Ids(to, "SELECT gameid FROM game");
    std::vector<std::string> missing;
    for (const auto& id : Ids(from, "SELECT gameid FROM game WHERE gameid IS NOT NULL"))
        if (!known.count(id))
            missing.push_back(id);
    for (size_t start = 0; start < missing.size(); start += kGamesPerTransaction) {
        SqlTransaction transaction(to);
        const size_t end = std::min(missing.size(), start + kGamesPerTransaction);
        for (size_t i = start; i < end; ++i) {
            CopyRows(from, to, "game", "game.gameid = ?", {missing[i]}, players);
            CopyRows(from, to, "throw", "throw.gameid = ? ORDER BY throw.rowid", {missing[i]}, players);
            CopyRows(from, to, "doublerate", "doublerate.gameid = ?", {missing[i]}, players);
        }
        transaction.commit();
        result.games += static_cast<int>(end - start);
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
            CopyRows(from, to, "highscores", "highscores.indexid = ?", {id}, players);
        transaction.commit();
        result.highscores = static_cast<int>(scores.size());
    }

    // The games a board of the club kept while the server was away.
    ClubQueue queue(local);
    const auto sent = queue.Send(server);
    result.queued = sent.sent;
    return result;
}

} // namespace ochebox
