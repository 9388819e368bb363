/*
 * Parses and queries HTTP/1.x request heads. ParseRequestHead splits the head into lines, checks
 * the request line, version and path, stores each header with a lower-case name and trimmed value,
 * and then checks Host and Content-Length; HttpRequest's accessors read those pairs by exact
 * lower-case name.
 */
#include "api/httprequest.h"

#include <QUrl>

namespace ochebox {

namespace {

// The characters of a header name (RFC 9110 "token").
bool IsToken(const QByteArray& text)
{
    // An empty method or header name is no token.
    if (text.isEmpty())
        return false;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// Comma-separated list, compared without case: "Keep-Alive, Upgrade" holds "upgrade".
bool HasToken(const QByteArray& list, const char* token)
{
    for (const QByteArray& item : list.split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Sets the status and message and returns false, so a parse step fails in one return statement.
bool Fail(int* status, QByteArray* error, int code, const char* message)
{
    *status = code;
    *error = message;
    return false;
}

} // namespace

// Repeated lines are joined: two "accept" lines "a" and "b" give "a, b"; the name must be lower
// case to match.
QByteArray HttpRequest::Value(const QByteArray& name) const
{
    QByteArray value;
    for (const auto& [key, text] : headers) {
        if (key != name)
            continue;
        if (!value.isEmpty())
            value += ", ";
        value += text;
    }
    return value;
}

bool HttpRequest::Has(const QByteArray& name) const
{
    for (const auto& header : headers)
        if (header.first == name)
            return true;
    return false;
}

// HTTP/1.0 closes unless keep-alive is listed; HTTP/1.1 stays open unless close is listed.
bool HttpRequest::KeepAlive() const
{
    const QByteArray connection = Value("connection");
    if (minorVersion == 0)
        return HasToken(connection, "keep-alive");
    return !HasToken(connection, "close");
}

bool HttpRequest::IsWebSocketUpgrade() const
{
    return method == "GET" && HasToken(Value("upgrade"), "websocket");
}

bool ParseRequestHead(const QByteArray& head, HttpRequest& request, int* status, QByteArray* error)
{
    // Split on LF with a trailing CR dropped per line, so heads ending lines with a bare LF parse
    // too.
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QList<QByteArray> parts = lines.value(0).split(' ');
    // The target must start with '/': absolute-form and "*" targets are refused.
    if (parts.size() != 3 || parts[0].isEmpty() || !IsToken(parts[0]) || !parts[1].startsWith('/'))
        return Fail(status, error, 400, "the request line is not \"METHOD /path HTTP/1.1\"");
    if (parts[2] == "HTTP/1.1")
        request.minorVersion = 1;
    else if (parts[2] == "HTTP/1.0")
        request.minorVersion = 0;
    else
        return Fail(status, error, 505, "only HTTP/1.0 and HTTP/1.1 are spoken here");
    request.method = parts[0];
    request.target = parts[1];
    // A scheme and host are put before the target only so QUrl can parse it; StrictMode refuses
    // malformed percent escapes.
    const QUrl url = QUrl::fromEncoded("http://host" + parts[1], QUrl::StrictMode);
    if (!url.isValid())
        return Fail(status, error, 400, "the request's path is malformed");
    request.path = url.path(QUrl::FullyDecoded);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        if (line.startsWith(' ') || line.startsWith('\t'))
            return Fail(status, error, 400, "a header line is continued on the next (obsolete folding)");
        const qsizetype colon = line.indexOf(':');
        // colon <= 0 covers both a line without ':' (-1) and an empty name.
        const QByteArray name = line.left(colon).toLower();
        if (colon <= 0 || !IsToken(name))
            return Fail(status, error, 400, "a header line is not \"Name: value\"");
        request.headers.append({ name, line.mid(colon + 1).trimmed() });
    }

    int hosts = 0;
    QByteArray length;
    for (const auto& [name, value] : request.headers) {
        if (name == "host")
            ++hosts;
        if (name == "content-length") {
            // The same Content-Length repeated is accepted; only differing values are refused.
            if (!length.isNull() && length != value)
                return Fail(status, error, 400, "Content-Length is given twice");
            length = value;
        }
    }
    if (hosts > 1 || (hosts == 0 && request.minorVersion == 1))
        return Fail(status, error, 400, "an HTTP/1.1 request names its Host once");
    return true;
}

} // namespace ochebox
