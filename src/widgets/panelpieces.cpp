#include "widgets/panelpieces.h"

#include "widgets/styleflags.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

// A panel shows two or three looks in a game (its player's turn or not).
constexpr std::size_t kMaxLooks = 4;

// The largest side, in logical pixels, at which the style draws a look.
constexpr int kSample = 257;

// How close to either end of a line of `count` pixels (`pixel(i)` gives the
// i-th) the run of its middle pixel's colour reaches: the larger of the two
// distances.
template <typename Pixel> int Reach(Pixel pixel, int count)
{
    const int middle = count / 2;
    const QRgb colour = pixel(middle);
    int first = middle;
    while (first > 0 && pixel(first - 1) == colour)
        --first;
    int last = middle;
    while (last < count - 1 && pixel(last + 1) == colour)
        ++last;
    return std::max(first, count - 1 - last);
}

QColor ColourOf(QRgb premultiplied)
{
    return QColor::fromRgba(qUnpremultiply(premultiplied));
}

// Rows (or columns) of one colour each, merged where neighbours share it; a
// see-through one is left out.
template <typename Bands, typename Pixel, typename RectOf>
void AddBands(Bands& bands, int from, int to, Pixel pixel, RectOf rectOf)
{
    int start = from;
    for (int i = from + 1; i <= to; ++i) {
        if (i < to && pixel(i) == pixel(start))
            continue;
        if (qAlpha(pixel(start)) != 0)
            bands.push_back({ rectOf(start, i - start), ColourOf(pixel(start)) });
        start = i;
    }
}

} // namespace

PanelPieces* PanelPieces::Attach(QWidget* panel)
{
    if (auto* existing = panel->findChild<PanelPieces*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PanelPieces(panel);
}

PanelPieces::PanelPieces(QWidget* panel)
    : QObject(panel)
    , FPanel(panel)
{
    panel->installEventFilter(this);
}

bool PanelPieces::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FPanel)
        return false;
    if (event->type() == QEvent::StyleChange) {
        // A new sheet: every look is asked of the style again.
        FLooks.clear();
        FStyled = false;
        return false;
    }
    if (event->type() != QEvent::Paint)
        return false;

    // The flags are read again by the style only when it polishes the panel.
    const QString key = StyleFlags(*FPanel);
    if (FPanel->testAttribute(Qt::WA_StyledBackground)) {
        // The style has just polished the panel and Qt painted its background
        // this once; from the next paint on the pieces stand for it.
        FStyled = true;
        FKey = key;
        FPanel->setAttribute(Qt::WA_StyledBackground, false);
        return false;
    }
    if (!FStyled)
        return false;

    QPainter painter(FPanel);
    const qreal ratio = FPanel->devicePixelRatioF();
    const QSize size = (QSizeF(FPanel->size()) * ratio).toSize();
    const bool enabled = FPanel->isEnabled();
    auto same = [&](const Look& look) { return look.key == key && look.size == size && look.enabled == enabled; };
    auto look = std::find_if(FLooks.begin(), FLooks.end(), same);
    if (key == FKey && look == FLooks.end()) {
        FLooks.push_front(Make(key, size, ratio));
        FLooks.front().enabled = enabled;
        if (FLooks.size() > kMaxLooks)
            FLooks.pop_back();
        look = FLooks.begin();
    } else if (look != FLooks.end()) {
        FLooks.splice(FLooks.begin(), FLooks, look);
        look = FLooks.begin();
    }
    if (look != FLooks.end() && look->usable) {
        Paint(painter, *look);
    } else {
        // A flag changed without the style polishing the panel again, or a
        // look of other kinds: painted as Qt would.
        QStyleOption option;
        option.initFrom(FPanel);
        FPanel->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, FPanel);
    }
    return false;
}

PanelPieces::Look PanelPieces::Make(const QString& key, const QSize& size, qreal ratio) const
{
    Look look;
    look.key = key;
    look.size = size;
    // Whole device pixels only: with a fractional ratio the pieces would not
    // meet without seams.
    if (size.isEmpty() || std::abs(ratio - std::round(ratio)) > 1e-6)
        return look;

    // The style draws the look at a size of at most kSample logical pixels a
    // side: the corners of a panel in one colour are the same at any size,
    // and the middle of its sides and its inside only get longer.
    const QSize logical(std::min(FPanel->width(), kSample), std::min(FPanel->height(), kSample));
    const QSize device = logical * int(std::round(ratio));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOption option;
        option.initFrom(FPanel);
        option.rect = QRect(QPoint(0, 0), logical);
        FPanel->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, FPanel);
    }

    const int w = device.width();
    const int h = device.height();
    auto at = [&image](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };
    // How far the corners reach: every row is one colour between them, and so
    // is every column.
    int extent = 0;
    for (int y = 0; y < h; ++y)
        extent = std::max(extent, Reach([&](int x) { return at(x, y); }, w));
    for (int x = 0; x < w; ++x)
        extent = std::max(extent, Reach([&](int y) { return at(x, y); }, h));
    if (2 * extent >= w || 2 * extent >= h)
        return look;

    look.extent = extent;
    const int e = extent;
    if (e > 0) {
        look.corners[0] = image.copy(0, 0, e, e);
        look.corners[1] = image.copy(w - e, 0, e, e);
        look.corners[2] = image.copy(0, h - e, e, e);
        look.corners[3] = image.copy(w - e, h - e, e, e);
        for (QImage& corner : look.corners)
            corner.setDevicePixelRatio(1.0);
    }
    const int mx = w / 2;
    const int my = h / 2;
    auto row = [&](int y) { return at(mx, y); };
    auto column = [&](int x) { return at(x, my); };
    // Cut from the sample, laid out at the panel's size.
    const int W = size.width();
    const int H = size.height();
    AddBands(look.bands, 0, e, row, [&](int y, int n) { return QRect(e, y, W - 2 * e, n); });
    AddBands(look.bands, h - e, h, row, [&](int y, int n) { return QRect(e, H - h + y, W - 2 * e, n); });
    AddBands(look.bands, 0, e, column, [&](int x, int n) { return QRect(x, e, n, H - 2 * e); });
    AddBands(look.bands, w - e, w, column, [&](int x, int n) { return QRect(W - w + x, e, n, H - 2 * e); });
    // The inside, one colour.
    if (qAlpha(at(mx, my)) != 0)
        look.bands.push_back({ QRect(e, e, W - 2 * e, H - 2 * e), ColourOf(at(mx, my)) });
    look.usable = true;
    return look;
}

void PanelPieces::Paint(QPainter& painter, const Look& look) const
{
    // In device pixels, as the pieces were cut.
    const qreal ratio = FPanel->devicePixelRatioF();
    if (ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    for (const Band& band : look.bands)
        painter.fillRect(band.rect, band.colour);
    const int e = look.extent;
    if (e == 0)
        return;
    const int w = look.size.width();
    const int h = look.size.height();
    painter.drawImage(QPoint(0, 0), look.corners[0]);
    painter.drawImage(QPoint(w - e, 0), look.corners[1]);
    painter.drawImage(QPoint(0, h - e), look.corners[2]);
    painter.drawImage(QPoint(w - e, h - e), look.corners[3]);
}

} // namespace ochebox
