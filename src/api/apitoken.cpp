/*
 * Makes and checks the pairing token. Generate draws 24 random bytes from the system generator and
 * encodes them as base64url without padding. Matches compares a given token with the expected one,
 * and IsWellFormed accepts 16 to 128 base64url characters.
 */
#include "api/apitoken.h"

#include <QRandomGenerator>

#include <array>

namespace ochebox {

QByteArray ApiToken::Generate()
{
    std::array<quint32, 6> words {};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray raw(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(sizeof(words)));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool ApiToken::Matches(const QByteArray& expected, const QByteArray& given)
{
    if (expected.isEmpty())
        return false;
    // Every byte of the expected token is compared, whatever was given.
    unsigned diff = static_cast<unsigned>(expected.size() ^ given.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        diff |= static_cast<unsigned char>(expected[i] ^ g);
    }
    return diff == 0;
}

bool ApiToken::IsWellFormed(const QByteArray& text)
{
    if (text.size() < 16 || text.size() > 128)
        return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace ochebox
