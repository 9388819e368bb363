/*
 * Converts between board field codes and the colours the hit map paints them in. ColorOfField puts
 * the field kind in the red and blue bytes and the segment number in green: the number itself for
 * black segments, 256 minus it for white ones. Calcvisiblepoints reads the bytes back through an
 * ordered chain of rules, and the first rule that matches decides the code.
 */
#include "rules/gametypclass.h"

#include "rules/fieldcode.h"

namespace ochebox {

namespace {

// Black segments of the board; the others are white.
bool IsBlackSegment(int n)
{
    // The ten listed numbers store their segment number directly in green; every other number
    // stores 256 minus it.
    switch (n) {
    case 20: case 18: case 13: case 10: case 2: case 3: case 7: case 8: case 14: case 12:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string Gametypclass::Calcvisiblepoints(TColor tc)
{
    // The byte layout follows RGBColor: red is the lowest byte, then green, then blue.
    const int r = static_cast<int>(tc & 0xFF);
    const int g = static_cast<int>((tc >> 8) & 0xFF);
    const int b = static_cast<int>((tc >> 16) & 0xFF);
    // This undoes the white-segment encoding: green 255 gives "1", and green 236 gives "20".
    const std::string inverse = std::to_string(256 - g);
    const std::string direct = std::to_string(g);

    if (r == 212 && g == 212 && b == 225)
        return "0";
    if (r == 255 && b == 255)
        return "LS" + inverse;
    if (r == 254 && b == 255)
        return "SS" + inverse;
    if (r == 0 && b == 0)
        return "LS" + direct;
    if (r == 1 && b == 0)
        return "SS" + direct;
    // The single bull SS25 is RGB(0, 231, 1): red 0, green above 200, blue 1, so the result is
    // "SS" + (256 - 231) = "SS25". White doubles and trebles also land here, with blue 2 or 3.
    if (r == 0 && g > 200) {
        if (b == 3)
            return "T" + inverse;
        if (b == 2)
            return "D" + inverse;
        return "SS" + inverse;
    }
    // The bull double D25 is RGB(255, 25, 2), which gives "D25". Black doubles and trebles also
    // land here; with blue 0 or 1 the result is only the number.
    if (r == 255 && b < 4) {
        if (b == 3)
            return "T" + direct;
        if (b == 2)
            return "D" + direct;
        return direct;
    }
    return "0";
}

// Any code that cannot be parsed, or that names no board field, gives the background colour, which
// decodes back to "0".
TColor Gametypclass::ColorOfField(const std::string& code)
{
    static constexpr TColor kBackground = RGBColor(212, 212, 225);
    if (code == "SS25")
        return RGBColor(0, 231, 1);
    if (code == "D25")
        return RGBColor(255, 25, 2);
    int n = 0;
    std::string kind;
    // A "T" or "D" prefix is one character; "LS" and "SS" are two, so those codes need at least
    // three characters.
    if (code.size() >= 2 && (code[0] == 'T' || code[0] == 'D')) {
        kind = code.substr(0, 1);
        if (!ParseInteger(std::string_view(code).substr(1), n))
            return kBackground;
    } else if (code.size() >= 3 && (code.rfind("LS", 0) == 0 || code.rfind("SS", 0) == 0)) {
        kind = code.substr(0, 2);
        if (!ParseInteger(std::string_view(code).substr(2), n))
            return kBackground;
    } else {
        return kBackground;
    }
    // 25 is valid only in the two bull codes handled above.
    if (n < 1 || n > 20)
        return kBackground;
    const bool black = IsBlackSegment(n);
    // LS20 (black) becomes RGB(0, 20, 0). LS1 (white) becomes RGB(255, 255, 255), which the r 255
    // / b 255 rule decodes as "LS" + (256 - 255) = "LS1".
    if (kind == "LS")
        return black ? RGBColor(0, n, 0) : RGBColor(255, 256 - n, 255);
    if (kind == "SS")
        return black ? RGBColor(1, n, 0) : RGBColor(254, 256 - n, 255);
    if (kind == "D")
        return black ? RGBColor(255, n, 2) : RGBColor(0, 256 - n, 2);
    return black ? RGBColor(255, n, 3) : RGBColor(0, 256 - n, 3);
}

} // namespace ochebox
