/*
 * ApiClient joins its base URL and a path for each request. It then blocks in a local event loop
 * until the reply finishes or ten seconds pass, and returns the HTTP status with the body parsed
 * as a JSON object. EventListener subscribes to text messages before it opens its socket, so it
 * keeps every state pushed from the moment of connecting.
 */
#pragma once
// A blocking HTTP client and a WebSocket listener for the API tests.

#include <QByteArray>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

#include <vector>

// status stays 0 when no HTTP status arrives, for example on a timeout. json is empty when the
// body is not a JSON object.
struct ApiReply {
    int status = 0;
    QJsonObject json;
};

class ApiClient {
public:
    explicit ApiClient(QString base)
        : FBase(std::move(base))
    {
    }

    ApiReply Post(const QString& path, const QByteArray& body, const QByteArray& token)
    {
        QNetworkRequest request(QUrl(FBase + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // A null token sends no Authorization header. An empty but non-null token still sends
        // "Bearer " with nothing after it.
        if (!token.isNull())
            request.setRawHeader("Authorization", "Bearer " + token);
        return Wait(FManager.post(request, body));
    }

    ApiReply Get(const QString& path)
    {
        return Wait(FManager.get(QNetworkRequest(QUrl(FBase + path))));
    }

private:
    ApiReply Wait(QNetworkReply* reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // After ten seconds the loop quits anyway, and the reply is read as it stands.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        ApiReply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.json = QJsonDocument::fromJson(reply->readAll()).object();
        // The reply is freed on a later pass of the event loop, not here.
        reply->deleteLater();
        return result;
    }

    QString FBase;
    QNetworkAccessManager FManager;
};

// Collects the states pushed to /api/events.
class EventListener {
public:
    std::vector<QJsonObject> states;

    bool Connect(const QString& url)
    {
        // Connected before open, so a state pushed right on connecting is caught.
        QObject::connect(&FSocket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            states.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QEventLoop loop;
        QObject::connect(&FSocket, &QWebSocket::connected, &loop, &QEventLoop::quit);
        // The wait ends on connection, on disconnection or after ten seconds, whichever comes
        // first.
        QObject::connect(&FSocket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        FSocket.open(QUrl(url));
        loop.exec();
        // Success means only that the socket is connected at the end of the wait.
        return FSocket.state() == QAbstractSocket::ConnectedState;
    }
    QAbstractSocket::SocketState State() const { return FSocket.state(); }
    QWebSocket& Socket() { return FSocket; }

private:
    QWebSocket FSocket;
};
