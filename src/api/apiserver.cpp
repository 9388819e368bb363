/*
 * Serves the local API over one QTcpServer: each accepted socket becomes an HttpConnection whose
 * callbacks route complete requests to OnRequest and upgrades to OnUpgrade, and whose end removes
 * it through Forget. OnRequest checks, in order, the peer address, the Host header and the
 * per-address rate, then serves a page, the state or a token-guarded action on the GameApi set by
 * SetGame. An accepted upgrade hands the raw socket to a QWebSocketServer. OnWebSocket registers
 * each client in FClients and sends it the state. NotifyChanged then coalesces changes into one
 * PushState per event-loop turn, which tracks unsent bytes to drop clients that do not read.
 */
#include "api/apiserver.h"

#include "api/apidart.h"
#include "api/apitoken.h"
#include "api/gameapi.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace ochebox {

namespace {

QByteArray ErrorBody(const std::string& message)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("error"), QString::fromStdString(message) } })
        .toJson(QJsonDocument::Compact);
}

// Every API answer carries these headers; close ends the connection after the response and is used
// for the refusals after which it is not reused.
void Reply(HttpConnection& connection, int status, const QByteArray& body, bool close = false)
{
    connection.Respond(status, body,
        { { "Content-Type", "application/json" }, { "Cache-Control", "no-store" },
            { "X-Content-Type-Options", "nosniff" }, { "Referrer-Policy", "no-referrer" } },
        close);
}

// An IPv4 address inside an IPv6 one (::ffff:a.b.c.d) is judged as IPv4.
QHostAddress Plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

// The name or address of a Host header without its port and brackets, in
// lower case without a final dot; empty when malformed.
QString HostName(const QByteArray& host)
{
    // "[::1]:8080" gives "::1", and "Box.local.:80" gives "box.local". "a:b:c" gives empty,
    // because an IPv6 literal without brackets cannot be told apart from a port.
    QString text = QString::fromLatin1(host.trimmed()).toLower();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return {};
        const QString rest = text.mid(close + 1);
        // After the closing bracket only a port may follow; "[::1]x" is refused.
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return {};
        text = text.mid(1, close - 1);
    } else {
        const qsizetype colon = text.indexOf(u':');
        if (colon >= 0) {
            if (text.indexOf(u':', colon + 1) >= 0)
                return {};
            text = text.left(colon);
        }
    }
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

ApiServer::ApiServer(Config config, QObject* parent)
    : QObject(parent)
    , FConfig(std::move(config))
    , FLimiter(FConfig.requestsPerSecond, FConfig.requestBurst)
{
    // This server never listens itself: it only receives sockets handed over by OnUpgrade, and its
    // handshake timeout reuses the request timeout.
    FWebSockets = new QWebSocketServer(QStringLiteral("ochebox"), QWebSocketServer::NonSecureMode, this);
    FWebSockets->setHandshakeTimeout(std::chrono::milliseconds(FConfig.requestTimeoutMs));
    connect(FWebSockets, &QWebSocketServer::newConnection, this, &ApiServer::OnWebSocket);
}

ApiServer::~ApiServer()
{
    // Disconnecting first keeps the disconnected handler from erasing FClients while this loop
    // walks it.
    for (EventClient& client : FClients) {
        client.socket->disconnect(this);
        client.socket->abort();
    }
    for (HttpConnection* connection : FConnections) {
        // Passing an empty finished callback keeps Forget from changing FConnections during this
        // loop.
        connection->OnFinished({});
        connection->Abort();
    }
}

bool ApiServer::Start(QString* error)
{
    auto* tcp = new QTcpServer(this);
    // The server listens on loopback only, unless the local network is allowed or tests asked for
    // every interface; AddressAllowed still judges each request.
    const QHostAddress address = FConfig.allowLocalNetwork || FListenEverywhere ? QHostAddress(QHostAddress::Any)
                                                                                : QHostAddress(QHostAddress::LocalHost);
    if (!tcp->listen(address, FConfig.port)) {
        if (error)
            *error = tcp->errorString();
        // On failure no QTcpServer is kept, and FPort stays 0.
        delete tcp;
        return false;
    }
    FPort = tcp->serverPort();
    FTcp = tcp;
    connect(tcp, &QTcpServer::newConnection, this, &ApiServer::OnConnections);
    // Out of file handles, Qt stops accepting; try again shortly, when the
    // closed connections have given some back.
    connect(tcp, &QTcpServer::acceptError, this,
        [tcp] { QTimer::singleShot(200, tcp, [tcp] { tcp->resumeAccepting(); }); });
    return true;
}

void ApiServer::SetGame(GameApi* game)
{
    FGame = game;
    // A new game, or none, reaches the scoreboards at once; with null they get {"game":null}.
    NotifyChanged();
}

bool ApiServer::AddressAllowed(const QHostAddress& address, bool allowLocalNetwork)
{
    const QHostAddress a = Plain(address);
    if (a.isLoopback())
        return true;
    if (!allowLocalNetwork)
        return false;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 ip = a.toIPv4Address();
        return (ip >> 24) == 10 || (ip >> 20) == ((172u << 4) | 1u) || (ip >> 16) == ((192u << 8) | 168u)
            || (ip >> 16) == ((169u << 8) | 254u);
    }
    // For IPv6, only link-local and unique-local addresses count as the local network.
    return a.isLinkLocal() || a.isUniqueLocalUnicast();
}

bool ApiServer::HostAllowed(const QByteArray& host, const QHostAddress& local, const QStringList& allowed)
{
    const QString name = HostName(host);
    if (name.isEmpty())
        return false;
    QHostAddress literal;
    // Text that parses as an address is judged only as an address, never against the names below.
    if (literal.setAddress(name)) {
        // An address names this server when the connection came to it; a
        // page of another site never has an address of this computer for
        // its own name.
        literal = Plain(literal);
        // Scope ids are dropped so that fe80::1%eth0 equals fe80::1.
        literal.setScopeId({});
        QHostAddress here = Plain(local);
        here.setScopeId({});
        return literal == here || (literal.isLoopback() && here.isLoopback());
    }
    if (name == QLatin1String("localhost"))
        return true;
    const QString self = QHostInfo::localHostName().toLower();
    if (!self.isEmpty() && (name == self || name == self + QLatin1String(".local")))
        return true;
    for (const QString& entry : allowed) {
        // Entries are normalised as HostName does, so "Box.Lan." matches Host "box.lan"; blank
        // entries never match.
        QString plain = entry.trimmed().toLower();
        if (plain.endsWith(u'.'))
            plain.chop(1);
        if (!plain.isEmpty() && plain == name)
            return true;
    }
    return false;
}

void ApiServer::OnConnections()
{
    const HttpLimits limits { FConfig.maxHeadBytes, FConfig.maxBodyBytes, FConfig.requestTimeoutMs };
    while (QTcpSocket* socket = FTcp->nextPendingConnection()) {
        const QString address = Plain(socket->peerAddress()).toString();
        // MakeRoom may abort an idle connection to make space; when it finds none, the new socket
        // is dropped instead.
        if (!MakeRoom(address)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* connection = new HttpConnection(socket, limits, this);
        connection->OnRequest([this](HttpConnection& c, const HttpRequest& r) { OnRequest(c, r); });
        connection->OnUpgrade([this](HttpConnection& c, const HttpRequest& r) { OnUpgrade(c, r); });
        connection->OnFinished([this](HttpConnection& c) { Forget(c); });
        FConnections.push_back(connection);
    }
}

bool ApiServer::MakeRoom(const QString& address)
{
    // Counts are rebuilt from FConnections on every call, keyed by the peer address as text.
    QHash<QString, int> counts;
    for (HttpConnection* connection : FConnections)
        ++counts[connection->Peer().toString()];
    QString crowded;
    // The per-address limit comes first: with maxConnectionsPerAddress 32, a 33rd connection from
    // one address displaces one of that address's own.
    if (counts.value(address) >= FConfig.maxConnectionsPerAddress)
        crowded = address;
    else if (static_cast<int>(FConnections.size()) >= FConfig.maxConnections) {
        // The server is full: the address holding the most gives way.
        int most = 0;
        // On ties, the first address met in the hash's order is kept.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                crowded = it.key();
            }
    } else {
        return true;
    }
    // Of that address, the connection that has waited longest for its request.
    HttpConnection* oldest = nullptr;
    // Only idle connections, which are waiting for a request, are candidates; WaitedMs picks the
    // longest waiter.
    for (HttpConnection* connection : FConnections)
        if (connection->Idle() && connection->Peer().toString() == crowded
            && (!oldest || connection->WaitedMs() > oldest->WaitedMs()))
            oldest = connection;
    if (!oldest)
        return false; // all of them are busy being answered: the new one waits its turn elsewhere
    oldest->Abort();
    return true;
}

void ApiServer::Forget(HttpConnection& connection)
{
    // Erase-remove drops this connection's entry; deleteLater keeps the object alive until the
    // callback that called Forget has returned.
    FConnections.erase(std::remove(FConnections.begin(), FConnections.end(), &connection), FConnections.end());
    connection.deleteLater();
}

void ApiServer::OnRequest(HttpConnection& connection, const HttpRequest& request)
{
    const QString path = request.path;
    // The address and Host refusals end the connection, while a 429 and the later errors leave it
    // open for further requests.
    if (!AddressAllowed(connection.Peer(), FConfig.allowLocalNetwork)) {
        Reply(connection, 403, ErrorBody("this address may not use the API; allow the local network in the settings"),
            true);
        return;
    }
    if (!HostAllowed(request.Value("host"), connection.Local(), FConfig.allowedHosts)) {
        Reply(connection, 403, ErrorBody("this server is not known by that name (Host)"), true);
        return;
    }
    // The limit is per peer address and counts page and state requests as well as actions.
    if (!FLimiter.Allow(connection.Peer().toString())) {
        Reply(connection, 429, ErrorBody("too many requests; slow down"));
        return;
    }
    const bool isGet = request.method == "GET";
    const bool isPost = request.method == "POST";

    if (!path.startsWith(QLatin1String("/api/"))) {
        if (!isGet) {
            Reply(connection, 405, ErrorBody("pages are only read (GET)"));
            return;
        }
        if (path == QLatin1String("/") || path == QLatin1String("/index.html"))
            ServePage(QStringLiteral("index.html"), connection);
        else if (path == QLatin1String("/enter"))
            ServePage(QStringLiteral("enter.html"), connection);
        else if (path.startsWith(QLatin1String("/web/")))
            ServePage(path.mid(5), connection);
        else
            Reply(connection, 404, ErrorBody("no such page"));
        return;
    }

    if (path == QLatin1String("/api/events")) {
        Reply(connection, 400, ErrorBody("/api/events is a WebSocket"));
        return;
    }
    if (path == QLatin1String("/api/state")) {
        if (!isGet) {
            Reply(connection, 405, ErrorBody("GET /api/state"));
            return;
        }
        if (!FGame) {
            Reply(connection, 503, ErrorBody("no game is being played"));
            return;
        }
        // The state needs no token; only the actions below do.
        Reply(connection, 200, StateText());
        return;
    }

    static const QStringList kActions { QStringLiteral("/api/dart"), QStringLiteral("/api/checkin"),
        QStringLiteral("/api/undo"), QStringLiteral("/api/cleardart"), QStringLiteral("/api/next"),
        QStringLiteral("/api/stop") };
    if (!kActions.contains(path)) {
        Reply(connection, 404, ErrorBody("no such request (state, dart, checkin, undo, cleardart, next, stop, events)"));
        return;
    }
    if (!isPost) {
        Reply(connection, 405, ErrorBody("this request is a POST"));
        return;
    }
    // The body's size was checked by the connection before it was read.
    const QByteArray authorization = request.Value("authorization");
    // Only the exact prefix "Bearer " is read; anything else yields an empty token, which never
    // matches.
    const QByteArray given = authorization.startsWith("Bearer ") ? authorization.mid(7).trimmed() : QByteArray();
    // The token is checked before the game, so a client without the token only ever gets 401.
    if (!ApiToken::Matches(FConfig.token, given)) {
        Reply(connection, 401, ErrorBody("the pairing token is missing or wrong (header Authorization: Bearer TOKEN)"));
        return;
    }
    if (!FGame) {
        Reply(connection, 503, ErrorBody("no game is being played"));
        return;
    }
    ApiOutcome outcome;
    if (path == QLatin1String("/api/dart")) {
        ApiDart dart;
        std::string error;
        if (!ParseApiDart(request.body, dart, error)) {
            Reply(connection, 400, ErrorBody(error));
            return;
        }
        outcome = FGame->Dart(dart);
    } else {
        // These bodies carry nothing that is read, but they must be empty or a JSON object: "{}"
        // passes and "[]" gets 400.
        const QByteArray body = request.body.trimmed();
        if (!body.isEmpty() && !QJsonDocument::fromJson(body).isObject()) {
            Reply(connection, 400, ErrorBody("the body must be empty or a JSON object"));
            return;
        }
        if (path == QLatin1String("/api/checkin"))
            outcome = FGame->Checkin();
        else if (path == QLatin1String("/api/undo"))
            outcome = FGame->Undo();
        else if (path == QLatin1String("/api/next"))
            outcome = FGame->GoOn(true);
        else if (path == QLatin1String("/api/stop"))
            outcome = FGame->GoOn(false);
        else
            outcome = FGame->ClearDart();
    }
    // Only a successful action is pushed to the scoreboards, after its reply is queued.
    if (!outcome.Ok()) {
        Reply(connection, outcome.status, ErrorBody(outcome.message));
        return;
    }
    Reply(connection, outcome.status, QByteArrayLiteral("{\"ok\":true}"));
    NotifyChanged();
}

void ApiServer::OnUpgrade(HttpConnection& connection, const HttpRequest& request)
{
    // Every refusal ends the connection: the opening's head is still unread.
    if (request.path != QLatin1String("/api/events")) {
        Reply(connection, 404, ErrorBody("the WebSocket is /api/events"), true);
        return;
    }
    if (!AddressAllowed(connection.Peer(), FConfig.allowLocalNetwork)) {
        Reply(connection, 403, ErrorBody("this address may not use the API; allow the local network in the settings"),
            true);
        return;
    }
    const QByteArray host = request.Value("host");
    if (!HostAllowed(host, connection.Local(), FConfig.allowedHosts)) {
        Reply(connection, 403, ErrorBody("this server is not known by that name (Host)"), true);
        return;
    }
    // A browser names the page that opens the socket; only this server's
    // own pages may (a device without a browser sends no Origin).
    if (request.Has("origin")
        && request.Value("origin").compare("http://" + host.trimmed(), Qt::CaseInsensitive) != 0) {
        Reply(connection, 403, ErrorBody("the events are for this server's own pages (Origin)"), true);
        return;
    }
    const QString address = connection.Peer().toString();
    if (!FLimiter.Allow(address)) {
        Reply(connection, 429, ErrorBody("too many requests; slow down"), true);
        return;
    }
    // The limits count open WebSockets by the address stored in each EventClient.
    const auto sameAddress
        = std::count_if(FClients.begin(), FClients.end(), [&](const EventClient& c) { return c.address == address; });
    if (static_cast<int>(FClients.size()) >= FConfig.maxEventClients
        || sameAddress >= FConfig.maxEventClientsPerAddress) {
        Reply(connection, 503, ErrorBody("too many scoreboards are connected"), true);
        return;
    }
    // The socket returned by Release is reparented to the WebSocket server before the
    // HttpConnection is forgotten, and handleConnection then performs the handshake.
    QTcpSocket* socket = connection.Release();
    Forget(connection);
    socket->setParent(FWebSockets);
    FWebSockets->handleConnection(socket);
}

void ApiServer::ServePage(const QString& name, HttpConnection& connection)
{
    // Only plain names of the web folder itself: nothing outside it can be named.
    static const QRegularExpression kName(QStringLiteral("^[a-z0-9][a-z0-9-]*\\.(html|css|js|svg|png)$"));
    const auto match = kName.match(name);
    QFile file(QDir(FConfig.webFolder).filePath(name));
    // Short-circuiting opens the file only when a web folder is set and the name matched, so
    // "../x.html" or "Index.html" never reaches open.
    if (FConfig.webFolder.isEmpty() || !match.hasMatch() || !file.open(QIODevice::ReadOnly)) {
        Reply(connection, 404, ErrorBody("no such page"));
        return;
    }
    static const QHash<QString, QByteArray> kTypes {
        { QStringLiteral("html"), "text/html; charset=utf-8" },
        { QStringLiteral("css"), "text/css; charset=utf-8" },
        { QStringLiteral("js"), "text/javascript; charset=utf-8" },
        { QStringLiteral("svg"), "image/svg+xml" },
        { QStringLiteral("png"), "image/png" },
    };
    connection.Respond(200, file.readAll(),
        { { "Content-Type", kTypes.value(match.captured(1)) }, { "Cache-Control", "no-cache" },
            { "X-Content-Type-Options", "nosniff" }, { "Referrer-Policy", "no-referrer" },
            { "X-Frame-Options", "DENY" },
            { "Content-Security-Policy",
                "default-src 'self'; connect-src 'self'; img-src 'self' data:; frame-ancestors 'none'" } });
}

void ApiServer::OnWebSocket()
{
    while (FWebSockets->hasPendingConnections()) {
        QWebSocket* client = FWebSockets->nextPendingConnection();
        if (!client)
            continue;
        // Whatever a client sends is not listened to (the socket only
        // pushes), but Qt would gather a message of any size: a frame or a
        // message over the limit closes the connection.
        client->setMaxAllowedIncomingFrameSize(static_cast<quint64>(FConfig.maxBodyBytes));
        client->setMaxAllowedIncomingMessageSize(static_cast<quint64>(FConfig.maxBodyBytes));
        client->setParent(this);
        FClients.push_back({ client, Plain(client->peerAddress()).toString() });
        // On disconnect the client leaves FClients and is deleted later, since the signal comes
        // from the socket itself.
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            FClients.erase(std::remove_if(FClients.begin(), FClients.end(),
                               [client](const EventClient& c) { return c.socket == client; }),
                FClients.end());
            client->deleteLater();
        });
        // unsent is the number of bytes queued but not yet written; written bytes are subtracted,
        // with a floor of 0.
        connect(client, &QWebSocket::bytesWritten, this, [this, client](qint64 written) {
            for (EventClient& c : FClients)
                if (c.socket == client)
                    c.unsent = std::max<qint64>(0, c.unsent - written);
        });
        // A new client gets the full state at once instead of waiting for the next change.
        FClients.back().unsent += client->sendTextMessage(QString::fromUtf8(StateText()));
    }
}

void ApiServer::NotifyChanged()
{
    // Several changes within one event-loop turn lead to a single PushState.
    if (FPushPending)
        return;
    FPushPending = true;
    QTimer::singleShot(0, this, &ApiServer::PushState);
}

void ApiServer::PushState()
{
    // The flag is cleared first, so a change made during the push schedules another push.
    FPushPending = false;
    if (FClients.empty())
        return;
    const QString text = QString::fromUtf8(StateText());
    // The loop walks a copy because abort can trigger the disconnected handler, which erases from
    // FClients; the byte counts are updated in the live list by socket.
    for (EventClient& client : std::vector<EventClient>(FClients)) {
        // With maxUnsentEventBytes at 1 << 20, a client more than that far behind is aborted
        // instead of being queued further.
        if (client.unsent > FConfig.maxUnsentEventBytes) {
            // A scoreboard that takes nothing; it connects again for the state.
            client.socket->abort();
            continue;
        }
        const qint64 sent = client.socket->sendTextMessage(text);
        for (EventClient& c : FClients)
            if (c.socket == client.socket)
                c.unsent += sent;
    }
}

QByteArray ApiServer::StateText()
{
    if (!FGame)
        return QByteArrayLiteral("{\"game\":null}");
    // An indent of -1 gives compact text, and replace substitutes invalid UTF-8 instead of
    // throwing.
    const std::string text = FGame->State().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

} // namespace ochebox
