#pragma once

#include "rules/playerclass.h"

#include <QTreeWidget>

#include <memory>
#include <vector>

namespace ochebox {

// How a column of the player overview sorts.
enum class SortType { Text, Integer, Decimal, Rate };

// One row of the player overview: caption, figures, tick, and the player object
// from which a game start copies the averages. Owns its player.
class PlayerRow : public QTreeWidgetItem {
public:
    explicit PlayerRow(std::unique_ptr<Playerclass> player);

    Playerclass& Player() { return *FPlayer; }
    const Playerclass& Player() const { return *FPlayer; }
    double AverageCountDown501() const { return FAverageCountDown501; }
    void SetAverageCountDown501(double v) { FAverageCountDown501 = v; }
    bool Ticked() const { return checkState(0) == Qt::Checked; }
    void SetTicked(bool ticked) { setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked); }

    // The comparison of the overview: the texts of the sort column by its sort type.
    bool operator<(const QTreeWidgetItem& other) const override;

    // The caption: the nickname, the name the player is known by at the board.
    static QString Caption(const Playerclass& player);
    // The tool tip: first and last name (the nickname when both are empty).
    static QString FullName(const Playerclass& player);

private:
    std::unique_ptr<Playerclass> FPlayer;
    double FAverageCountDown501 = 0.0;
};

// Compares two texts by a sort type: <0, 0, >0. An empty text (a row whose
// figures a refresh left out) and "-" (no figure yet) are below every figure.
int CompareByType(const QString& a, const QString& b, SortType type);

// The list view of the player overview: rows with a check box each, columns with
// a sort type each, and reordering by dragging rows within the list.
class PlayerListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit PlayerListView(QWidget* parent = nullptr);

    void SetSortTypes(std::vector<SortType> types) { FSortTypes = std::move(types); }
    SortType SortTypeOf(int column) const;

    PlayerRow* Row(int index) const;
    int RowCount() const { return topLevelItemCount(); }
    std::vector<PlayerRow*> TickedRows() const;
    PlayerRow* SelectedRow() const;

    // Moves the rows (indexes in list order) to stand, in their order, before the
    // row at index before (-1 or past the end: at the end). Rows keep caption,
    // figures, tick and player object.
    void MoveRows(std::vector<int> rows, int before);

signals:
    // A row was ticked or unticked (by click or double-click).
    void TicksChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QRect CheckBoxRect(QTreeWidgetItem* item);
    PlayerRow* RowOfCheckBoxAt(const QPoint& pos);
    // A left press or double click on a row's box ticks or unticks it and
    // swallows the release; true when it did.
    bool ToggleBoxUnder(QMouseEvent* event);

    std::vector<SortType> FSortTypes;
    bool FSwallowRelease = false;
};

} // namespace ochebox
