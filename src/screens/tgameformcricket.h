#pragma once

#include "screens/currentplayercard.h"
#include "screens/tcrickettile.h"
#include "screens/tgameformbase.h"

#include <memory>

namespace Ui {
class TGameformCricket;
}

namespace ochebox {

class CricketGame;

// The cricket screen, for every cricket game and any number of players: the
// current player with his running points, marks per round and round, a tile per
// cricket number showing his marks and what the number is still worth to him,
// and the list of all players with their marks per number and their points. A
// player is taken out of the game by a double click on his row. Each game ends
// with its summary (marks, marks per round, points) or the continue question.
class TGameformCricket : public TGameformBase {
    Q_OBJECT
public:
    TGameformCricket(const GameScreenServices& services, QWidget* parent = nullptr);
    ~TGameformCricket() override;

    // False unless the game is a cricket game with at least one player.
    bool SetPlayers() override;
    // Removal of the selected player after a Yes/No question (double click).
    void lstPlayersInGameDblClick();

    Ui::TGameformCricket* Form() const { return ui.get(); }
    // The tile of a cricket number (15 to 20, 25 for the bull); null otherwise.
    TCricketTile* Tile(int number) const;
    // The player list's column of a cricket number, -1 when it has none.
    int ColumnOf(int number) const;
    // The points column of the player list.
    int PointsColumn() const;

protected:
    void updateGameDownFields() override;
    void UpdateCheckoutFields() override;
    void ShowDoubleAim() override;
    void LoadPlayerPictures(bool firstTime) override;
    void ClearGameFields() override;
    void AfterRedraw() override;
    GameFamily Family() const override { return GameFamily::Cricket; }
    void ApplyScale(double scale) override;

    // The marks list in place of the base's score list, also where the base
    // refreshes it (every redraw, before the summary).
    void RefreshPlayerList() override;
    // The marks columns keep the one width ApplyScale gives them all.
    void FitPlayerList() override { }

private:
    CricketGame& Game() const;
    void UpdateTiles();
    void FillPlayerList();
    void SetupColumns();
    // Cut throat keeps the points the others scored against a player as his
    // minus points; the players read them as points against, without the sign.
    int ShownPoints(int points) const;

    std::unique_ptr<Ui::TGameformCricket> ui;
    std::unique_ptr<CurrentPlayerCard> FCard;
    int FNameWidth = 200;
};

} // namespace ochebox
