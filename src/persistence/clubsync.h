#pragma once

#include <string>
#include <vector>

namespace ochebox {

class Database;

// Brings the whole history of a local file to a club server, for a player who
// joins a club with his games: the players (a nickname the server knows already,
// whatever its case, is that player; another comes with its own id), every game
// the server does not hold yet with its turns and double rates, the high scores
// the server does not hold yet, and the games waiting in the file's queue
// (ClubQueue). Ids and timestamps stay as they are, so sending again adds
// nothing: each row is identified by its GUID.
class ClubSync {
public:
    struct Result {
        int players = 0;    // players the server did not know
        int games = 0;      // games written to the server
        int highscores = 0; // high-score rows written
        int queued = 0;     // waiting games sent from the queue
    };
    // Sends in transactions of a few games each, so an interruption keeps what
    // was sent and a second run completes it. Throws DatabaseUnreachable or
    // DatabaseError when the server fails, SQLite::Exception when the file does.
    static Result Send(Database& local, Database& server);
};

} // namespace ochebox
