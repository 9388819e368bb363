#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QThread;
class QTimer;

namespace ochebox {

class Database;
class GameRecorder;
class Translate;

// The desktop program's tie to the club server. Its recorder stores each
// finished game on the server; a game finished while the server is away waits
// in the local file's queue (ClubQueue), and so does every game while the
// program runs on the local file because the server was away at start (the
// game is then recorded in the local file too, so the overview shows it). The
// queue is sent at start and then every few minutes, in a thread of its own with
// connections of its own, so that a slow or absent server never holds up a
// game; what happened is told in quiet notices, never in a dialog.
class ClubLink : public QObject {
    Q_OBJECT
public:
    // Every three minutes.
    static constexpr int kSendIntervalMs = 3 * 60 * 1000;

    // address: the club server (a PostgreSQL URL without a password). server:
    // the connection the program uses, null when the server was away at start.
    // queueFile: the local file that keeps the waiting games, null when it could
    // not be opened (a game that cannot reach the server then fails to the
    // game screen, which keeps it in a file). Neither is owned; both outlive this.
    ClubLink(const QString& address, Database* server, Database* queueFile, QObject* parent = nullptr);
    // Waits for a round of sending that is still running.
    ~ClubLink() override;

    // The translation of the notices; not owned; may be null.
    void SetTranslation(const Translate* tr) { m_tr = tr; }
    // The recorder of the game screens; owned by this object.
    GameRecorder* Recorder();

    // Sends the queue now and then every intervalMs.
    void Start(int intervalMs = kSendIntervalMs);
    // Starts a round of sending unless one is running or no game waits; returns
    // whether it started. The round ends with RoundFinished.
    bool SendQueue();
    bool Sending() const { return m_thread != nullptr; }
    // The number of games waiting in the local file.
    int Waiting() const;

signals:
    // A quiet notice for the status line.
    void Notice(const QString& text);
    // A round of sending ended: games sent, games still waiting.
    void RoundFinished(int sent, int waiting);

private:
    class LinkRecorder;
    friend class LinkRecorder;
    struct Round;

    // Stores a complete game (the recorder's commit): see the class comment.
    // Throws when it can be neither stored nor queued.
    void Store(const class GameRecording& game);
    void RoundDone();
    QString Text(const char* key, const QString& argument) const;

    QString m_address;
    Database* m_server;
    Database* m_queueFile;
    const Translate* m_tr = nullptr;
    std::unique_ptr<LinkRecorder> m_recorder;
    QTimer* m_timer = nullptr;
    QThread* m_thread = nullptr;
    std::shared_ptr<Round> m_round;
};

} // namespace ochebox
