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
    lst->header()->setMinimumSectionSize(8);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setTextElideMode(Qt::ElideRight);
}

void PlayerListPanel::Fit()
{
    QTreeWidget* lst = FList;
    if (!lst || lst->columnCount() < 3)
        return;
    if (FDesignPixels <= 0)
        FDesignPixels = lst->font().pixelSize() > 0 ? lst->font().pixelSize() : 16;
    const int room = lst->viewport()->width();
    // Text plus the cell's padding on both sides.
    const auto widest = [lst](const QFontMetrics& m, int column, const QString& header) {
        int w = m.horizontalAdvance(header);
        for (int i = 0; i < lst->topLevelItemCount(); ++i)
            w = std::max(w, m.horizontalAdvance(lst->topLevelItem(i)->text(column)));
        return w + 14;
    };
    const QString h1 = lst->headerItem()->text(1);
    const QString h2 = lst->headerItem()->text(2);
    int pixels = FDesignPixels;
    for (; pixels > 10; --pixels) {
        QFont f = lst->font();
        f.setPixelSize(pixels);
        const QFontMetrics m(f);
        if (widest(m, 0, lst->headerItem()->text(0)) + widest(m, 1, h1) + widest(m, 2, h2) <= room)
            break;
    }
    QFont f = lst->font();
    if (f.pixelSize() != pixels) {
        f.setPixelSize(pixels);
        lst->setFont(f);
        lst->header()->setFont(f);
    }
    const QFontMetrics m(f);
    lst->header()->resizeSection(1, widest(m, 1, h1));
    lst->header()->resizeSection(2, widest(m, 2, h2));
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
    const int width = std::max(least, static_cast<int>(std::lround(windowWidth * share)));
    if (FPanel)
        FPanel->setFixedWidth(width);
    return width;
}

bool PlayerListPanel::Shown() const
{
    return FPanel && FPanel->isVisibleTo(FPanel->window());
}

void PlayerListPanel::Show(const BaseGameClass& game)
{
    if (!FList)
        return;
    QTreeWidget* lst = FList;
    const PlayerListClass& players = game.PlayerList();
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
        row->setText(2, locale.toString(player.MyThrowList().Average(), 'f', 2));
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
    if (QTreeWidgetItem* row = FList->topLevelItem(index)) {
        FList->setCurrentItem(row);
        FList->scrollToItem(row);
    }
}

} // namespace ochebox
