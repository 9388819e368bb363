#pragma once

#include "rules/gamerecorder.h"
#include "rules/gamerecording.h"

#include <string>
#include <vector>

namespace ochebox {

class Database;

// The games that wait in the local file for the club server: each finished game
// that could not be stored on the server (it was away) is kept whole in the
// table "club_queue" of the local file (its text form, GameRecording::ToText)
// and sent when the server is back. A game is stored on the server exactly
// once: a game the server already holds (its id is there), or that another
// program is sending at the same moment, is not written again, only taken out
// of the queue.
class ClubQueue {
public:
    static constexpr const char* TableName = "club_queue";

    // local: the local file; it must outlive this object.
    explicit ClubQueue(Database& local);

    // Keeps a complete game in the queue (a game already waiting stays as it is).
    // Throws when the local file cannot be written.
    void Add(const GameRecording& game);
    // The number of games waiting.
    int Count();

    struct Result {
        int sent = 0;                      // games now on the server (also those it held already)
        bool serverAway = false;           // sending stopped because the server cannot be reached
        std::vector<std::string> failures; // games that stay queued, with the reason
    };
    // Sends the waiting games to server, oldest first; each is taken out of the
    // queue once the server holds it. A player the server does not know by his id
    // (made in the local file while the server was away) is the server's player
    // of his nickname, whatever its case, or comes to the server with his names. Stops at the first game the server cannot
    // be reached for (serverAway). A game the server refuses, or a damaged entry,
    // stays in the queue and is named in failures. Never throws for the server.
    Result Send(Database& server);

private:
    void EnsureTable();
    Database& m_local;
};

// Records finished games on the club server and, when the server cannot be
// reached, in the local file's queue instead: the game is collected whole (as a
// GameRecording), then stored on the server in one transaction; a
// DatabaseUnreachable from the server puts it into the queue. Other failures
// (the server refuses a row) pass to the caller as they are.
class ClubRecorder : public GameRecording {
public:
    // server and queue must outlive the recorder.
    ClubRecorder(Database& server, ClubQueue& queue);

    void CommitRecording() override;

    // Whether the last committed game went into the queue rather than to the server.
    bool LastQueued() const { return m_lastQueued; }

    // Stores a complete game on the server unless it holds that game already, in
    // one transaction, with the turns stamped at the game's date. Returns whether
    // it was written. Safe to call from any number of programs at once: a game
    // that another one is storing at the same moment is written once
    // (Einfuegen::NewGameOnce). Throws DatabaseUnreachable or DatabaseError.
    static bool StoreOnce(Database& server, const GameRecording& game);

private:
    Database& m_server;
    ClubQueue& m_queue;
    bool m_lastQueued = false;
};

} // namespace ochebox
