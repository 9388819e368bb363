#include "widgets/wrappingitemdelegate.h"

#include <QHeaderView>
#include <QTreeView>

namespace ochebox {

WrappingItemDelegate::WrappingItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize WrappingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The tree view measures a row without the columns' widths: they are
    // asked here. A column sized to its contents is measured on one line, so
    // it can grow to its longest text.
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    if (!view || !view->wordWrap() || !view->header()
        || view->header()->sectionResizeMode(index.column()) == QHeaderView::ResizeToContents)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem oneLine(option);
    oneLine.rect = QRect();
    const QSize natural = QStyledItemDelegate::sizeHint(oneLine, index);
    const int width = view->header()->sectionSize(index.column());
    if (natural.width() <= width)
        return natural;
    // The style takes a style sheet's padding off this width itself.
    QStyleOptionViewItem inside(option);
    inside.rect = QRect(0, 0, width, 1);
    return QStyledItemDelegate::sizeHint(inside, index);
}

} // namespace ochebox
