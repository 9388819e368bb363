#pragma once

#include "api/httprequest.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace ochebox {

// What one connection may cost the server.
struct HttpLimits {
    qsizetype maxHeadBytes = 8192; // request line and headers (431 beyond)
    qsizetype maxBodyBytes = 4096; // declared or received (413 beyond)
    // A request's head, its body and the wait for the next request each
    // have this long; then the connection is closed (408 when a request had
    // begun).
    int timeoutMs = 5000;
};

// One client connection of the API server, read as HTTP/1.1 requests one
// after another. Nothing is read beyond the limits: Qt buffers at most a
// head and a body of the socket (the rest waits in the system's buffer), a
// declared or received body over the limit is answered 413 and the
// connection closed, a head or body that does not come in time 408. Answers
// wait while the client has not taken the earlier ones.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using RequestHandler = std::function<void(HttpConnection&, const HttpRequest&)>;

    // Takes socket (a child of this from now on).
    HttpConnection(QTcpSocket* socket, const HttpLimits& limits, QObject* parent = nullptr);
    ~HttpConnection() override;

    // Called with every whole request; it answers with Respond. Called with
    // the head of a WebSocket opening, the head still unread in the socket;
    // it either answers (refusing it) or takes the socket with Release.
    void OnRequest(RequestHandler handler) { FOnRequest = std::move(handler); }
    void OnUpgrade(RequestHandler handler) { FOnUpgrade = std::move(handler); }
    // Called once when the connection has ended, from the event loop; the
    // owner deletes it then (deleteLater).
    void OnFinished(std::function<void(HttpConnection&)> handler) { FOnFinished = std::move(handler); }

    // The client's address (an IPv4 address inside IPv6 as plain IPv4) and
    // the address of this computer it reached.
    QHostAddress Peer() const { return FPeer; }
    QHostAddress Local() const { return FLocal; }
    // Whether the connection only waits (for a request, or to close): such a
    // connection may be closed to make room for another.
    bool Idle() const { return FState == State::Head || FState == State::Closing; }
    // Milliseconds since it began its current wait (or its work).
    qint64 WaitedMs() const { return FSince.elapsed(); }

    // Answers the current request; with close (or when the request asked for
    // it) the connection ends once the answer is sent.
    void Respond(int status, const QByteArray& body, const Headers& headers, bool close = false);
    // Hands the socket over (to the WebSocket server): nothing of it is read
    // or written here any more; the connection is finished.
    QTcpSocket* Release();
    // Ends the connection at once.
    void Abort();

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Handling, Closing, Done };

    void Process();
    bool ReadHead();
    bool ReadBody();
    void Complete();
    void Fail(int status, const QByteArray& message);
    void Wait(State state);
    void TimedOut();
    void Flushed();
    void Finish();

    QTcpSocket* FSocket;
    HttpLimits FLimits;
    QHostAddress FPeer;
    QHostAddress FLocal;
    State FState = State::Head;
    HttpRequest FRequest;
    qint64 FBodyLeft = 0;
    qsizetype FTrailerBytes = 0;
    bool FKeepAlive = true;
    bool FShutDown = false;
    QTimer FDeadline;
    QElapsedTimer FSince;
    RequestHandler FOnRequest;
    RequestHandler FOnUpgrade;
    std::function<void(HttpConnection&)> FOnFinished;
};

} // namespace ochebox
