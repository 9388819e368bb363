#include "widgets/tooltipkeeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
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

namespace {

// The tip of the list row or column header under the pointer, and the area it
// belongs to (in the coordinates of viewport).
QString ItemTip(QWidget* viewport, const QPoint& pos, QRect& area)
{
    if (auto* header = qobject_cast<QHeaderView*>(viewport->parentWidget())) {
        const int section = header->logicalIndexAt(pos);
        if (section < 0 || !header->model())
            return {};
        area = header->orientation() == Qt::Horizontal
            ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), viewport->height())
            : QRect(0, header->sectionViewportPosition(section), viewport->width(), header->sectionSize(section));
        return header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget()); view && view->viewport() == viewport) {
        const QModelIndex index = view->indexAt(pos);
        area = view->visualRect(index);
        return index.data(Qt::ToolTipRole).toString();
    }
    return {};
}

} // namespace

bool TooltipKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    // A control that times its own tips is left to itself.
    if (widget->toolTipDuration() > 0)
        return false;
    // Shown for the whole control (or list row, or column): the tip goes when
    // the pointer leaves it.
    QRect area = widget->rect();
    QString text = widget->toolTip();
    if (text.isEmpty())
        text = ItemTip(widget, help->pos(), area);
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, widget, area, kShowMs);
    return true;
}

} // namespace ochebox
