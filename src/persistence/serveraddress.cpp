/*
 * Picks apart a PostgreSQL URL by plain string splitting, without validating the host or port.
 * Split cuts off the scheme, then the parameters after "?", the database after the first "/", and
 * the user before the last "@". Parameter looks up one query item. Check, Host and Describe all
 * work from these parts and decode percent escapes only where they read a value.
 */
#include "persistence/serveraddress.h"

#include <algorithm>
#include <cctype>

namespace ochebox {

namespace {

struct Parts {
    std::string user;
    // Only whether a password was present is kept; Split discards its text.
    bool hasPassword = false;
    std::string hostPort;
    std::string database;
    std::string parameters;
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

size_t SchemeLength(const std::string& text)
{
    const std::string lower = Lower(text.substr(0, 13));
    if (lower.rfind("postgresql://", 0) == 0)
        return 13;
    if (lower.rfind("postgres://", 0) == 0)
        return 11;
    return 0;
}

std::string Decode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decodes %XX escapes, so "%2F" becomes "/"; a "%" not followed by two hex digits is kept
        // as it is.
        if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

Parts Split(const std::string& text)
{
    Parts parts;
    std::string rest = text.substr(SchemeLength(text));
    const auto question = rest.find('?');
    if (question != std::string::npos) {
        parts.parameters = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    const auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos)
        parts.database = rest.substr(slash + 1);
    // The last "@" is used, so an unencoded "@" inside the user part stays with the user.
    const auto at = authority.rfind('@');
    if (at != std::string::npos) {
        std::string user = authority.substr(0, at);
        const auto colon = user.find(':');
        if (colon != std::string::npos) {
            parts.hasPassword = true;
            user = user.substr(0, colon);
        }
        parts.user = user;
        authority = authority.substr(at + 1);
    }
    parts.hostPort = authority;
    return parts;
}

// The value of a parameter ("host" in "?host=/run/x&port=5432"), decoded.
std::string Parameter(const std::string& parameters, const std::string& name, bool& found)
{
    found = false;
    size_t start = 0;
    while (start <= parameters.size()) {
        const auto end = std::min(parameters.find('&', start), parameters.size());
        const std::string item = parameters.substr(start, end - start);
        const auto equals = item.find('=');
        // Names match after decoding and lower-casing, and an item without "=" counts as found
        // with an empty value, so a bare "password" item is still refused by Check.
        if (Lower(Decode(item.substr(0, equals))) == name) {
            found = true;
            return equals == std::string::npos ? "" : Decode(item.substr(equals + 1));
        }
        start = end + 1;
    }
    return "";
}

} // namespace

bool ServerAddress::IsServer(const std::string& text)
{
    return SchemeLength(text) > 0;
}

bool ServerAddress::Check(const std::string& text, std::string& reason)
{
    if (!IsServer(text)) {
        reason = "a club server is given as postgresql://user@host:port/dbname";
        return false;
    }
    for (char c : text) {
        // Spaces and control characters are refused before any splitting.
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
            reason = "the server address holds a blank or a control character";
            return false;
        }
    }
    const Parts parts = Split(text);
    bool found = false;
    Parameter(parts.parameters, "password", found);
    if (parts.hasPassword || found) {
        reason = "the server address holds a password; the program keeps none: put it into the password file "
                 "(~/.pgpass) or a service file instead";
        return false;
    }
    return true;
}

std::string ServerAddress::Host(const std::string& text)
{
    const Parts parts = Split(text);
    bool found = false;
    const std::string host = Parameter(parts.parameters, "host", found);
    if (found && !host.empty())
        return host;
    std::string hostPort = Decode(parts.hostPort);
    // A bracketed IPv6 host loses its brackets: "[::1]:5432" gives "::1".
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        return hostPort.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    hostPort = hostPort.substr(0, hostPort.find(':'));
    return hostPort.empty() ? "localhost" : hostPort;
}

std::string ServerAddress::Describe(const std::string& text)
{
    const Parts parts = Split(text);
    std::string out;
    if (!parts.user.empty())
        out += Decode(parts.user) + "@";
    out += Host(text);
    bool found = false;
    std::string port = Parameter(parts.parameters, "port", found);
    const std::string hostPort = Decode(parts.hostPort);
    const auto colon = hostPort.rfind(':');
    if (!found && colon != std::string::npos && hostPort.find(']', colon) == std::string::npos)
        port = hostPort.substr(colon + 1);
    if (!port.empty())
        out += ":" + port;
    if (!parts.database.empty())
        out += "/" + Decode(parts.database);
    return out;
}

} // namespace ochebox
