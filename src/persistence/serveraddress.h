#pragma once

#include <string>

namespace ochebox {

// The address of a club server: a PostgreSQL URL
// "postgresql://user@host:port/dbname" (or "postgres://..."). The program never
// keeps a password: an address that carries one (in the user part or as a
// "password" parameter) is refused; libpq's password file or service file, or a
// server that trusts the club's network, supplies it.
class ServerAddress {
public:
    // Whether text is such an address (a PostgreSQL URL without a password);
    // when not, false and a reason in words that never repeats a password.
    static bool Check(const std::string& text, std::string& reason);
    // Whether text is meant as a server address at all (it starts with
    // "postgresql://" or "postgres://"); anything else means the local file.
    static bool IsServer(const std::string& text);
    // The host named by the address ("localhost" when it names none, the socket
    // folder when it is one).
    static std::string Host(const std::string& text);
    // user@host:port/dbname as far as given; for messages and the start screen.
    static std::string Describe(const std::string& text);
};

} // namespace ochebox
