/*
 * Draws the one-, two- and three-mark pictures as strokes and a circle scaled to the cell.
 */
#include "screens/cricketmarks.h"

#include <QPainter>

#include <algorithm>

namespace ochebox {

void CricketMarks::Paint(QPainter& painter, const QRectF& rect, int marks, const QColor& colour)
{
    // Capped at 3, so four or more marks still show the circled cross; zero or negative values
    // draw nothing.
    marks = std::min(marks, 3);
    if (marks <= 0)
        return;
    // 80% of the shorter side. For example, a 40 x 30 cell gives a 24-pixel square, and a square
    // of 2 pixels or less is skipped.
    const double side = std::min(rect.width(), rect.height()) * 0.8;
    if (side <= 2)
        return;
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen width is a ninth of the side, but never under 1.5 pixels: side 36 gives 4, and side
    // 9 gives 1.5.
    QPen pen(colour, std::max(1.5, side / 9), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The strokes stay 20% of the side inside each edge of the box, leaving room for the circle.
    const double inset = side * 0.2;
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    // The stroke runs from lower left to upper right; the cross adds the other one.
    painter.drawLine(inner.bottomLeft(), inner.topRight());
    if (marks >= 2)
        painter.drawLine(inner.topLeft(), inner.bottomRight());
    if (marks >= 3)
        painter.drawEllipse(box.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2));
    painter.restore();
}

} // namespace ochebox
