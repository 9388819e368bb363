#include "api/apiserver.h"

#include "api/apidart.h"
#include "api/apitoken.h"
#include "api/gameapi.h"

#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

namespace ochebox {

namespace {

using Status = QHttpServerResponder::StatusCode;

QByteArray ErrorBody(const std::string& message)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("error"), QString::fromStdString(message) } })
        .toJson(QJsonDocument::Compact);
}

void Reply(QHttpServerResponder& responder, int status, const QByteArray& body,
           const QByteArray& contentType = QByteArrayLiteral("application/json"))
{
    responder.write(body,
                    { { "Content-Type", contentType },
                      { "Cache-Control", "no-store" },
                      { "X-Content-Type-Options", "nosniff" },
                      { "Referrer-Policy", "no-referrer" } },
                    static_cast<Status>(status));
}

// An IPv4 address inside an IPv6 one (::ffff:a.b.c.d) is judged as IPv4.
QHostAddress Plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

ApiServer::ApiServer(Config config, QObject* parent)
    : QAbstractHttpServer(parent)
    , FConfig(std::move(config))
    , FLimiter(FConfig.requestsPerSecond, FConfig.requestBurst)
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &ApiServer::OnWebSocket);
}

ApiServer::~ApiServer()
{
    for (QWebSocket* client : FClients) {
        client->disconnect(this);
        client->abort();
    }
}

bool ApiServer::Start(QString* error)
{
    auto* tcp = new QTcpServer(this);
    const QHostAddress address
        = FConfig.allowLocalNetwork || FListenEverywhere ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    if (!tcp->listen(address, FConfig.port)) {
        if (error)
            *error = tcp->errorString();
        delete tcp;
        return false;
    }
    FPort = tcp->serverPort();
    bind(tcp);
    return true;
}

void ApiServer::SetGame(GameApi* game)
{
    FGame = game;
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
    return a.isLinkLocal() || a.isUniqueLocalUnicast();
}

bool ApiServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString path = request.url().path();
    // A WebSocket upgrade goes to the server's WebSocket handling when this
    // accepts it (true, nothing written); OnWebSocket then checks the client.
    // An upgrade anywhere else is declined and answered 404.
    if (request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0)
        return path == QLatin1String("/api/events");
    QHttpServerResponder responder = makeResponder(request, socket);
    const QHostAddress peer = request.remoteAddress();
    if (!AddressAllowed(peer, FConfig.allowLocalNetwork)) {
        Reply(responder, 403, ErrorBody("this address may not use the API; allow the local network in the settings"));
        return true;
    }
    if (!FLimiter.Allow(Plain(peer).toString())) {
        Reply(responder, 429, ErrorBody("too many requests; slow down"));
        return true;
    }
    const bool isGet = request.method() == QHttpServerRequest::Method::Get;
    const bool isPost = request.method() == QHttpServerRequest::Method::Post;

    if (!path.startsWith(QLatin1String("/api/"))) {
        if (!isGet) {
            Reply(responder, 405, ErrorBody("pages are only read (GET)"));
            return true;
        }
        if (path == QLatin1String("/") || path == QLatin1String("/index.html"))
            ServePage(QStringLiteral("index.html"), request, socket);
        else if (path == QLatin1String("/enter"))
            ServePage(QStringLiteral("enter.html"), request, socket);
        else if (path.startsWith(QLatin1String("/web/")))
            ServePage(path.mid(5), request, socket);
        else
            Reply(responder, 404, ErrorBody("no such page"));
        return true;
    }

    if (path == QLatin1String("/api/events")) {
        Reply(responder, 400, ErrorBody("/api/events is a WebSocket"));
        return true;
    }
    if (path == QLatin1String("/api/state")) {
        if (!isGet) {
            Reply(responder, 405, ErrorBody("GET /api/state"));
            return true;
        }
        if (!FGame) {
            Reply(responder, 503, ErrorBody("no game is being played"));
            return true;
        }
        Reply(responder, 200, StateText());
        return true;
    }

    static const QStringList kActions { QStringLiteral("/api/dart"), QStringLiteral("/api/checkin"),
                                        QStringLiteral("/api/undo"), QStringLiteral("/api/cleardart") };
    if (!kActions.contains(path)) {
        Reply(responder, 404, ErrorBody("no such request (state, dart, checkin, undo, cleardart, events)"));
        return true;
    }
    if (!isPost) {
        Reply(responder, 405, ErrorBody("this request is a POST"));
        return true;
    }
    bool lengthGiven = false;
    const qlonglong declared = request.value(QByteArrayLiteral("content-length")).trimmed().toLongLong(&lengthGiven);
    if (request.body().size() > FConfig.maxBodyBytes || (lengthGiven && declared > FConfig.maxBodyBytes)) {
        Reply(responder, 413,
              ErrorBody("the body is larger than " + std::to_string(FConfig.maxBodyBytes) + " bytes"));
        return true;
    }
    const QByteArray authorization = request.value(QByteArrayLiteral("authorization")).trimmed();
    const QByteArray given
        = authorization.startsWith("Bearer ") ? authorization.mid(7).trimmed() : QByteArray();
    if (!ApiToken::Matches(FConfig.token, given)) {
        Reply(responder, 401, ErrorBody("the pairing token is missing or wrong (header Authorization: Bearer TOKEN)"));
        return true;
    }
    if (!FGame) {
        Reply(responder, 503, ErrorBody("no game is being played"));
        return true;
    }
    ApiOutcome outcome;
    if (path == QLatin1String("/api/dart")) {
        ApiDart dart;
        std::string error;
        if (!ParseApiDart(request.body(), dart, error)) {
            Reply(responder, 400, ErrorBody(error));
            return true;
        }
        outcome = FGame->Dart(dart);
    } else {
        const QByteArray body = request.body().trimmed();
        if (!body.isEmpty() && !QJsonDocument::fromJson(body).isObject()) {
            Reply(responder, 400, ErrorBody("the body must be empty or a JSON object"));
            return true;
        }
        if (path == QLatin1String("/api/checkin"))
            outcome = FGame->Checkin();
        else if (path == QLatin1String("/api/undo"))
            outcome = FGame->Undo();
        else
            outcome = FGame->ClearDart();
    }
    if (!outcome.Ok()) {
        Reply(responder, outcome.status, ErrorBody(outcome.message));
        return true;
    }
    Reply(responder, outcome.status, QByteArrayLiteral("{\"ok\":true}"));
    NotifyChanged();
    return true;
}

void ApiServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    Reply(responder, 404, ErrorBody("no such page"));
}

void ApiServer::ServePage(const QString& name, const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    // Only plain names of the web folder itself: nothing outside it can be named.
    static const QRegularExpression kName(QStringLiteral("^[a-z0-9][a-z0-9-]*\\.(html|css|js|svg|png)$"));
    const auto match = kName.match(name);
    QFile file(QDir(FConfig.webFolder).filePath(name));
    if (FConfig.webFolder.isEmpty() || !match.hasMatch() || !file.open(QIODevice::ReadOnly)) {
        Reply(responder, 404, ErrorBody("no such page"));
        return;
    }
    static const QHash<QString, QByteArray> kTypes {
        { QStringLiteral("html"), "text/html; charset=utf-8" },
        { QStringLiteral("css"), "text/css; charset=utf-8" },
        { QStringLiteral("js"), "text/javascript; charset=utf-8" },
        { QStringLiteral("svg"), "image/svg+xml" },
        { QStringLiteral("png"), "image/png" },
    };
    responder.write(file.readAll(),
                    { { "Content-Type", kTypes.value(match.captured(1)) },
                      { "Cache-Control", "no-cache" },
                      { "X-Content-Type-Options", "nosniff" },
                      { "Referrer-Policy", "no-referrer" },
                      { "X-Frame-Options", "DENY" },
                      { "Content-Security-Policy",
                        "default-src 'self'; connect-src 'self'; img-src 'self' data:; frame-ancestors 'none'" } },
                    Status::Ok);
}

void ApiServer::OnWebSocket()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        if (!socket)
            continue;
        const QHostAddress peer = socket->peerAddress();
        if (!AddressAllowed(peer, FConfig.allowLocalNetwork)) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("address not allowed"));
            socket.release()->deleteLater();
            continue;
        }
        if (socket->requestUrl().path() != QLatin1String("/api/events") || !FLimiter.Allow(Plain(peer).toString())
            || static_cast<int>(FClients.size()) >= FConfig.maxEventClients) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("refused"));
            socket.release()->deleteLater();
            continue;
        }
        QWebSocket* client = socket.release();
        client->setParent(this);
        FClients.push_back(client);
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            FClients.erase(std::remove(FClients.begin(), FClients.end(), client), FClients.end());
            client->deleteLater();
        });
        // Whatever a client sends is not listened to: the socket only pushes.
        client->sendTextMessage(QString::fromUtf8(StateText()));
    }
}

void ApiServer::NotifyChanged()
{
    if (FPushPending)
        return;
    FPushPending = true;
    QTimer::singleShot(0, this, &ApiServer::PushState);
}

void ApiServer::PushState()
{
    FPushPending = false;
    if (FClients.empty())
        return;
    const QString text = QString::fromUtf8(StateText());
    for (QWebSocket* client : FClients)
        client->sendTextMessage(text);
}

QByteArray ApiServer::StateText()
{
    if (!FGame)
        return QByteArrayLiteral("{\"game\":null}");
    const std::string text
        = FGame->State().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

} // namespace ochebox
