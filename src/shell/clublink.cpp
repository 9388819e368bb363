/*
 * Takes each finished game to the club server. LinkRecorder's commit calls Store, which writes the
 * game to the server or queues it in the local file. Start arms a timer whose ticks, like the
 * first call, run SendQueue. SendQueue opens its own connections in a QThread and fills a shared
 * Round, which RoundDone reads on this object's thread after the thread ends, then reports through
 * signals. Only one round runs at a time, because m_thread stays set until RoundDone.
 */
#include "shell/clublink.h"

#include "persistence/clubqueue.h"
#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "rules/gamerecording.h"
#include "widgets/tquorrcustommessagedialog.h"

#include <QThread>
#include <QTimer>

namespace ochebox {

// Collects the game whole, then hands it to the link.
class ClubLink::LinkRecorder : public GameRecording {
public:
    explicit LinkRecorder(ClubLink& link)
        : m_link(link)
    {
    }
    void CommitRecording() override
    {
        // The base commit runs first, so Store gets the whole game.
        GameRecording::CommitRecording();
        m_link.Store(*this);
    }

private:
    ClubLink& m_link;
};

// What a round of sending found; written by its thread, read after it ended.
struct ClubLink::Round {
    // Games the round delivered to the server.
    int sent = 0;
    // Games left in the queue after the round.
    int waiting = 0;
    // Set when the server or the local file could not be used.
    bool away = false;
    // The first failure reported by the queue, or the text of the exception that ended the round.
    std::string reason;
};

ClubLink::ClubLink(const QString& address, Database* server, Database* queueFile, QObject* parent)
    : QObject(parent)
    , m_address(address)
    , m_server(server)
    , m_queueFile(queueFile)
    , m_recorder(std::make_unique<LinkRecorder>(*this))
{
}

ClubLink::~ClubLink()
{
    // A running round is waited for before the thread is deleted; its RoundDone is never called
    // afterwards.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

GameRecorder* ClubLink::Recorder()
{
    return m_recorder.get();
}

QString ClubLink::Text(const char* key, const QString& argument) const
{
    QString text = Tr(m_tr, key);
    // A missing translation falls back to the key: "StrClubWarten" with 3 gives "StrClubWarten:
    // 3".
    if (text.isEmpty())
        text = QString::fromLatin1(key) + QStringLiteral(": %1");
    return text.contains(QStringLiteral("%1")) ? text.arg(argument) : text;
}

int ClubLink::Waiting() const
{
    if (!m_queueFile)
        return 0;
    // A queue that cannot be read counts as zero waiting games.
    try {
        return ClubQueue(*m_queueFile).Count();
    } catch (const std::exception&) {
        return 0;
    }
}

void ClubLink::Store(const GameRecording& game)
{
    if (m_server) {
        try {
            ClubRecorder::StoreOnce(*m_server, game);
            return;
        } catch (const DatabaseUnreachable&) {
            // Only an unreachable server leads to the queue, and only when a queue file exists;
            // other database errors reach the caller.
            if (!m_queueFile)
                throw;
        }
        ClubQueue(*m_queueFile).Add(game);
    } else {
        // With neither a server connection nor a local file, the game cannot be kept, and the
        // error reaches the game screen.
        if (!m_queueFile)
            throw DatabaseError("the club server cannot be reached and the local file cannot be written");
        // The program runs on the local file: the game is recorded there, and
        // waits for the server as well. Either step done before a failure is
        // found done when the game screen tries again.
        ClubRecorder::StoreOnce(*m_queueFile, game);
        // Recorded in the local file first, then queued for the server.
        ClubQueue(*m_queueFile).Add(game);
    }
    // The notice gives the number of queued games after this one.
    emit Notice(Text("StrClubSpielWartet", QString::number(Waiting())));
}

void ClubLink::Start(int intervalMs)
{
    // The timer is made once; a later Start only restarts it with the new interval.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] { SendQueue(); });
    }
    m_timer->start(intervalMs);
    SendQueue();
}

bool ClubLink::SendQueue()
{
    // No round starts while one runs, without a queue file, or when nothing waits.
    if (m_thread || !m_queueFile || Waiting() == 0)
        return false;
    m_round = std::make_shared<Round>();
    // Connections of its own: the program's stay with the user-interface thread.
    const std::string address = m_address.toStdString();
    const std::string file = m_queueFile->Path();
    // The thread captures copies of the address and path and the shared Round, never this, so it
    // touches no member of the object.
    m_thread = QThread::create([round = m_round, address, file] {
        try {
            auto local = Database::OpenFile(file, false);
            ClubQueue queue(*local);
            try {
                auto server = Database::OpenServer(address);
                const ClubQueue::Result result = queue.Send(*server);
                round->sent = result.sent;
                round->away = result.serverAway;
                // Only the first failure is kept for the notice.
                if (!result.failures.empty())
                    round->reason = result.failures.front();
            } catch (const std::exception& e) {
                round->away = true;
                round->reason = e.what();
            }
            // Counted even after a server failure, so the notice tells how many still wait.
            round->waiting = queue.Count();
        } catch (const std::exception& e) {
            round->away = true;
            round->reason = e.what();
        }
    });
    // RoundDone runs on this object's thread once the round's thread has ended.
    connect(m_thread, &QThread::finished, this, &ClubLink::RoundDone);
    m_thread->start();
    return true;
}

void ClubLink::RoundDone()
{
    // m_thread is cleared before the signals, so a handler may start the next round at once.
    m_thread->deleteLater();
    m_thread = nullptr;
    const Round round = *m_round;
    // Games sent give a sent notice (a different text when there was no server connection) plus
    // any still waiting. If none were sent but some wait, the notice includes the reason. With
    // nothing sent and nothing waiting there is no notice, but RoundFinished always follows.
    if (round.sent > 0)
        emit Notice(Text(m_server ? "StrClubGesendet" : "StrClubWiederDa", QString::number(round.sent))
            + (round.waiting > 0 ? QStringLiteral(" ") + Text("StrClubWarten", QString::number(round.waiting))
                                 : QString()));
    else if (round.waiting > 0)
        emit Notice(Text("StrClubWarten", QString::number(round.waiting)) + QStringLiteral(" (")
            + QString::fromUtf8(round.reason.c_str()) + QStringLiteral(")"));
    emit RoundFinished(round.sent, round.waiting);
}

} // namespace ochebox
