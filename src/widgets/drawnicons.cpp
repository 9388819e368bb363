/*
 * Renders the tool bar icons into pixmaps in the skin colours current at the moment of the call;
 * an icon already made keeps its colours when the skin changes later.
 */
#include "widgets/drawnicons.h"

#include "widgets/skinstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ochebox {

namespace {

// Draws on a 32 x 32 grid scaled to size, so both icons share one line width.
template <typename Draw> QIcon Drawn(int size, Draw draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling makes the grid units independent of size: at size 24 the factor is 0.75, so a 2.5
    // unit pen is 1.875 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    draw(p, SkinStyle::Current());
    // Painting is finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon DrawnIcons::Statistics(int size)
{
    return Drawn(size, [](QPainter& p, const SkinColours& c) {
        const QColor bars[] = { c.route, c.accent, c.bad };
        const int heights[] = { 12, 20, 15 };
        p.setPen(QPen(c.text, 1.5));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bars[i]);
            // The bars stand at x 8, 15.5 and 23, six units wide, with their feet at 27, just
            // above the axis line at 28.
            p.drawRect(QRectF(8 + i * 7.5, 27 - heights[i], 6, heights[i]));
        }
        // The axes over the bars' feet.
        p.setPen(QPen(c.text, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({ QPointF(4, 3), QPointF(4, 28), QPointF(30, 28) }));
    });
}

QIcon DrawnIcons::Look(int size)
{
    return Drawn(size, [](QPainter& p, const SkinColours& c) {
        // The palette board with its thumb hole cut out.
        QPainterPath board;
        board.addEllipse(QRectF(2, 5, 28, 22));
        QPainterPath hole;
        hole.addEllipse(QRectF(17, 17, 6, 6));
        p.setPen(QPen(c.text, 2.0));
        p.setBrush(c.card);
        // Subtracting the hole leaves it see-through, so whatever lies behind the icon shows
        // there.
        p.drawPath(board.subtracted(hole));
        const QColor blobs[] = { c.bad, c.accent, c.route, QColor(250, 200, 0) };
        const QPointF at[] = { { 9, 12 }, { 16, 9.5 }, { 23, 11.5 }, { 9, 20 } };
        p.setPen(QPen(c.text, 1.0));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(blobs[i]);
            p.drawEllipse(at[i], 3.2, 3.2);
        }
    });
}

} // namespace ochebox
