#pragma once

#include <QByteArray>

namespace ochebox {

// The pairing token of the API: a secret shared with the phone or camera that
// enters darts.
class ApiToken {
public:
    // A new token: 24 bytes of the system's random source, base64url (32
    // characters, safe in a header, a file and a QR code).
    static QByteArray Generate();
    // Whether a token given by a request equals the expected one; compares in a
    // time that does not depend on where they differ. An empty expected token
    // matches nothing.
    static bool Matches(const QByteArray& expected, const QByteArray& given);
    // Whether text has the form Generate makes (a token read from a file or
    // the command line): 16 to 128 characters of base64url.
    static bool IsWellFormed(const QByteArray& text);
};

} // namespace ochebox
