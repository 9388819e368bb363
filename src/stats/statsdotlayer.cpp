/*
 * Draws the statistics dots over a board widget as a child widget that keeps the board's size.
 * SetDots and every resize of the board only mark the cached picture dirty. paintEvent renders the
 * cache again when it is dirty or when its pixel size no longer matches the widget, then copies it
 * to the screen. Render makes one anti-aliased disc per distinct colour and stamps it at each dot,
 * placed through the board's scale.
 */
#include "stats/statsdotlayer.h"

#include "screens/tboardwidget.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ochebox {

StatsDotLayer::StatsDotLayer(TBoardWidget* board)
    : QWidget(board)
    , FBoard(board)
{
    // Clicks fall through to the board beneath, and no background is filled, so the board stays
    // visible around the dots.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(board->rect());
    // The filter sees the board's resize events, so the layer keeps covering the whole board.
    board->installEventFilter(this);
}

void StatsDotLayer::SetDots(std::vector<Dot> dots)
{
    FDots = std::move(dots);
    FDirty = true;
    update();
}

bool StatsDotLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FBoard && event->type() == QEvent::Resize) {
        setGeometry(FBoard->rect());
        FDirty = true;
    }
    // The filter only observes; every event still reaches the board.
    return QWidget::eventFilter(watched, event);
}

void StatsDotLayer::Render()
{
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels: at ratio 2 a 400×300 layer gets an 800×600 picture,
    // which is drawn back at the logical size.
    FCache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    FCache.setDevicePixelRatio(ratio);
    FCache.fill(Qt::transparent);
    // Cleared before the early return, so an empty dot list still leaves a fresh transparent cache
    // and does not render again on every paint.
    FDirty = false;
    if (FDots.empty())
        return;
    const BoardScale& scale = FBoard->Scale();
    // Only the horizontal factor is used, for both axes and for the radius.
    const double f = scale.FaktorX();
    // Dots grow with the picture but never vanish on a small one.
    const double radius = kRadius * std::max(f, 0.6);
    // The side leaves room for the outline and the anti-aliasing: radius 3 gives ceil(9) = 9.
    const int side = static_cast<int>(std::ceil(2.0 * radius + 3.0));

    // One picture of a dot per colour, stamped at every dot.
    QHash<QRgb, QImage> stamps;
    auto stamp = [&](const QColor& color) -> const QImage& {
        // Keyed by rgba, so colours that differ only in alpha get separate stamps.
        auto it = stamps.find(color.rgba());
        if (it == stamps.end()) {
            QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 0, 0, 140), std::max(1.0, f)));
            p.setBrush(color);
            p.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
            it = stamps.insert(color.rgba(), image);
        }
        return *it;
    };

    QPainter painter(&FCache);
    for (const Dot& dot : FDots) {
        // Maps hit-map pixels to widget coordinates; the 0.5 puts the dot on the middle of its
        // pixel.
        const QPointF centre(scale.PictureLeft() + dot.x * f + 0.5, scale.PictureTop() + dot.y * f + 0.5);
        painter.drawImage(QPointF(centre.x() - side / 2.0, centre.y() - side / 2.0), stamp(dot.color));
    }
}

void StatsDotLayer::paintEvent(QPaintEvent*)
{
    // The size test catches a change of device pixel ratio, or a resize, that did not pass through
    // the filter.
    if (FDirty || FCache.size() != size() * devicePixelRatioF())
        Render();
    QPainter painter(this);
    painter.drawImage(0, 0, FCache);
}

} // namespace ochebox
