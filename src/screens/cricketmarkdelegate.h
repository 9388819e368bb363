#pragma once

#include <QStyledItemDelegate>

namespace ochebox {

// Draws the number cells of the cricket player list: the cell's marks (an int
// 0 to 3 under MarksRole) as the small mark picture, in the row's text colour.
class CricketMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MarksRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ochebox
