#pragma once

#include <QStringList>

class QLabel;
class QTreeWidget;
class QWidget;

namespace ochebox {

class BaseGameClass;

// The list of the players in the game beside the board (on the two-player
// screen a hidden one): its columns, its type for the window's scale, and the
// fitting of the type and the figures' columns to the list's width, the same
// on every screen. The form places the list, its caption and its panel (they
// keep their names there); they belong to the form.
class PlayerListPanel {
public:
    PlayerListPanel() = default;
    // panel and caption may be null (a form without them).
    PlayerListPanel(QTreeWidget* list, QWidget* panel, QLabel* caption);

    // Three columns with these headers: the names take what the two figures
    // leave; no editing, one row selected.
    void Setup(const QStringList& headers);
    // Sizes the list's type and the figures' columns so every name and figure
    // shows whole in the list's width (smaller type before anything is cut),
    // from the type the window's scale gave it (KeepDesignType).
    void Fit();
    // The list's present type is the one Fit starts from.
    void KeepDesignType();
    // The caption's and the list's type at the scale s; headerPixels 0 leaves
    // the header's type to Fit.
    void Scale(double s, int listPixels, int headerPixels) const;
    // Gives the panel share of the window's width, at least least pixels;
    // returns that width.
    int FitWidth(int windowWidth, double share, int least) const;
    // Whether the panel takes its place beside the board (a game of one player
    // hides it).
    bool Shown() const;
    // One row per player: nickname, score, average, in the colours of the
    // leader (good) and of the best average (bad); then Fit.
    void Show(const BaseGameClass& game);
    // Selects the row and scrolls it into view (the player at the oche).
    void SelectRow(int row) const;

private:
    QTreeWidget* FList = nullptr;
    QWidget* FPanel = nullptr;
    QLabel* FCaption = nullptr;
    int FDesignPixels = 0;
};

} // namespace ochebox
