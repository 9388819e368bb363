#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ochebox {

// The mark pictures of cricket, drawn in any colour and size: nothing for no
// mark, one stroke for one, a cross for two, a circled cross for three and more.
class CricketMarks {
public:
    // Draws the picture for marks (capped at 3) centred in rect, pen width
    // proportional to its size.
    static void Paint(QPainter& painter, const QRectF& rect, int marks, const QColor& colour);
};

} // namespace ochebox
