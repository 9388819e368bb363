/*
 * Orders the player overview's columns and handles the list's own mouse and drag behaviour.
 * CompareByType turns each cell text into a number, or compares it as text, by the column's sort
 * type. PlayerRow::operator< uses it through the type that PlayerListView holds for the sort
 * column. A left press on a row's check box toggles the tick and sets FSwallowRelease, so the
 * matching release never reaches QTreeWidget and the selection stays unchanged. Drops from the
 * list itself are turned into MoveRows calls, which reinsert the same items and reselect them.
 */
#include "shell/playerlistview.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

// An unparsable text counts as 0, so "12a" sorts with the zeros.
long long IntegerOf(const QString& text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// The current locale is tried first; when it cannot read the text, a comma is taken as the decimal
// point and the text is read again; anything still unreadable counts as 0.0.
double DecimalOf(const QString& text)
{
    QString t = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? value : 0.0;
}

// Only the part before the first '%' counts, with separators stripped, so "67% (20/30)" compares
// as 67.
long long RateOf(const QString& text)
{
    QString head = text.section(QLatin1Char('%'), 0, 0).trimmed();
    head.remove(QLocale().groupSeparator());
    head.remove(QLatin1Char(','));
    head.remove(QLatin1Char('.'));
    return IntegerOf(head);
}

} // namespace

// For the three numeric types, two blanks compare equal and a blank is below any figure: ("-",
// "5", Integer) gives -1. Text compares case-insensitively and treats "-" like any other text.
int CompareByType(const QString& a, const QString& b, SortType type)
{
    // "-" stands where a player has no figure: below every figure, like an empty cell.
    const auto none = [](const QString& t) { return t.isEmpty() || t == QLatin1String("-"); };
    if (type != SortType::Text && (none(a) || none(b)))
        return none(a) == none(b) ? 0 : (none(a) ? -1 : 1);
    switch (type) {
    case SortType::Text:
        return a.compare(b, Qt::CaseInsensitive);
    case SortType::Integer: {
        const long long x = IntegerOf(a), y = IntegerOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case SortType::Decimal: {
        const double x = DecimalOf(a), y = DecimalOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case SortType::Rate: {
        const long long x = RateOf(a), y = RateOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

// Dropping onto a row is not enabled; dropEvent does the moving itself, between rows.
PlayerRow::PlayerRow(std::unique_ptr<Playerclass> player)
    : FPlayer(std::move(player))
{
    setFlags((flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    // Column 0 carries the tick, which Ticked and SetTicked read and write.
    setCheckState(0, Qt::Unchecked);
    setText(0, Caption(*FPlayer));
    setToolTip(0, FullName(*FPlayer));
}

QString PlayerRow::Caption(const Playerclass& player)
{
    return QString::fromStdString(player.NickName());
}

QString PlayerRow::FullName(const Playerclass& player)
{
    // Both parts are trimmed and the joined result is trimmed again, so ("", "Smith") gives
    // "Smith" with no stray space.
    const QString name = (QString::fromStdString(player.VorName()).trimmed() + QLatin1Char(' ')
        + QString::fromStdString(player.NachName()).trimmed())
                             .trimmed();
    return name.isEmpty() ? Caption(player) : name;
}

// Outside a PlayerListView the comparison falls back to column 0 and to text order.
bool PlayerRow::operator<(const QTreeWidgetItem& other) const
{
    const auto* view = qobject_cast<const PlayerListView*>(treeWidget());
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const SortType type = view ? view->SortTypeOf(column) : SortType::Text;
    return CompareByType(text(column), other.text(column), type) < 0;
}

PlayerListView::PlayerListView(QWidget* parent)
    : QTreeWidget(parent)
{
    // The move itself is done by dropEvent through MoveRows, not by Qt's built-in moving.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // itemChanged fires for any change to an item; only changes in column 0, where the tick is,
    // emit TicksChanged.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            emit TicksChanged();
    });
    // A double-click toggles the tick.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item, int) {
        // Reached only when the double click misses the box, because mouseDoubleClickEvent handles
        // a click on the box without the base class.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// Builds the style option the view would paint column 0 with, so that the style reports where the
// check indicator is drawn.
QRect PlayerListView::CheckBoxRect(QTreeWidgetItem* item)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(item, 0);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.index = index;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

PlayerRow* PlayerListView::RowOfCheckBoxAt(const QPoint& pos)
{
    auto* row = static_cast<PlayerRow*>(itemAt(pos));
    // Widened by 2 pixels on each side, so a click just beside the box still counts; every
    // top-level item is taken to be a PlayerRow.
    return row && CheckBoxRect(row).adjusted(-2, -2, 2, 2).contains(pos) ? row : nullptr;
}

// A click on a row's box ticks it and leaves the selection alone, so that Delete
// or Edit never hit the player who was just ticked.
bool PlayerListView::ToggleBoxUnder(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    PlayerRow* row = RowOfCheckBoxAt(event->position().toPoint());
    if (!row)
        return false;
    row->SetTicked(!row->Ticked());
    // Because the press never reached QTreeWidget, the release is kept from it as well, so the
    // base class sees neither half of the click.
    FSwallowRelease = true;
    event->accept();
    return true;
}

void PlayerListView::mousePressEvent(QMouseEvent* event)
{
    if (!ToggleBoxUnder(event))
        QTreeWidget::mousePressEvent(event);
}

void PlayerListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared with the first release, so only the release that follows a box click is
    // dropped.
    if (FSwallowRelease) {
        FSwallowRelease = false;
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void PlayerListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so on a box it toggles just like a
    // press; elsewhere the base class emits itemDoubleClicked.
    if (!ToggleBoxUnder(event))
        QTreeWidget::mouseDoubleClickEvent(event);
}

SortType PlayerListView::SortTypeOf(int column) const
{
    // Columns without a stored type, and negative columns, sort as text.
    if (column < 0 || column >= static_cast<int>(FSortTypes.size()))
        return SortType::Text;
    return FSortTypes[static_cast<std::size_t>(column)];
}

PlayerRow* PlayerListView::Row(int index) const
{
    // Assumes every top-level item is a PlayerRow; an index out of range gives null.
    return static_cast<PlayerRow*>(topLevelItem(index));
}

std::vector<PlayerRow*> PlayerListView::TickedRows() const
{
    std::vector<PlayerRow*> rows;
    // Visits the rows in list order, so the ticked rows come out in the order shown.
    for (int i = 0; i < RowCount(); ++i) {
        if (Row(i)->Ticked())
            rows.push_back(Row(i));
    }
    return rows;
}

PlayerRow* PlayerListView::SelectedRow() const
{
    const auto selected = selectedItems();
    // With several rows selected, the first in Qt's selection list is returned.
    if (!selected.isEmpty())
        return static_cast<PlayerRow*>(selected.front());
    return nullptr;
}

void PlayerListView::MoveRows(std::vector<int> rows, int before)
{
    // The row list is sorted, stripped of duplicates and of indexes out of range. Example with 5
    // rows, rows {3,1} and before 2: items 3 and 1 are taken out, leaving [0,2,4]; the anchor
    // (item 2) is now at 1, so the list becomes [0,1,3,2,4].
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= RowCount(); }), rows.end());
    if (rows.empty())
        return;
    // The anchor is held as an item, not an index, because taking rows out shifts the indexes.
    QTreeWidgetItem* anchor = before >= 0 && before < RowCount() ? topLevelItem(before) : nullptr;
    // Dropping rows onto one of themselves: they go before the next row not moved.
    while (anchor && std::find(rows.begin(), rows.end(), indexOfTopLevelItem(anchor)) != rows.end()) {
        const int next = indexOfTopLevelItem(anchor) + 1;
        anchor = next < RowCount() ? topLevelItem(next) : nullptr;
    }
    // Signals are held back while items are taken out and put back, so nothing connected reacts to
    // the list in its half-moved state.
    const bool blocked = blockSignals(true);
    std::vector<QTreeWidgetItem*> taken;
    // Rows are taken from the highest index down, so the lower indexes still name the same items;
    // inserting each at the front keeps their list order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        taken.insert(taken.begin(), takeTopLevelItem(*it));
    // A null anchor means the end of the list.
    int at = anchor ? indexOfTopLevelItem(anchor) : RowCount();
    for (auto* item : taken)
        insertTopLevelItem(at++, item);
    blockSignals(blocked);
    // The moved rows are selected again, so a following drag moves the same group.
    clearSelection();
    for (auto* item : taken)
        item->setSelected(true);
    // A manual order replaces the sorted one.
    header()->setSortIndicatorShown(false);
}

void PlayerListView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that start in this list are accepted; drops from elsewhere are ignored.
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlayerListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlayerListView::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The dragged rows are the selected ones; a drop below the last row has no target and so moves
    // them to the end.
    std::vector<int> rows;
    for (auto* item : selectedItems())
        rows.push_back(indexOfTopLevelItem(item));
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    MoveRows(rows, target ? indexOfTopLevelItem(target) : -1);
    event->setDropAction(Qt::CopyAction); // the rows are moved already; nothing for Qt to remove
    event->accept();
}

} // namespace ochebox
