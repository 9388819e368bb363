#pragma once

#include <array>

class QAbstractButton;
class QLabel;
class QLayout;
class QWidget;

namespace ochebox {

class TClickLabel;
class Translate;

// The strip every game screen shows below its board or beside it: the three
// dart panels with the take-back button, the turn's total, the round, and the
// aim panels with their caption and clear button. The screen's form places the
// controls (they keep their names there); the strip gives them their type and
// sizes for the window's scale, the same on every screen, and a row of their
// own to the aims. The controls belong to the form.
class DartStrip {
public:
    struct Controls {
        std::array<TClickLabel*, 3> darts {};
        std::array<TClickLabel*, 3> aims {};
        QAbstractButton* takeBack = nullptr; // Image1
        QAbstractButton* clearAims = nullptr; // Image2
        QLabel* aimCaption = nullptr; // lbllblaim
        QLabel* total = nullptr; // lbltotalPoints
        QLabel* roundCaption = nullptr; // lbllblround
        QLabel* round = nullptr; // lblrounds
        QLabel* roundsToGo = nullptr; // lblroundstogo
    };

    DartStrip() = default;
    explicit DartStrip(const Controls& controls);

    // Moves the aim panels, their caption and clear button out of the darts'
    // row into a row of their own below it, so that both rows fit the board's
    // width at 1024 x 700. Needs the form's root layout, where the darts' row
    // is a row of a column; returns the new row (a child of `screen`), or null
    // when the form lays the strip out otherwise and nothing moved.
    QWidget* MoveAimsToTheirOwnRow(QLayout* root, QWidget* screen);

    // The take-back and clear-aim buttons show only an icon: each gets a name
    // for screen readers and a tool tip saying what it does and its key, from
    // the translation (tr may be null: English words).
    void Describe(const Translate* tr) const;

    // For a board column wide enough for the strip: the panels keep at least
    // their designed size grown by the scale s, and take more when the row has
    // it. totalWidth is the least width of the total at scale 1; 0 leaves it to
    // the form.
    void GrowWithType(double s, int totalWidth) const;
    // For a board column of fixed width (pixels): the dart panels (and, with
    // aims, the aim panels) share what the column leaves beside the buttons
    // and the total, up to their designed width at scale s; the bar that holds
    // them keeps one height.
    void FitColumn(double s, int column, bool aims) const;

private:
    // Type and icons alike in both ways of sizing.
    void ScaleType(double s, int panelPixels) const;

    Controls FControls;
};

} // namespace ochebox
