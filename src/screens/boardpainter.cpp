/*
 * Paints the dartboard as layered vector shapes in hit-map coordinates taken from BoardGeometry.
 * Paint fills the background, draws the numbering ring and its numbers around the outer centre,
 * then stacks disks from the outside in. Each disk is filled plainly or sector by sector, by
 * clipping to the disk and drawing one wedge per sector, so every smaller disk paints over the
 * rings outside it. Radial wire strips and the bull's rings come last. StyleNamed supplies the
 * colours, and the painter's state is saved and restored around the whole picture.
 */
#include "screens/boardpainter.h"

#include "rules/boardgeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace ochebox {

namespace {

// Degrees to radians, for std::sin and std::cos.
constexpr double kDeg = std::numbers::pi / 180.0;

// A point at angle degrees clockwise from straight up, radius r from (cx, cy).
QPointF Polar(double cx, double cy, double degrees, double r)
{
    // Angle 0 points straight up and 90 to the right, so sin gives x; y is subtracted because it
    // grows downwards. For example, 90 degrees at r 10 gives (cx + 10, cy).
    return { cx + r * std::sin(degrees * kDeg), cy - r * std::cos(degrees * kDeg) };
}

// A circle path, used as a clip so that sector wedges fill only this disk.
QPainterPath Disk(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// The wedge of sector k seen from the bull's centre (where every angle is
// measured), long enough to reach past the board.
QPolygonF Wedge(int k)
{
    const double cx = BoardGeometry::kCentreX;
    const double cy = BoardGeometry::kCentreY;
    // Sector k starts one sector width before boundary k, so wedge k lies between boundaries k - 1
    // and k, the same boundaries the radial wires in Paint are drawn on.
    const double from
        = BoardGeometry::kFirstBoundaryDegrees - BoardGeometry::kSectorDegrees + k * BoardGeometry::kSectorDegrees;
    const double to = from + BoardGeometry::kSectorDegrees;
    QPolygonF poly;
    // The outer points lie far out, so the clip to a disk, not the polygon, forms the wedge's
    // round edge.
    poly << QPointF(cx, cy) << Polar(cx, cy, from, 420) << Polar(cx, cy, (from + to) / 2, 430)
         << Polar(cx, cy, to, 420);
    return poly;
}

// Fills disk (cx, cy, r) with the ring colours of every sector.
template <typename ColourOf> void SectorDisk(QPainter& p, double cx, double cy, double r, ColourOf colourOf)
{
    // save and restore keep this clip from limiting later drawing; IntersectClip also honours any
    // clip the caller already set.
    p.save();
    p.setClipPath(Disk(cx, cy, r), Qt::IntersectClip);
    for (int k = 0; k < 20; ++k) {
        // Wedge k takes entry k of kSegmentOrder, the order the ring's numbers are written in, so
        // colourOf sees the segment's own number.
        const int segment = BoardGeometry::kSegmentOrder[static_cast<std::size_t>(k)];
        p.setBrush(colourOf(segment));
        p.drawPolygon(Wedge(k));
    }
    p.restore();
}

// Drawn with the current pen, which Paint turns off before any disk, so no outline widens a field.
void PlainDisk(QPainter& p, double cx, double cy, double r, const QColor& colour)
{
    p.setBrush(colour);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

} // namespace

// All three styles share one background; each brace list follows the order of Style's members. Any
// unknown name falls through to the last return.
BoardPainter::Style BoardPainter::StyleNamed(const QString& name)
{
    const QColor background(212, 212, 225);
    if (name == QLatin1String("unicorn"))
        return { QStringLiteral("unicorn"), background, QColor(24, 24, 28), QColor(250, 250, 250), QColor(20, 20, 20),
            QColor(236, 226, 200), QColor(200, 16, 46), QColor(0, 122, 61), QColor(0, 122, 61), QColor(200, 16, 46),
            QColor(205, 210, 215) };
    if (name == QLatin1String("winmau"))
        return { QStringLiteral("winmau"), background, QColor(176, 180, 188), QColor(10, 10, 10), QColor(30, 30, 34),
            QColor(244, 232, 204), QColor(222, 40, 40), QColor(18, 96, 180), QColor(18, 96, 180), QColor(222, 40, 40),
            QColor(120, 124, 130) };
    return { QStringLiteral("bulladv"), background, QColor(12, 12, 12), QColor(255, 255, 255), QColor(16, 16, 16),
        QColor(240, 222, 180), QColor(214, 30, 36), QColor(20, 150, 70), QColor(20, 150, 70), QColor(214, 30, 36),
        QColor(192, 192, 196) };
}

// Exactly the names StyleNamed tells apart; "bulladv" is also what any other name gets.
bool BoardPainter::IsStyleName(const QString& name)
{
    return name == QLatin1String("bulladv") || name == QLatin1String("unicorn") || name == QLatin1String("winmau");
}

void BoardPainter::Paint(QPainter& p, const Style& s)
{
    using G = BoardGeometry;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::NoPen);
    // The background is filled first, so everything outside the board's disks keeps this colour.
    p.fillRect(QRectF(0, 0, G::kWidth, G::kHeight), s.background);

    const double ox = G::kOuterCentreX;
    const double oy = G::kOuterCentreY;
    const double ix = G::kCentreX;
    const double iy = G::kCentreY;

    // Numbering ring and its numbers.
    PlainDisk(p, ox, oy, kNumberRingRadius, s.numberRing);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(s.numbers);
    // The numbers sit halfway between the outer edge of the double wire and the rim of the
    // numbering ring.
    const double numberRadius = (G::kDoubleWireTo + kNumberRingRadius) / 2.0;
    for (int k = 0; k < 20; ++k) {
        const QPointF at = Polar(ox, oy, k * G::kSectorDegrees, numberRadius);
        // An 80 x 52 box centred on that point, roomy enough for two digits at 40 pixels.
        const QRectF box(at.x() - 40, at.y() - 26, 80, 52);
        p.drawText(box, Qt::AlignCenter, QString::number(G::kSegmentOrder[static_cast<std::size_t>(k)]));
    }
    // The pen goes off again so that the disks below are fills only.
    p.setPen(Qt::NoPen);

    // From the outside in: each disk covers what lies inside it. The rings from
    // the treble ring outwards are measured from the outer centre, the rest
    // from the bull's centre (switching at kOuterCentreFromRadius).
    auto ringColour = [&](int segment) { return G::IsBlackSegment(segment) ? s.red : s.green; };
    auto singleColour = [&](int segment) { return G::IsBlackSegment(segment) ? s.black : s.white; };
    // Each wire disk shows only as a band where the next, smaller disk leaves it uncovered. For
    // example, the band between kDoubleTo and kDoubleWireTo stays wire-coloured.
    PlainDisk(p, ox, oy, G::kDoubleWireTo, s.wire);
    SectorDisk(p, ox, oy, G::kDoubleTo, ringColour);
    PlainDisk(p, ox, oy, G::kOuterSingleWireTo, s.wire);
    SectorDisk(p, ox, oy, G::kOuterSingleTo, singleColour);
    PlainDisk(p, ox, oy, G::kTrebleWireTo, s.wire);
    SectorDisk(p, ox, oy, G::kTrebleTo, ringColour);
    PlainDisk(p, ox, oy, G::kInnerSingleWireTo, s.wire);
    // A wire disk around the bull's centre, because the inner singles and everything inside them
    // are measured from there rather than from the outer centre.
    PlainDisk(p, ix, iy, G::kOuterCentreFromRadius, s.wire);
    SectorDisk(p, ix, iy, G::kInnerSingleTo, singleColour);

    // Radial wires: a strip of the wire's width along every sector boundary.
    p.save();
    // The strips run 260 pixels out from the bull, but the clip stops them at the outer wire's
    // edge.
    p.setClipPath(Disk(ox, oy, G::kDoubleWireTo), Qt::IntersectClip);
    p.setBrush(s.wire);
    for (int k = 0; k < 20; ++k) {
        // Boundary k, the same angle at which wedge k ends.
        const double a = G::kFirstBoundaryDegrees + k * G::kSectorDegrees;
        const QPointF end = Polar(ix, iy, a, 260);
        // (cos a, sin a) is perpendicular to the direction (sin a, -cos a) used by Polar. Adding
        // and subtracting it gives a strip twice kRadialWireHalfWidth wide.
        const QPointF side(G::kRadialWireHalfWidth * std::cos(a * kDeg), G::kRadialWireHalfWidth * std::sin(a * kDeg));
        QPolygonF strip;
        strip << QPointF(ix, iy) + side << end + side << end - side << QPointF(ix, iy) - side;
        p.drawPolygon(strip);
    }
    p.restore();

    // The bull's rings are drawn after the radial wires, so the wires end at the single bull's
    // wire ring.
    PlainDisk(p, ix, iy, G::kSingleBullWireTo, s.wire);
    PlainDisk(p, ix, iy, G::kSingleBullTo, s.singleBull);
    PlainDisk(p, ix, iy, G::kBullsEyeWireTo, s.wire);
    PlainDisk(p, ix, iy, G::kBullsEyeTo, s.bullsEye);
    p.restore();
}

} // namespace ochebox
