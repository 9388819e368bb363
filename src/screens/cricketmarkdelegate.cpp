/*
 * Paints a cell that has MarksRole data as its usual background with the text removed, then the
 * mark picture on top. Cells without that data are painted the standard way.
 */
#include "screens/cricketmarkdelegate.h"

#include "screens/cricketmarks.h"

#include <QApplication>
#include <QPainter>

namespace ochebox {

void CricketMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant marks = index.data(MarksRole);
    if (!marks.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The text is cleared so that the style draws the background, selection and focus, but not the
    // number.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    QColor colour = index.data(Qt::ForegroundRole).value<QBrush>().color();
    // A selected cell uses the highlighted text colour. Otherwise the cell takes the model's
    // foreground brush, or the palette's text colour when the model sets none.
    if (option.state & QStyle::State_Selected)
        colour = option.palette.color(QPalette::HighlightedText);
    else if (!index.data(Qt::ForegroundRole).isValid())
        colour = option.palette.color(QPalette::Text);
    CricketMarks::Paint(*painter, option.rect, marks.toInt(), colour);
}

} // namespace ochebox
