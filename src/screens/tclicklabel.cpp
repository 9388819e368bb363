/*
 * Turns a left-button release inside the label into clicked(), then lets QLabel handle the release
 * as usual.
 */
#include "screens/tclicklabel.h"

#include <QMouseEvent>

namespace ochebox {

TClickLabel::TClickLabel(QWidget* parent)
    : TFigureLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace ochebox
