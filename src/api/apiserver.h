#pragma once

#include "api/ratelimiter.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QWebSocket;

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
// token, 403 an address outside the allowed ones, 404, 405, 409 not possible in
// the game now, 413 a body too large, 429 too many requests of one address,
// 503 no game open.
class ApiServer : public QAbstractHttpServer {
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
        qsizetype maxBodyBytes = 4096;
        double requestsPerSecond = 20;
        double requestBurst = 40;
        int maxEventClients = 100;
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
    // Whether a request from address is served under this configuration.
    static bool AddressAllowed(const QHostAddress& address, bool allowLocalNetwork);

    // For tests: listen on every interface whatever allowLocalNetwork says, so
    // that a request from another address reaches the address check.
    void SetListenEverywhere(bool on) { FListenEverywhere = on; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void OnWebSocket();
    void PushState();
    QByteArray StateText();
    void ServePage(const QString& name, const QHttpServerRequest& request, QTcpSocket* socket);

    Config FConfig;
    quint16 FPort = 0;
    GameApi* FGame = nullptr;
    bool FListenEverywhere = false;
    bool FPushPending = false;
    RateLimiter FLimiter;
    std::vector<QWebSocket*> FClients;
};

} // namespace ochebox
