#include "widgets/textpictures.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

namespace ochebox {

namespace {

bool Whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

} // namespace

TextPictures& TextPictures::Shared()
{
    static TextPictures* pictures = [] {
        // The pictures go with the application, not after it.
        qAddPostRoutine([] { Shared().Clear(); });
        return new TextPictures;
    }();
    return *pictures;
}

void TextPictures::Clear()
{
    FIndex.clear();
    FOrder.clear();
    FBytes = 0;
}

bool TextPictures::PaletteLook(const QPalette& palette, bool enabled, QPalette::ColorRole role, QString& look)
{
    look = QString::number(enabled) + QLatin1Char(' ') + QString::number(role);
    if (role == QPalette::NoRole)
        return true;
    // A disabled text may be etched with the light colour.
    for (const auto& [group, colourRole] : { std::pair { palette.currentColorGroup(), role },
             std::pair { QPalette::Disabled, role }, std::pair { QPalette::Disabled, QPalette::Light } }) {
        const QBrush& brush = palette.brush(group, colourRole);
        if (brush.style() != Qt::SolidPattern)
            return false;
        look += QLatin1Char(' ') + QString::number(brush.color().rgba(), 16);
    }
    return true;
}

void TextPictures::Trim()
{
    // The entry in use is at the front and stays.
    while (FOrder.size() > 1 && (FBytes > kMaxBytes || int(FOrder.size()) > kMaxCount)) {
        const Entry& last = FOrder.back();
        FBytes -= qint64(last.picture.width()) * last.picture.height() * 4;
        FIndex.erase(last.key);
        FOrder.pop_back();
    }
}

bool TextPictures::Drawable(const QPainter& painter)
{
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (painter.pen().style() != Qt::NoPen && painter.pen().brush().style() != Qt::SolidPattern)
        return false;
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m11() == t.m22();
}

void TextPictures::Draw(QPainter& painter, const QRect& rect, int flags, const QString& text, const QString& look,
    const std::function<void(QPainter&, const QRect&)>& draw)
{
    if (text.isEmpty() || rect.isEmpty() || !Drawable(painter)) {
        draw(painter, rect);
        return;
    }
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    const QFont font = painter.font();
    if (!Large(font, scale)) {
        draw(painter, rect);
        return;
    }
    // The picture is copied to whole device pixels: a rect that does not start on
    // one would move the text.
    const QPointF corner = device.map(QPointF(rect.topLeft()));
    if (!Whole(corner.x()) || !Whole(corner.y())) {
        draw(painter, rect);
        return;
    }

    const QString key = text + QChar(0x1f) + font.toString() + QChar(0x1f)
        + QString::number(flags) + QLatin1Char(' ') + QString::number(rect.width()) + QLatin1Char('x')
        + QString::number(rect.height()) + QLatin1Char(' ') + QString::number(scale) + QLatin1Char(' ')
        + QString::number(painter.pen().color().rgba(), 16) + QLatin1Char(' ')
        + QString::number(painter.pen().style()) + QLatin1Char(' ') + QString::number(painter.layoutDirection())
        + QLatin1Char(' ') + QString::number(int(painter.renderHints())) + QChar(0x1f) + look;

    auto found = FIndex.find(key);
    if (found != FIndex.end()) {
        if (found->second != FOrder.begin())
            FOrder.splice(FOrder.begin(), FOrder, found->second);
    } else {
        // A new look is painted into its picture at once, so the next whole
        // repaint of the window (the one after a dart, say) only copies it.
        FOrder.push_front(Entry { key, {}, {} });
        FIndex.emplace(key, FOrder.begin());
        Entry& entry = FOrder.front();
        // Only the text's own area (with room for glyphs that reach past their
        // box) inside the rect, which clips the text in any case.
        const QFontMetricsF metrics(font);
        const qreal room = font.pixelSize() / 4.0 + 2;
        const QRectF box = metrics.boundingRect(QRectF(rect), flags, text).adjusted(-room, -room, room, room);
        const QRect area = device.mapRect(box & QRectF(rect)).toAlignedRect();
        entry.offset = area.topLeft() - corner.toPoint();
        if (!area.isEmpty()) {
            QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHints(painter.renderHints());
            p.setLayoutDirection(painter.layoutDirection());
            p.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
            p.setFont(font);
            p.setPen(painter.pen());
            p.setBrush(painter.brush());
            draw(p, rect);
            p.end();
            entry.picture = QPixmap::fromImage(std::move(picture));
            entry.picture.setDevicePixelRatio(scale);
            FBytes += qint64(area.width()) * area.height() * 4;
        }
        Trim();
    }
    const Entry& entry = FOrder.front();
    if (entry.picture.isNull())
        return;
    // The picture's pixel ratio is the painter's scale: it lands one to one on
    // the device's pixels.
    painter.drawPixmap(QPointF(rect.topLeft()) + QPointF(entry.offset) / scale, entry.picture);
}

} // namespace ochebox
