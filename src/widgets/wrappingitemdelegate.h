#pragma once

#include <QStyledItemDelegate>

namespace ochebox {

// Item texts of a tree view with word wrap: the row is as high as the text
// wrapped at its column's width (the view itself measures a row's texts on one
// line and so keeps a row too low for a wrapped text, whose last line it then
// cuts). A column that is resized to its contents does not wrap.
class WrappingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WrappingItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ochebox
