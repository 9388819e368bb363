#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ochebox {

// The dartboard as drawn in the 659 x 650 hit-map frame: ring radii, the two
// centres, the segment order and the wire widths. Every board picture and the hit
// map are made from this one description.
class BoardGeometry {
public:
    static constexpr int kWidth = 659;
    static constexpr int kHeight = 650;

    // Centre of the bull and of the inner rings; the angle is always measured from it.
    static constexpr double kCentreX = 332.6;
    static constexpr double kCentreY = 317.8;
    // The rings from the treble ring outwards are drawn about 3 pixels lower and 2
    // further left. A pixel at this distance or more from the bull's centre is
    // measured from the outer centre instead; switching inside the wire between the
    // inner singles and the treble ring (rather than at its outer edge) keeps the
    // treble ring at its full width on the side where the two centres pull apart.
    static constexpr double kOuterCentreX = 330.4;
    static constexpr double kOuterCentreY = 320.9;
    static constexpr double kOuterCentreFromRadius = 135.6;

    // Outer edges of the rings, from the centre outwards.
    static constexpr double kBullsEyeTo = 9.4;
    static constexpr double kBullsEyeWireTo = 12.5;
    static constexpr double kSingleBullTo = 23.0;
    static constexpr double kSingleBullWireTo = 27.0;
    static constexpr double kInnerSingleTo = 134.6;
    static constexpr double kInnerSingleWireTo = 139.0;
    static constexpr double kTrebleTo = 152.2;
    static constexpr double kTrebleWireTo = 155.0;
    static constexpr double kOuterSingleTo = 224.4;
    static constexpr double kOuterSingleWireTo = 227.2;
    static constexpr double kDoubleTo = 239.6;
    static constexpr double kDoubleWireTo = 242.1;

    // A pixel closer than this to a sector boundary is on a radial wire (3 pixels
    // wide in all).
    static constexpr double kRadialWireHalfWidth = 1.5;
    static constexpr double kSectorDegrees = 18.0;
    // Sector boundaries lie at this angle + k * 18 degrees clockwise from straight up.
    static constexpr double kFirstBoundaryDegrees = 9.0;

    // Segment numbers clockwise from the top.
    static constexpr std::array<int, 20> kSegmentOrder { 20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9,
        12, 5 };

    enum class Region { Background, Wire, BullsEye, SingleBull, InnerSingle, Treble, OuterSingle, Double };

    struct Field {
        Region region = Region::Background;
        int segment = 0; // 1..20 in the segment rings, 25 for the bull, else 0
    };

    // What the board shows at (x, y) in hit-map pixels: the ring by its radius, the
    // segment by its angle, a wire between fields, or background beyond the double
    // ring. Defined for any position, inside the frame or not; fractional positions
    // serve pictures drawn larger than the hit map.
    static Field FieldOfPixel(double x, double y);

    // The field a dart at (x, y) is in. A dart never sticks in a wire: on a wire
    // it is in the nearer of the fields beside it (a ring wire splits at its
    // middle, a radial wire at the sector boundary, the wire at the double ring's
    // outer edge belongs to the double). Only beyond that wire is it a miss
    // (Background).
    static Field ScoredFieldOfPixel(double x, double y);

    // The field code of a field ("T20", "SS25", "D25"); "0" for wire and background.
    static std::string CodeOf(const Field& field);

    // The hit-map pixel in the middle of the field of a board field code
    // (IsBoardFieldCode: "T20", "LS5", "SS25", "D25"), where a player would
    // click for it. False, and x, y left alone, for "0" (a miss has no place)
    // and any other text.
    static bool MiddleOf(std::string_view code, int& x, int& y);

    // Black segments: 20, 18, 13, 10, 2, 3, 7, 8, 14, 12; the others are white.
    static bool IsBlackSegment(int segment);
};

} // namespace ochebox
