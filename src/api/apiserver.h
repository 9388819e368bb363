#pragma once

#include "api/httpconnection.h"
#include "api/ratelimiter.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QTcpServer;
class QWebSocket;
class QWebSocketServer;

namespace ochebox {

class GameApi;

// The local HTTP and WebSocket server of the API:
//   GET  /api/state            the state of the game (no token needed)
//   POST /api/dart             {"field": "T20"} | {"mm": [x, y]} | {"px": [x, y]}, optional "aim"
//   POST /api/checkin, /api/undo, /api/cleardart
//   WS   /api/events           the state after every change, whoever made it
//   GET  /, /enter, /web/NAME  the scoreboard and entry pages of the web folder
// Every POST carries the pairing token in the header "Authorization: Bearer
// TOKEN" (never in the address, which proxies and browsers keep). Errors are
// JSON {"error": message} with their status: 400 malformed, 401 no or wrong
// token, 403 an address outside the allowed ones or a Host (or a WebSocket's
// Origin) not this server's, 404, 405, 408 a request that did not come in
// time, 409 not possible in the game now, 413 a body too large, 429 too many
// requests of one address, 503 no game open or too many scoreboards.
// The connections are read by HttpConnection within their limits; each
// address may hold only so many, and when the server or an address is full
// the connection that has waited longest for its request makes room.
class ApiServer : public QObject {
    Q_OBJECT
public:
    struct Config {
        QByteArray token;
        quint16 port = 0; // 0: any free port (tests)
        // Off: only this computer (loopback) is served and the server listens
        // on 127.0.0.1; on: the local network (private and link-local
        // addresses) as well, listening on every interface.
        bool allowLocalNetwork = false;
        // Where the pages are (index.html, enter.html, ...); empty: no pages.
        QString webFolder;
        // Names besides this computer's addresses, its host name and
        // "localhost" under which pages may reach the server (a name of the
        // home network's own); anything else in a Host is refused, so that
        // another site cannot read the state through a name of its own.
        QStringList allowedHosts;
        qsizetype maxBodyBytes = 4096; // of a request and of a WebSocket message
        qsizetype maxHeadBytes = 8192;
        int requestTimeoutMs = 5000; // for a head, a body, an idle connection
        double requestsPerSecond = 20;
        double requestBurst = 40;
        int maxConnections = 256; // HTTP connections in all
        int maxConnectionsPerAddress = 32;
        int maxEventClients = 100; // WebSocket clients in all
        int maxEventClientsPerAddress = 20;
        // States pushed to a scoreboard that it has not taken: beyond this it
        // is closed (it reconnects and gets the current state).
        qint64 maxUnsentEventBytes = 1 << 20;
    };

    explicit ApiServer(Config config, QObject* parent = nullptr);
    ~ApiServer() override;

    // Starts listening on the configured port; false and *error when the port
    // cannot be had.
    bool Start(QString* error = nullptr);
    // The port listened on (0 before Start).
    quint16 Port() const { return FPort; }
    // The game the requests play; not owned; null: no game open (503).
    void SetGame(GameApi* game);
    GameApi* Game() const { return FGame; }
    // The state changed (a dart, a check-in, a click at the screen): every
    // event client gets the new state once the current event is done.
    void NotifyChanged();
    int EventClients() const { return static_cast<int>(FClients.size()); }
    int Connections() const { return static_cast<int>(FConnections.size()); }
    // Whether a request from address is served under this configuration.
    static bool AddressAllowed(const QHostAddress& address, bool allowLocalNetwork);
    // Whether host (a Host header: name or address, with or without port)
    // names this server for a connection that reached it at local: an
    // address literal of local or of loopback, "localhost", this computer's
    // host name (also with ".local"), or one of allowed (any case).
    static bool HostAllowed(const QByteArray& host, const QHostAddress& local, const QStringList& allowed);

    // For tests: listen on every interface whatever allowLocalNetwork says, so
    // that a request from another address reaches the address check.
    void SetListenEverywhere(bool on) { FListenEverywhere = on; }

private:
    struct EventClient {
        QWebSocket* socket;
        QString address;
        qint64 unsent = 0;
    };

    void OnConnections();
    bool MakeRoom(const QString& address);
    void OnRequest(HttpConnection& connection, const HttpRequest& request);
    void OnUpgrade(HttpConnection& connection, const HttpRequest& request);
    void Forget(HttpConnection& connection);
    void OnWebSocket();
    void PushState();
    QByteArray StateText();
    void ServePage(const QString& name, HttpConnection& connection);

    Config FConfig;
    quint16 FPort = 0;
    GameApi* FGame = nullptr;
    bool FListenEverywhere = false;
    bool FPushPending = false;
    RateLimiter FLimiter;
    QTcpServer* FTcp = nullptr;
    QWebSocketServer* FWebSockets = nullptr;
    std::vector<HttpConnection*> FConnections;
    std::vector<EventClient> FClients;
};

} // namespace ochebox
