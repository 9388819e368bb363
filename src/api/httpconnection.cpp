/*
 * Reads HTTP/1.1 requests off one socket with a state machine. Process loops ReadHead and ReadBody
 * until Complete hands a whole request to the handler and the state is Handling; Respond then
 * writes the answer and either returns to Head for the next pipelined request or moves to Closing.
 * The single-shot FDeadline, restarted by Wait for every state, bounds each wait, and TimedOut
 * answers 408 or aborts. Reading pauses while more than 64 KiB of answers are unsent, and Flushed
 * resumes it. In Closing the write side is shut once the answer is out, input is drained until the
 * linger ends, and Finish reports the end once.
 */
#include "api/httpconnection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <sys/socket.h>

#include <algorithm>

namespace ochebox {

namespace {

// Answers a client has not taken yet: no further request of it is read
// beyond this, so a client that sends without reading costs little.
constexpr qint64 kMaxUnsentAnswers = 64 * 1024;
// After a refusal the rest of what the client sends is read and dropped for
// this long, so that it sees the answer rather than a reset connection.
constexpr int kLingerMs = 2000;
// Longest chunk-size line read; it is also part of the socket's read buffer size so such a line
// fits behind a full head and body.
constexpr qsizetype kMaxChunkLine = 1024;

// The status line's phrase; unlisted codes get a generic one by class, e.g. 302 gives "OK" and 418
// gives "Error".
QByteArray Reason(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Content Too Large";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return status < 400 ? "OK" : "Error";
    }
}

// An IPv4 address carried in IPv6 form becomes plain IPv4, so one client has a single form of
// address whichever socket type accepted it.
QHostAddress Plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

// At most 18 digits, so toLongLong cannot overflow (18 nines stay below 2^63); empty text, signs
// and spaces are refused.
bool AllDigits(const QByteArray& text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpLimits& limits, QObject* parent)
    : QObject(parent)
    , FSocket(socket)
    , FLimits(limits)
    , FPeer(Plain(socket->peerAddress()))
    , FLocal(Plain(socket->localAddress()))
{
    // As a child the socket is deleted with the connection, unless Release has taken it back
    // first.
    FSocket->setParent(this);
    // Qt reads no more of the socket than a head and a body; the rest stays
    // in the system's buffer until it is wanted (or the connection closes).
    FSocket->setReadBufferSize(FLimits.maxHeadBytes + FLimits.maxBodyBytes + kMaxChunkLine);
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this, &HttpConnection::TimedOut);
    connect(FSocket, &QTcpSocket::readyRead, this, &HttpConnection::Process);
    connect(FSocket, &QTcpSocket::bytesWritten, this, &HttpConnection::Flushed);
    connect(FSocket, &QTcpSocket::disconnected, this, &HttpConnection::Finish);
    // The head deadline starts at once, so a client that connects and sends nothing is closed
    // after timeoutMs.
    Wait(State::Head);
    // Bytes that arrived before readyRead was connected raise no further signal; the queued call
    // reads them once the event loop runs.
    if (FSocket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::Process, Qt::QueuedConnection);
}

HttpConnection::~HttpConnection() = default;

// Every change of state restarts both the clock WaitedMs reads and the deadline, so each phase
// gets its own full timeoutMs.
void HttpConnection::Wait(State state)
{
    FState = state;
    FSince.restart();
    FDeadline.start(FLimits.timeoutMs);
}

void HttpConnection::Process()
{
    if (!FSocket)
        return;
    // Once an answer has closed the connection, whatever the client still sends is only dropped.
    if (FState == State::Closing) {
        FSocket->skip(FSocket->bytesAvailable());
        return;
    }
    // Each step returns true when it consumed something and false when it must wait for more bytes
    // or has failed; Handling waits for Respond, Done for nothing.
    while (FState != State::Handling && FState != State::Closing && FState != State::Done) {
        const bool progressed = FState == State::Head ? ReadHead() : ReadBody();
        if (!progressed)
            return;
    }
}

bool HttpConnection::ReadHead()
{
    // Backpressure: no further request is parsed while answers pile up unsent.
    if (FSocket->bytesToWrite() > kMaxUnsentAnswers)
        return false; // read on once the client has taken its answers (Flushed)
    // Empty lines before a request are allowed (some clients end a body so).
    char first = 0;
    // Leading CR and LF bytes are consumed one at a time before a head is looked for.
    while (FSocket->peek(&first, 1) == 1 && (first == '\r' || first == '\n'))
        FSocket->skip(1);
    const qint64 available = FSocket->bytesAvailable();
    if (available == 0)
        return false;
    // The head is peeked, not read, so it stays in the socket until parsed (a WebSocket server
    // reads it itself); 4 bytes beyond the limit let the terminator of a head of exactly
    // maxHeadBytes be seen.
    const QByteArray seen = FSocket->peek(std::min<qint64>(available, FLimits.maxHeadBytes + 4));
    const qsizetype end = seen.indexOf("\r\n\r\n");
    if (end < 0) {
        // Without a terminator yet, only more than maxHeadBytes waiting is an error; less simply
        // waits for more data.
        if (available > FLimits.maxHeadBytes)
            Fail(431, "the request's head is larger than " + QByteArray::number(FLimits.maxHeadBytes) + " bytes");
        return false;
    }
    // A fresh request, so headers and body of the previous one on this connection do not carry
    // over.
    FRequest = HttpRequest();
    int status = 400;
    QByteArray error;
    if (!ParseRequestHead(seen.left(end), FRequest, &status, &error)) {
        Fail(status, error);
        return false;
    }
    // Taken now because Respond decides on it after the handler has run.
    FKeepAlive = FRequest.KeepAlive();
    if (FRequest.IsWebSocketUpgrade()) {
        // The head stays in the socket for the WebSocket server to read.
        FState = State::Handling;
        // The upgrade handler owns the socket's timing from here; no 408 may interrupt it.
        FDeadline.stop();
        if (FOnUpgrade)
            FOnUpgrade(*this, FRequest);
        else
            Fail(404, "no WebSocket here");
        return false;
    }
    // Only now is the head with its CRLFCRLF consumed; the socket then points at the body or the
    // next request.
    FSocket->skip(end + 4);

    const bool bodyFollows = FRequest.Has("transfer-encoding") || FRequest.Has("content-length");
    // Transfer-Encoding is checked first; a request with both framing headers is refused rather
    // than choosing one.
    if (FRequest.Has("transfer-encoding")) {
        if (FRequest.Has("content-length")) {
            Fail(400, "Content-Length and Transfer-Encoding together");
            return false;
        }
        if (FRequest.Value("transfer-encoding").compare("chunked", Qt::CaseInsensitive) != 0) {
            Fail(501, "of the transfer codings only \"chunked\" is understood");
            return false;
        }
        Wait(State::ChunkSize);
    } else if (FRequest.Has("content-length")) {
        const QByteArray length = FRequest.Value("content-length");
        // Guards toLongLong: "+5", " 5" and "" are refused here instead of parsing to a wrong
        // length.
        if (!AllDigits(length)) {
            Fail(400, "Content-Length is not a number");
            return false;
        }
        FBodyLeft = length.toLongLong();
        if (FBodyLeft > FLimits.maxBodyBytes) {
            Fail(413, "the body is larger than " + QByteArray::number(FLimits.maxBodyBytes) + " bytes");
            return false;
        }
        // A zero length completes at once, like a request without a body.
        if (FBodyLeft == 0) {
            Complete();
            return true;
        }
        Wait(State::Body);
    } else {
        Complete();
        return true;
    }
    // The 100 Continue goes only to an HTTP/1.1 client with a body that passed the limit checks,
    // so a client over the limit gets the 413 instead.
    if (bodyFollows && FRequest.minorVersion == 1
        && FRequest.Value("expect").compare("100-continue", Qt::CaseInsensitive) == 0)
        FSocket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

bool HttpConnection::ReadBody()
{
    const qint64 available = FSocket->bytesAvailable();
    switch (FState) {
    case State::Body:
    case State::ChunkData: {
        // Never reads beyond the current body or chunk, so the chunk's CRLF or the next request's
        // bytes stay in the socket.
        const qint64 n = std::min(FBodyLeft, available);
        if (n == 0)
            return false;
        FRequest.body += FSocket->read(n);
        FBodyLeft -= n;
        if (FBodyLeft == 0) {
            if (FState == State::Body)
                Complete();
            else
                FState = State::ChunkEnd;
        }
        return true;
    }
    case State::ChunkSize: {
        // A missing newline with more than kMaxChunkLine bytes waiting can never become a valid
        // size line.
        if (!FSocket->canReadLine()) {
            if (available > kMaxChunkLine)
                Fail(400, "a chunk's size line is too long");
            return false;
        }
        // Reads at most kMaxChunkLine bytes, so an overlong line comes back without its newline
        // and fails the check below.
        const QByteArray line = FSocket->readLine(kMaxChunkLine + 1);
        const qsizetype extension = line.indexOf(';');
        const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
        bool ok = false;
        // Hex, with extensions after ';' dropped: "1A;name=x\r\n" gives 26; more than 15 hex
        // digits are refused so the value stays far below overflow.
        const qint64 value = size.toLongLong(&ok, 16);
        if (!line.endsWith('\n') || !ok || size.isEmpty() || size.size() > 15 || value < 0) {
            Fail(400, "a chunk's size is malformed");
            return false;
        }
        // A zero-size chunk ends the data; trailer lines follow, counted from zero.
        if (value == 0) {
            FTrailerBytes = 0;
            FState = State::Trailer;
            return true;
        }
        // Checked before any data is read: 4000 bytes so far plus a 200-byte chunk is 413 with the
        // default 4096.
        if (FRequest.body.size() + value > FLimits.maxBodyBytes) {
            Fail(413, "the body is larger than " + QByteArray::number(FLimits.maxBodyBytes) + " bytes");
            return false;
        }
        FBodyLeft = value;
        FState = State::ChunkData;
        return true;
    }
    case State::ChunkEnd: {
        if (available < 2)
            return false;
        // After each chunk's data exactly CRLF must follow.
        if (FSocket->read(2) != "\r\n") {
            Fail(400, "a chunk does not end with CRLF");
            return false;
        }
        FState = State::ChunkSize;
        return true;
    }
    case State::Trailer: {
        if (!FSocket->canReadLine()) {
            if (available > FLimits.maxHeadBytes)
                Fail(431, "the request's trailer is too large");
            return false;
        }
        const QByteArray line = FSocket->readLine(FLimits.maxHeadBytes + 1);
        // Trailer lines are counted together against maxHeadBytes; the first empty line completes
        // the request.
        FTrailerBytes += line.size();
        if (FTrailerBytes > FLimits.maxHeadBytes) {
            Fail(431, "the request's trailer is too large");
            return false;
        }
        if (line.trimmed().isEmpty())
            Complete();
        return true;
    }
    default:
        return false;
    }
}

// The deadline stops because the handler's time is not limited here; FSince restarts so WaitedMs
// measures the handling.
void HttpConnection::Complete()
{
    FState = State::Handling;
    FDeadline.stop();
    FSince.restart();
    if (FOnRequest)
        FOnRequest(*this, FRequest);
    else
        Fail(404, "nothing is served here");
    // Cleared once the handler returns, so a handler that answers later must keep its own copy of
    // the body.
    FRequest.body.clear();
}

// Dropped once the connection is closing or done, so a second answer to one request is not sent.
void HttpConnection::Respond(int status, const QByteArray& body, const Headers& headers, bool close)
{
    if (!FSocket || FState == State::Closing || FState == State::Done)
        return;
    // A client that did not ask to keep the connection (HTTP/1.0 without keep-alive, or
    // "Connection: close") always gets a closing answer.
    close = close || !FKeepAlive;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    // Always sent, so a client on a kept connection knows where this answer ends.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    out += "\r\n";
    out += body;
    FSocket->write(out);
    // The linger lasts at most kLingerMs; flushing and calling Flushed directly half-closes now if
    // the whole answer is already written.
    if (close) {
        FState = State::Closing;
        FSince.restart();
        FDeadline.start(std::min(FLimits.timeoutMs, kLingerMs));
        FSocket->flush();
        Flushed();
        return;
    }
    // Answered inside the handler means Process's loop goes on by itself; answered later, nothing
    // would read the buffered requests without the queued call.
    const bool wasHandling = FState == State::Handling;
    Wait(State::Head);
    // A request answered outside the reading (later, by a timer) lets the
    // requests already buffered be read now.
    if (!wasHandling)
        QMetaObject::invokeMethod(this, &HttpConnection::Process, Qt::QueuedConnection);
}

// The body is {"error": message} as compact JSON, and every failure closes the connection.
void HttpConnection::Fail(int status, const QByteArray& message)
{
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("error"), QString::fromUtf8(message) } })
                                .toJson(QJsonDocument::Compact);
    Respond(status, body,
        { { "Content-Type", "application/json" }, { "Cache-Control", "no-store" },
            { "X-Content-Type-Options", "nosniff" } },
        true);
}

// Runs whenever bytes were written, and directly from Respond.
void HttpConnection::Flushed()
{
    if (!FSocket)
        return;
    if (FState == State::Closing) {
        // SHUT_WR sends the end of the stream while reading stays open, so the client reads the
        // answer instead of a reset; FShutDown makes it happen once.
        if (!FShutDown && FSocket->bytesToWrite() == 0) {
            // The answer is out: say so (half-close) and drop whatever still comes.
            FShutDown = true;
            ::shutdown(static_cast<int>(FSocket->socketDescriptor()), SHUT_WR);
            FSocket->skip(FSocket->bytesAvailable());
        }
        return;
    }
    // Resumes a head that waited behind unsent answers (see ReadHead).
    if (FState == State::Head && FSocket->bytesToWrite() == 0 && FSocket->bytesAvailable() > 0)
        Process();
}

// Head with bytes waiting and all answers sent is a request begun: 408; an idle kept connection or
// one whose answers are still unsent is aborted silently. Handling runs no deadline.
void HttpConnection::TimedOut()
{
    switch (FState) {
    case State::Head:
        if (FSocket && FSocket->bytesAvailable() > 0 && FSocket->bytesToWrite() == 0)
            Fail(408, "the request did not come in time");
        else
            Abort();
        break;
    case State::Body:
    case State::ChunkSize:
    case State::ChunkData:
    case State::ChunkEnd:
    case State::Trailer:
        Fail(408, "the request's body did not come in time");
        break;
    case State::Closing:
        Abort();
        break;
    default:
        break;
    }
}

// Signals are disconnected so later socket events do not reach this object, and the parent is
// removed so deleting the connection leaves the socket alive; with Done set here a later Finish
// does nothing.
QTcpSocket* HttpConnection::Release()
{
    QTcpSocket* socket = FSocket;
    FDeadline.stop();
    FState = State::Done;
    if (socket) {
        socket->disconnect(this);
        socket->setParent(nullptr);
    }
    FSocket = nullptr;
    return socket;
}

// abort may itself emit disconnected; Finish's check of Done reports the end only once either way.
void HttpConnection::Abort()
{
    if (FSocket)
        FSocket->abort();
    Finish();
}

// Done is checked first, so the finished handler runs at most once per connection.
void HttpConnection::Finish()
{
    if (FState == State::Done)
        return;
    FState = State::Done;
    FDeadline.stop();
    if (FOnFinished)
        FOnFinished(*this);
}

} // namespace ochebox
