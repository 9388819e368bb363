#include "widgets/tooltipkeeper.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace ochebox {

void TooltipKeeper::Install(QApplication* app)
{
    if (!app)
        return;
    QToolTip::setFont(QApplication::font());
    if (app->findChild<TooltipKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TooltipKeeper(app));
}

bool TooltipKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A control that draws its own tips (lists with tips per cell, the board)
    // or has none is left to itself.
    if (widget->toolTip().isEmpty() || widget->toolTipDuration() > 0)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    // Shown for the whole control: the tip goes when the pointer leaves it.
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, widget->rect(), kShowMs);
    return true;
}

} // namespace ochebox
