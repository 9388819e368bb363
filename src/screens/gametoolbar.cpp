#include "screens/gametoolbar.h"

#include "screens/gamescreenlayout.h"
#include "screens/tdartentry.h"

#include <QAbstractButton>
#include <QStyle>
#include <QBoxLayout>
#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace ochebox {

GameToolbar::GameToolbar(QAbstractButton* checkin, QAbstractButton* undo, QAbstractButton* cancel)
    : FCheckin(checkin)
    , FUndo(undo)
    , FCancel(cancel)
{
}

void GameToolbar::Decorate(QAbstractButton* clearDart, QAbstractButton* clearAim) const
{
    QStyle* s = FCheckin->style();
    FCheckin->setIcon(s->standardIcon(QStyle::SP_DialogApplyButton));
    FUndo->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    FCancel->setIcon(s->standardIcon(QStyle::SP_DialogCancelButton));
    clearDart->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    clearAim->setIcon(s->standardIcon(QStyle::SP_DialogResetButton));
    for (QAbstractButton* b : { FCheckin, FUndo, FCancel, clearDart, clearAim })
        b->setFocusPolicy(Qt::NoFocus);
}

void GameToolbar::PlaceEntry(QLayout* root, TDartEntry* entry)
{
    FEntry = entry;
    std::vector<QLayout*> path;
    QLayout* holder = GameScreenLayout::LayoutHolding(root, FCancel, path);
    if (auto* box = qobject_cast<QBoxLayout*>(holder)) {
        box->insertWidget(box->indexOf(FCancel) + 1, entry, 1);
    } else if (QWidget* bar = FCancel->parentWidget(); bar && bar->layout()) {
        bar->layout()->addWidget(entry);
    }
}

void GameToolbar::Scale(double s) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    const int icon = px(28);
    for (QAbstractButton* b : { FCheckin, FUndo, FCancel }) {
        GameScreenLayout::SetFontPixels(b, px(18), false);
        b->setIconSize(QSize(icon, icon));
    }
    if (FEntry) {
        GameScreenLayout::SetFontPixels(FEntry, px(22), true);
        FEntry->setMinimumWidth(px(200));
    }
}

void GameToolbar::ReserveCheckinWidth(bool fresh) const
{
    // Ready, the button's text turns bold. Were the button as wide as its text,
    // the tool bar would be laid out anew, and painted whole, each time a turn
    // becomes ready or is checked in.
    QAbstractButton* button = FCheckin;
    if (!button)
        return;
    QFont bold = button->font();
    bold.setBold(true);
    QFont normal = button->font();
    normal.setBold(false);
    const QString text = button->text();
    const int extra
        = std::max(0, QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(normal).horizontalAdvance(text));
    const int hint = button->sizeHint().width();
    const int needed = button->font().bold() ? hint : hint + extra;
    // The bold text measured from the plain one may come out a pixel or two
    // wider than it is: the room only grows while the size of the type stays.
    button->setMinimumWidth(fresh ? needed : std::max(needed, button->minimumWidth()));
}

} // namespace ochebox
