#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ochebox {

// One HTTP/1.x request as the API server reads it: the head parsed, the body
// (already limited in size) whole.
struct HttpRequest {
    QByteArray method; // "GET", "POST", ... as sent
    QByteArray target; // "/api/state?x=1" as sent
    QString path; // the target's path, percent-decoded
    int minorVersion = 1; // HTTP/1.0 or HTTP/1.1
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, values trimmed
    QByteArray body;

    // The value of header name (lower case); several lines of it joined with
    // ", "; empty when absent.
    QByteArray Value(const QByteArray& name) const;
    bool Has(const QByteArray& name) const;
    // Whether the connection stays open after the answer (HTTP/1.1 unless
    // "Connection: close", HTTP/1.0 only with "keep-alive").
    bool KeepAlive() const;
    // Whether this is the opening of a WebSocket (GET with "Upgrade: websocket").
    bool IsWebSocketUpgrade() const;
};

// Parses a request head: the request line and the header lines, up to and
// without the empty line that ends them. False and *status (400, 505) and
// *error (what was wrong) for a head that is not HTTP/1.0 or 1.1, a header
// line that is not "name: value", a continued (folded) line, an HTTP/1.1
// request without exactly one Host, or Content-Length given twice differently.
bool ParseRequestHead(const QByteArray& head, HttpRequest& request, int* status, QByteArray* error);

} // namespace ochebox
