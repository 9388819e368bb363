/*
 * Animates a bar inside a panel: the timer calls Advance, which moves the right edge out to the
 * full width and then the left edge after it. paintEvent fills the background and then the span
 * between the two edges. BusyBarRect gives the panel's area inside its frame, for use as the
 * constructor's rect.
 */
#include "widgets/tbusybar.h"

#include <QFrame>
#include <QPainter>

namespace ochebox {

TBusyBar::TBusyBar(QWidget* panel, int interval, const QColor& fgColor, const QColor& bkColor, const QRect& rect)
    : QWidget(panel)
    , FfgColor(fgColor)
    , FbkColor(bkColor)
    , FStep(rect.width() / 50)
{
    setObjectName(QStringLiteral("BusyBar"));
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(rect);
    show();
    connect(&FTimer, &QTimer::timeout, this, &TBusyBar::Advance);
    FTimer.start(interval);
}

void TBusyBar::Terminate()
{
    FTimer.stop();
}

void TBusyBar::Advance()
{
    const int w = width();
    if (FGrowing) {
        Fx2 += FStep;
        if (Fx2 > w) {
            // The clamp keeps the bar inside the widget when the width is not a multiple of the
            // step.
            Fx2 = w;
            FGrowing = false;
        }
    } else {
        Fx1 += FStep;
        // When the left edge meets the right one the bar is gone, so both return to 0 and it grows
        // again.
        if (Fx1 >= Fx2) {
            Fx1 = 0;
            Fx2 = 0;
            FGrowing = true;
        }
    }
    update();
}

void TBusyBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FbkColor);
    if (Fx2 > Fx1)
        painter.fillRect(QRect(Fx1, 0, Fx2 - Fx1, height()), FfgColor);
}

QRect BusyBarRect(const QWidget* panel)
{
    int frame = 0;
    if (const auto* f = qobject_cast<const QFrame*>(panel))
        frame = f->frameWidth();
    return panel->rect().adjusted(frame, frame, -frame, -frame);
}

} // namespace ochebox
