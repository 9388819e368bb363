#pragma once

#include "rules/gametypclass.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ochebox {

// The hit map: the 659 x 650 grid behind every board picture that names the field
// of each pixel, generated from BoardGeometry. It is kept twice: as drawn (wires
// between the fields, FieldIndex) and as scored (HitIndex): a dart on a wire is in
// the nearest field beside it, so only the background is a miss "0". Field,
// CalcHit and Color read the scored map; every field is coloured so that
// Gametypclass::Calcvisiblepoints decodes the colour back to its code.
//
// Pixels are stored as small field indexes: 0 background, 1 wire (drawn map
// only), 2..83 the 82 board fields. The map never changes once built; Shared() builds it on first use
// and every caller of the process reads the same object.
class HitMap {
public:
    static constexpr int kWidth = 659;
    static constexpr int kHeight = 650;
    static constexpr int kBackground = 0;
    static constexpr int kWire = 1;
    static constexpr int kIndexCount = 84;

    // Generates the map from the board geometry (a few tens of milliseconds);
    // prefer Shared().
    HitMap();

    // The one map of the process, built on first use (thread-safe). Never fails.
    static const HitMap& Shared();

    int Width() const { return kWidth; }
    int Height() const { return kHeight; }
    static bool Contains(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

    // The field index of the drawn board at a pixel (kWire on a wire); the
    // background index outside the map.
    int FieldIndex(int x, int y) const
    {
        return Contains(x, y) ? m_pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]
                              : kBackground;
    }
    // The field index a dart at the pixel scores (never kWire); the background
    // index outside the map.
    int HitIndex(int x, int y) const
    {
        return Contains(x, y) ? m_scored[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]
                              : kBackground;
    }
    // The field code a dart at the pixel scores ("T20", "SS25", ...; on a wire
    // the nearest field); "0" on the background and outside the map.
    const std::string& Field(int x, int y) const { return CodeOfIndex(HitIndex(x, y)); }
    // The colour of the field a dart at the pixel scores (the background colour
    // outside the map).
    TColor Color(int x, int y) const { return ColorOfIndex(HitIndex(x, y)); }

    // The field lookup of the board screens: a coordinate that is negative or
    // beyond the map becomes 0 (one past the last column or row is pulled onto the
    // last one instead, a position a click on the edge of a scaled picture can
    // round to); then the pixel is read. When both coordinates end at 0, *bothAtZero
    // is set (the screens show "fehler calc hit"); pixel (0, 0) is background, so
    // such a position is a miss "0".
    const std::string& CalcHit(int x, int y, bool* bothAtZero = nullptr) const;

    // How many pixels of the drawn board show the field code (0 for "0" and
    // unknown codes).
    int PixelCount(const std::string& code) const;

    // Row-major field indexes of the drawn board, Width() * Height() of them.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    // Row-major field indexes as scored (HitIndex), Width() * Height() of them.
    const std::vector<std::uint8_t>& ScoredPixels() const { return m_scored; }

    // The tables behind the indexes. Index outside 0..83: as background.
    static const std::string& CodeOfIndex(int index);
    static TColor ColorOfIndex(int index);
    static int ValueOfIndex(int index); // score value: 60 for T20, 0 for a miss
    static bool IsDoubleIndex(int index); // D1..D20 and D25
    // The index of a board field code; -1 for any other text ("0" included).
    static int IndexOfCode(const std::string& code);

    // Wire colour: light blue, decoded as "0".
    static constexpr TColor kWireColor = RGBColor(127, 145, 255);
    static constexpr TColor kBackgroundColor = RGBColor(212, 212, 225);

private:
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_scored;
    std::array<int, kIndexCount> m_counts {};
};

} // namespace ochebox
