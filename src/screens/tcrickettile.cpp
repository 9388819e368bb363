/*
 * Paints one cricket number as two squares side by side: the caption on a rounded tile coloured by
 * the state, and a white box holding the marks drawn by CricketMarks. The setters only store the
 * value and ask for a repaint. paintEvent keeps the drawing in a cached pixmap and redraws it
 * through Draw only when the Look (text, state, marks, size, pixel ratio, font) differs from the
 * one last drawn.
 */
#include "screens/tcrickettile.h"

#include "screens/cricketmarks.h"

#include <QPainter>

#include <algorithm>

namespace ochebox {

TCricketTile::TCricketTile(QWidget* parent)
    : QWidget(parent)
{
    // With Ignored the layout may give the tile any size; Draw scales everything from the size it
    // gets.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TCricketTile::SetNumberText(const QString& text)
{
    FNumberText = text;
    update();
}

void TCricketTile::SetState(State state)
{
    if (FState == state)
        return;
    FState = state;
    update();
}

void TCricketTile::SetMarks(int marks)
{
    // Five marks show as 3 and -1 as 0; the clamped value is also what Marks() returns.
    marks = std::clamp(marks, 0, 3);
    if (FMarks == marks)
        return;
    FMarks = marks;
    update();
}

QString TCricketTile::StateName(State state)
{
    switch (state) {
    case State::Normal:
        return QStringLiteral("normal");
    case State::Green:
        return QStringLiteral("green");
    case State::Score:
        return QStringLiteral("score");
    case State::NoScore:
        return QStringLiteral("noscore");
    }
    return {};
}

QSize TCricketTile::sizeHint() const
{
    return { 120, 52 };
}

QSize TCricketTile::minimumSizeHint() const
{
    return { 40, 16 };
}

void TCricketTile::paintEvent(QPaintEvent*)
{
    // The tile is drawn once into a picture of its own and copied on later
    // paints: its type and rounded frames are slow to draw at 4K, and a window
    // painted whole would draw all seven again.
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const Look look { FNumberText, FState, FMarks, size(), ratio, font() };
    // FPictureLook starts with marks -1, which a clamped FMarks never equals, so the first paint
    // always draws.
    if (!(look == FPictureLook)) {
        // The pixmap is in device pixels: a 120 x 52 tile at ratio 2 gives 240 x 104.
        QPixmap picture((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setFont(font());
        Draw(p);
        p.end();
        FPicture = std::move(picture);
        FPictureLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPicture);
}

void TCricketTile::Draw(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height() - 2;
    // Each square's side is the height less 2 or half the width less 8, whichever is smaller. At
    // 120 x 52: side = min(50, 56) = 50, gap = max(4, 6) = 6, left = (120 - 100 - 6) / 2 = 7, top
    // = 1.
    const double side = std::min(h, (width() - 8) / 2.0);
    // Below 4 pixels nothing is drawn and the picture stays transparent.
    if (side < 4)
        return;
    const double gap = std::max(4.0, side * 0.12);
    const double left = (width() - 2 * side - gap) / 2;
    const double top = (height() - side) / 2;
    const QRectF tile(left, top, side, side);
    const QRectF marks(left + side + gap, top, side, side);

    QColor fill;
    QColor frame;
    QColor text;
    switch (FState) {
    case State::Normal:
        fill = QColor(20, 20, 20);
        frame = QColor(20, 20, 20);
        text = Qt::white;
        break;
    case State::Green:
        fill = QColor(5, 188, 88);
        frame = QColor(0, 110, 50);
        text = Qt::black;
        break;
    case State::Score:
        fill = QColor(200, 16, 32);
        frame = QColor(5, 188, 88);
        text = Qt::white;
        break;
    case State::NoScore:
        fill = QColor(200, 16, 32);
        frame = Qt::black;
        text = Qt::white;
        break;
    }
    const double border = std::max(2.0, side * 0.09);
    painter.setPen(QPen(frame, border));
    painter.setBrush(fill);
    const double radius = side * 0.14;
    // The pen straddles the path, so the rectangle is pulled in by half the border to keep the
    // whole frame inside the tile.
    painter.drawRoundedRect(tile.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
    QFont f = font();
    f.setBold(true);
    // Two-character captions get half the side and single ones 0.58 of it, never under 8 pixels;
    // at side 50 that is 25 and 29.
    f.setPixelSize(std::max(8, static_cast<int>(side * (FNumberText.size() > 1 ? 0.5 : 0.58))));
    painter.setFont(f);
    painter.setPen(text);
    painter.drawText(tile, Qt::AlignCenter, FNumberText);

    painter.setPen(QPen(QColor(150, 150, 170), std::max(1.0, side * 0.03)));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(marks.adjusted(1, 1, -1, -1), radius, radius);
    CricketMarks::Paint(painter, marks, FMarks, Qt::black);
}

} // namespace ochebox
