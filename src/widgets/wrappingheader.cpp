#include "widgets/wrappingheader.h"

#include <QAbstractItemModel>
#include <QFontMetrics>

#include <algorithm>

namespace ochebox {

WrappingHeader::WrappingHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Cutting a caption to one line before it is wrapped would leave "..." in
    // a header that has room for two lines.
    setTextElideMode(Qt::ElideNone);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(Qt::TextWordWrap));
}

int WrappingHeader::LinesOf(int logicalIndex, int sectionWidth) const
{
    if (!model())
        return 1;
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (caption.isEmpty())
        return 1;
    const int natural = sectionSizeFromContents(logicalIndex).width();
    if (natural <= sectionWidth)
        return 1;
    const QFontMetrics metrics(font());
    // What the section adds around its caption (margins, padding of a style
    // sheet) is what its one-line size hint has beyond the caption's width.
    const int around = std::max(0, natural - metrics.horizontalAdvance(caption));
    // A pixel to spare: the painter rounds text widths up.
    const int width = std::max(1, sectionWidth - around - 1);
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, caption);
    return std::max(1, (wrapped.height() + metrics.leading()) / metrics.lineSpacing());
}

QSize WrappingHeader::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    int lines = 1;
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i))
            lines = std::max(lines, LinesOf(i, sectionSize(i)));
    hint.setHeight(hint.height() + (lines - 1) * QFontMetrics(font()).lineSpacing());
    return hint;
}

} // namespace ochebox
