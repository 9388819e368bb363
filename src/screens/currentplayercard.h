#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ochebox {

// The card of the current player beside the board on the screens whose side
// panels take a fixed share of the window's width (cricket, round the board):
// its width, the name bar and the running points with their captions. The
// screen's form places the controls (they keep their names there); they
// belong to the form.
class CurrentPlayerCard {
public:
    struct Controls {
        QWidget* panel = nullptr; // pnlCurrent
        QLabel* name = nullptr; // lblCurrent_Player
        QLabel* pointsCaption = nullptr; // lbllblpoints
        QLabel* points = nullptr; // lblpoints
        QLabel* averageCaption = nullptr; // lbllblAVG
    };

    explicit CurrentPlayerCard(const Controls& controls);

    // Gives the card share of the window's width, at least least pixels, and
    // its name and figures their type at the scale s: the points as large as
    // four digits fit the card. Returns the card's width.
    int Fit(double s, int windowWidth, double share, int least) const;
    // The width the name is cut to on a card of that width.
    static int NameWidth(double s, int cardWidth);
    // The look of the card (pnlCurrent, with its name bar lblCurrent_Player)
    // and of the player list's panel beside the board (pnlPlayers), for the
    // style sheet of every screen that shows them.
    static QString Style();

private:
    Controls FControls;
};

} // namespace ochebox
