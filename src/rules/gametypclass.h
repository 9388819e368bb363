#pragma once

#include <cstdint>
#include <string>

namespace ochebox {

// A colour as a 32-bit number: red in the lowest byte (R + 256*G + 65536*B);
// the highest byte is ignored.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Decoding of hit-map colours into field codes.
class Gametypclass {
public:
    // The field code under a pixel of the hit map: the first matching colour rule
    // decides; a colour that no rule names is a miss "0". Never fails.
    static std::string Calcvisiblepoints(TColor tc);

    // The colour in which the hit map paints a field (the inverse of Calcvisiblepoints
    // for every board field; "0" and unknown codes give the background colour).
    static TColor ColorOfField(const std::string& code);
};

} // namespace ochebox
