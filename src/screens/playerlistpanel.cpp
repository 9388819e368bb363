/*
 * Drives a three-column player tree owned by the form. Setup fixes the columns once, and Scale
 * sets the type for the window's scale, which KeepDesignType records as the size Fit starts from.
 * Show fills one row per player and then calls Fit, which shrinks the type until every header and
 * cell fits the viewport, then sizes the figure columns to their text while the name column
 * stretches.
 */
#include "screens/playerlistpanel.h"

#include "rules/basegameclass.h"
#include "screens/gamescreenlayout.h"
#include "widgets/skinstyle.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace ochebox {

PlayerListPanel::PlayerListPanel(QTreeWidget* list, QWidget* panel, QLabel* caption)
    : FList(list)
    , FPanel(panel)
    , FCaption(caption)
{
}

void PlayerListPanel::Setup(const QStringList& headers)
{
    QTreeWidget* lst = FList;
    lst->setColumnCount(3);
    lst->setHeaderLabels(headers);
    lst->setRootIsDecorated(false);
    lst->setUniformRowHeights(true);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst->setColumnWidth(0, 170);
    lst->setColumnWidth(1, 100);
    lst->setColumnWidth(2, 80);
    lst->header()->setStretchLastSection(false);
    lst->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lst->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lst->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    // A small minimum lets Fit set a figure column narrower than the header's default minimum
    // section size.
    lst->header()->setMinimumSectionSize(8);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setTextElideMode(Qt::ElideRight);
}

void PlayerListPanel::Fit()
{
    QTreeWidget* lst = FList;
    if (!lst || lst->columnCount() < 2)
        return;
    // Without KeepDesignType, or with a font sized in points (pixelSize -1), fitting starts at 16
    // pixels. Once set, the start stays, so every Fit begins from the same size and the type can
    // grow back when the list widens.
    if (FDesignPixels <= 0)
        FDesignPixels = lst->font().pixelSize() > 0 ? lst->font().pixelSize() : 16;
    const int room = lst->viewport()->width();
    const int columns = lst->columnCount();
    // Text plus the cell's padding on both sides.
    const auto widest = [lst](const QFontMetrics& m, int column) {
        int w = m.horizontalAdvance(lst->headerItem()->text(column));
        for (int i = 0; i < lst->topLevelItemCount(); ++i)
            w = std::max(w, m.horizontalAdvance(lst->topLevelItem(i)->text(column)));
        return w + 14;
    };
    const auto total = [&](const QFontMetrics& m) {
        int sum = 0;
        for (int c = 0; c < columns; ++c)
            sum += widest(m, c);
        return sum;
    };
    // The type shrinks until the names and every figure fit beside each other.
    int pixels = FDesignPixels;
    // Size 10 itself is never measured; it is used when nothing larger fits. For example, with a
    // design size of 16 and 300 pixels of room, sizes 16, 15 and so on are tried until the total
    // is at most 300.
    for (; pixels > 10; --pixels) {
        QFont f = lst->font();
        f.setPixelSize(pixels);
        if (total(QFontMetrics(f)) <= room)
            break;
    }
    QFont f = lst->font();
    // The list and header fonts are only set when the size differs, so an unchanged fit does not
    // restyle the list. When the size changes, this also replaces a header type given by Scale.
    if (f.pixelSize() != pixels) {
        f.setPixelSize(pixels);
        lst->setFont(f);
        lst->header()->setFont(f);
    }
    const QFontMetrics m(f);
    // The name takes what the figures leave.
    lst->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Each figure column gets exactly its widest text at the chosen size, and the stretched name
    // column gets the room that remains.
    for (int c = 1; c < columns; ++c) {
        lst->header()->setSectionResizeMode(c, QHeaderView::Fixed);
        lst->header()->resizeSection(c, widest(m, c));
    }
}

void PlayerListPanel::KeepDesignType()
{
    if (FList)
        FDesignPixels = FList->font().pixelSize();
}

void PlayerListPanel::Scale(double s, int listPixels, int headerPixels) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    if (FCaption)
        GameScreenLayout::SetFontPixels(FCaption, px(20), true);
    if (headerPixels > 0)
        GameScreenLayout::SetFontPixels(FList->header(), px(headerPixels), false);
    GameScreenLayout::SetFontPixels(FList, px(listPixels), false);
}

int PlayerListPanel::FitWidth(int windowWidth, double share, int least) const
{
    // For example, a window of 1280, share 0.2 and least 200 gives lround(256.0) = 256. At a
    // window of 800 it would be 160, which is raised to 200. The width is returned even without a
    // panel.
    const int width = std::max(least, static_cast<int>(std::lround(windowWidth * share)));
    if (FPanel)
        FPanel->setFixedWidth(width);
    return width;
}

bool PlayerListPanel::Shown() const
{
    // Visibility is judged against the window, so the answer holds before the window itself is
    // shown.
    return FPanel && FPanel->isVisibleTo(FPanel->window());
}

void PlayerListPanel::Show(const BaseGameClass& game)
{
    if (!FList)
        return;
    QTreeWidget* lst = FList;
    const PlayerListClass& players = game.PlayerList();
    // Existing rows are reused. Only surplus rows at the end are deleted, and missing ones are
    // added.
    while (lst->topLevelItemCount() > players.Count())
        delete lst->takeTopLevelItem(lst->topLevelItemCount() - 1);
    while (lst->topLevelItemCount() < players.Count())
        lst->addTopLevelItem(new QTreeWidgetItem(lst));
    const int leader = game.LeadingPlayer();
    const int bestAverage = game.LeadingAveragePlayer();
    const QLocale locale;
    for (int i = 0; i < players.Count(); ++i) {
        const Playerclass& player = players.Get(i);
        QTreeWidgetItem* row = lst->topLevelItem(i);
        row->setText(0, QString::fromStdString(player.NickName()));
        row->setText(1, QString::number(player.MyThrowList().Points()));
        // Uses the system locale with two decimals: 45.5 shows as 45.50, or 45,50 where the comma
        // is the separator.
        row->setText(2, locale.toString(player.MyThrowList().Average(), 'f', 2));
        // When the leader also has the best average, the leader's colour wins. Everyone else keeps
        // the skin's text colour.
        QColor colour = SkinStyle::Current().text;
        if (i == leader)
            colour = SkinStyle::Current().good;
        else if (i == bestAverage)
            colour = SkinStyle::Current().bad;
        for (int c = 0; c < 3; ++c)
            row->setForeground(c, colour);
    }
    Fit();
}

void PlayerListPanel::SelectRow(int index) const
{
    if (!FList)
        return;
    // An index out of range yields no item and selects nothing.
    if (QTreeWidgetItem* row = FList->topLevelItem(index)) {
        FList->setCurrentItem(row);
        FList->scrollToItem(row);
    }
}

} // namespace ochebox
