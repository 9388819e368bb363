#include "support/nickname.h"

#include "support/utf8text.h"

namespace ochebox {

namespace {

// The small letter of a capital of the Latin, Greek and Cyrillic alphabets
// (the code point itself for anything else), so that "JÖRG", "Jörg" and "jörg"
// are one name.
char32_t Lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        if (c == 0x178)
            return 0xFF;
        // Latin Extended-A pairs a capital with the small letter after it; two runs
        // start the pairs on an odd code point.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        return (c % 2 == (oddRun ? 1u : 0u)) ? c + 1 : c;
    }
    if (c == 0x1E9E)
        return 0xDF;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c == 0x3C2) // final sigma
        return 0x3C3;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

// The code points of valid UTF-8 text, each made small.
std::u32string Folded(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(Lower(c));
        i += length;
    }
    return out;
}

} // namespace

bool SameNickname(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (!IsValidUtf8(a) || !IsValidUtf8(b))
        return false;
    return Folded(a) == Folded(b);
}

std::optional<std::string> RepeatedNickname(const std::vector<std::string>& names)
{
    for (std::size_t i = 1; i < names.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (SameNickname(names[i], names[j]))
                return names[i];
    return std::nullopt;
}

} // namespace ochebox
