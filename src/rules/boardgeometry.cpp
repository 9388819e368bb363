/*
 * Maps hit-map pixels to dartboard fields and back, all from the constants in BoardGeometry.
 * FieldOfPixel classifies a point as drawn: the ring by radius, measured from the outer centre
 * past kOuterCentreFromRadius; the sector by its angle from the bull's centre; ring and radial
 * wires come out as Wire. ScoredFieldOfPixel starts from that result and only re-splits Wire
 * pixels at each wire's middle, so a dart always lands in a field. MiddleOf goes the other way,
 * from a field code to a clickable pixel, and CodeOf turns a Field into its code text.
 */
#include "rules/boardgeometry.h"

#include "rules/fieldcode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ochebox {

BoardGeometry::Field BoardGeometry::FieldOfPixel(double x, double y)
{
    const double dx = x - kCentreX;
    const double dy = y - kCentreY;
    const double innerRadius = std::sqrt(dx * dx + dy * dy);
    double r = innerRadius;
    if (r >= kOuterCentreFromRadius) {
        // Past the switch a pixel never falls back into the inner singles (where
        // the outer centre is nearer, that left a thin arc of single inside the
        // wire).
        const double ox = x - kOuterCentreX;
        const double oy = y - kOuterCentreY;
        r = std::max(std::sqrt(ox * ox + oy * oy), kInnerSingleTo);
    }

    // Below 135.6, r is still the distance from the bull's centre, so the bull rings never use the
    // outer centre.
    if (r < kBullsEyeTo)
        return { Region::BullsEye, 25 };
    if (r < kBullsEyeWireTo)
        return { Region::Wire, 0 };
    if (r < kSingleBullTo)
        return { Region::SingleBull, 25 };
    if (r < kSingleBullWireTo)
        return { Region::Wire, 0 };

    Region ring;
    if (r < kInnerSingleTo)
        ring = Region::InnerSingle;
    else if (r < kInnerSingleWireTo)
        return { Region::Wire, 0 };
    else if (r < kTrebleTo)
        ring = Region::Treble;
    else if (r < kTrebleWireTo)
        return { Region::Wire, 0 };
    else if (r < kOuterSingleTo)
        ring = Region::OuterSingle;
    else if (r < kOuterSingleWireTo)
        return { Region::Wire, 0 };
    else if (r < kDoubleTo)
        ring = Region::Double;
    else if (r < kDoubleWireTo)
        return { Region::Wire, 0 };
    else
        return { Region::Background, 0 };

    // Clockwise from straight up; y grows downwards.
    double angle = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    if (angle < 0.0)
        angle += 360.0;
    // Shifting by 9 degrees makes each sector start at a multiple of 18. Straight up gives 9,
    // which is sector 0, segment 20. An angle of 350 gives 359, sector 19, segment 5. An angle of
    // 351 wraps to 0 and is segment 20 again.
    const double shifted = std::fmod(angle + kFirstBoundaryDegrees, 360.0);
    const int sector = static_cast<int>(shifted / kSectorDegrees) % 20;

    // Distance from the nearest sector boundary, measured across the radial wire.
    const double intoSector = shifted - sector * kSectorDegrees;
    const double fromBoundary = std::min(intoSector, kSectorDegrees - intoSector);
    // The perpendicular distance to the boundary line is the radius times the sine of the angle
    // gap. At radius 100, a gap of 0.5 degrees is about 0.87 pixels, under 1.5, so the pixel is a
    // wire. The bull's radius is used here even in the outer rings.
    if (innerRadius * std::sin(fromBoundary * std::numbers::pi / 180.0) < kRadialWireHalfWidth)
        return { Region::Wire, 0 };

    return { ring, kSegmentOrder[static_cast<std::size_t>(sector)] };
}

BoardGeometry::Field BoardGeometry::ScoredFieldOfPixel(double x, double y)
{
    const Field drawn = FieldOfPixel(x, y);
    if (drawn.region != Region::Wire)
        return drawn;
    const double dx = x - kCentreX;
    const double dy = y - kCentreY;
    const double innerR = std::sqrt(dx * dx + dy * dy);
    const double ox = x - kOuterCentreX;
    const double oy = y - kOuterCentreY;
    const double outerR = std::sqrt(ox * ox + oy * oy);
    const auto middle = [](double from, double to) { return (from + to) / 2.0; };
    // The bull's eye wire splits at 10.95 from the centre, and the single bull's wire at 25.
    if (innerR < middle(kBullsEyeTo, kBullsEyeWireTo))
        return { Region::BullsEye, 25 };
    if (innerR < middle(kSingleBullTo, kSingleBullWireTo))
        return { Region::SingleBull, 25 };
    Region ring;
    // Past the bull wires, ring wires are judged by their distance from the outer centre. Any wire
    // under 153.6 from it lies at or inside the treble ring, and that includes radial wires down
    // among the inner singles, which the comparison then gives to InnerSingle.
    if (outerR < middle(kTrebleTo, kTrebleWireTo)) {
        // The inner singles end on a circle about the bull, the treble ring
        // begins on one about the outer centre: the nearer edge decides.
        ring = innerR - kInnerSingleTo < kInnerSingleWireTo - outerR ? Region::InnerSingle : Region::Treble;
    } else if (outerR < middle(kOuterSingleTo, kOuterSingleWireTo)) {
        ring = Region::OuterSingle;
    } else if (outerR < kDoubleWireTo) {
        ring = Region::Double;
    } else {
        return { Region::Background, 0 };
    }
    // The sector boundary runs down the middle of a radial wire.
    double angle = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    if (angle < 0.0)
        angle += 360.0;
    const double shifted = std::fmod(angle + kFirstBoundaryDegrees, 360.0);
    const int sector = static_cast<int>(shifted / kSectorDegrees) % 20;
    return { ring, kSegmentOrder[static_cast<std::size_t>(sector)] };
}

bool BoardGeometry::MiddleOf(std::string_view code, int& x, int& y)
{
    if (!IsBoardFieldCode(code))
        return false;
    const int segment = GetBaseValue(code);
    double radius = 0.0;
    // The middle radii are: SS25 17.75; T 145.6 and D 233.4, both beyond 135.6 and so measured
    // from the outer centre; LS 189.7; the inner single 80.8. D25 sits at the centre.
    if (code == "SS25")
        radius = (kBullsEyeWireTo + kSingleBullTo) / 2;
    else if (code == "D25")
        radius = 0.0;
    else if (code.front() == 'T')
        radius = (kInnerSingleWireTo + kTrebleTo) / 2;
    else if (code.front() == 'D')
        radius = (kOuterSingleWireTo + kDoubleTo) / 2;
    else if (code.starts_with("LS"))
        radius = (kTrebleWireTo + kOuterSingleTo) / 2;
    else
        radius = (kSingleBullWireTo + kInnerSingleTo) / 2;
    double degrees = 0.0; // the bull: straight up from the centre
    // Each sector's middle lies at its index times 18 degrees; a segment not in the order, such as
    // 25, keeps 0. For T20, index 0: x = lround(330.4) = 330 and y = lround(320.9 - 145.6) = 175.
    for (std::size_t i = 0; i < kSegmentOrder.size(); ++i)
        if (kSegmentOrder[i] == segment)
            degrees = static_cast<double>(i) * kSectorDegrees;
    const bool outer = radius >= kOuterCentreFromRadius;
    const double angle = degrees * std::numbers::pi / 180.0;
    x = static_cast<int>(std::lround((outer ? kOuterCentreX : kCentreX) + radius * std::sin(angle)));
    y = static_cast<int>(std::lround((outer ? kOuterCentreY : kCentreY) - radius * std::cos(angle)));
    return true;
}

std::string BoardGeometry::CodeOf(const Field& field)
{
    const std::string n = std::to_string(field.segment);
    switch (field.region) {
    case Region::BullsEye:
        return "D25";
    case Region::SingleBull:
        return "SS25";
    case Region::InnerSingle:
        return "SS" + n;
    case Region::Treble:
        return "T" + n;
    case Region::OuterSingle:
        return "LS" + n;
    case Region::Double:
        return "D" + n;
    case Region::Background:
    case Region::Wire:
        break;
    }
    return "0";
}

bool BoardGeometry::IsBlackSegment(int segment)
{
    switch (segment) {
    case 20:
    case 18:
    case 13:
    case 10:
    case 2:
    case 3:
    case 7:
    case 8:
    case 14:
    case 12:
        return true;
    default:
        return false;
    }
}

} // namespace ochebox
