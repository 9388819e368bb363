/*
 * Draws large plain label text through TextPictures' shared drawing in place of QLabel's own
 * painting, using the same text rectangle and flags that QLabel would use. Empty, rich or
 * selectable text, a pixmap, a movie, a buddy, or a palette that TextPictures::PaletteLook does
 * not accept all go back to QLabel::paintEvent. The callback given to Draw renders the text with
 * the style's drawItemText, into whatever painter and rectangle TextPictures passes to it.
 */
#include "screens/tfigurelabel.h"

#include "widgets/textpictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ochebox {

TFigureLabel::TFigureLabel(QWidget* parent)
    : QLabel(parent)
{
}

void TFigureLabel::paintEvent(QPaintEvent* event)
{
    // Type Qt keeps in its glyph cache is QLabel's to draw.
    if (!TextPictures::Large(font(), devicePixelRatioF())) {
        QLabel::paintEvent(event);
        return;
    }
    const QString shown = text();
    // AutoText counts as rich only when Qt::mightBeRichText says so.
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    const bool selectable = textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QStyleOption option;
    option.initFrom(this);
    QString look;
    if (shown.isEmpty() || rich || selectable || !pixmap().isNull() || movie() || buddy()
        || !TextPictures::PaletteLook(option.palette, isEnabled(), foregroundRole(), look)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Where QLabel puts plain text: the contents less the margin, and less the
    // indent on the sides the text is aligned to.
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int align = QStyle::visualAlignment(direction, alignment());
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    // A negative indent with a frame becomes half the width of an 'x' less the margin: an 'x' of
    // 10 pixels and a margin of 2 give 3.
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + inset);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - inset);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + inset);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - inset);
    }
    if (wordWrap())
        align |= Qt::TextWordWrap;
    // The direction is forced from the text itself, so the drawn text runs in the same direction
    // as the alignment computed above.
    const int flags = align | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    TextPictures::Shared().Draw(painter, area, flags, shown, look, [&](QPainter& p, const QRect& r) {
        style()->drawItemText(&p, r, flags, option.palette, isEnabled(), shown, foregroundRole());
    });
}

} // namespace ochebox
