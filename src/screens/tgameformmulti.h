#pragma once

#include "screens/tgameformbase.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TGameformMulti;
}

namespace ochebox {

// The countdown screen for one player or for three and more: one player at a
// time with his figures, and the list of all players (current row selected,
// leader green, best average red). A player is taken out of the game by a
// double click on his row. In Elimination it lists the scores that would send
// an opponent back.
class TGameformMulti : public TGameformBase {
    Q_OBJECT
public:
    TGameformMulti(const GameScreenServices& services, QWidget* parent = nullptr);
    ~TGameformMulti() override;

    bool SetPlayers() override;
    // Removal of the selected player after a Yes/No question (double click).
    void lstPlayersInGameDblClick();

    Ui::TGameformMulti* Form() const { return ui.get(); }

protected:
    void updateGameDownFields() override;
    void UpdateCheckoutFields() override;
    void ShowDoubleAim() override;
    void LoadPlayerPictures(bool firstTime) override;
    void ClearGameFields() override;
    void AfterRedraw() override;
    GameFamily Family() const override { return GameFamily::Countdown; }
    void ApplyScale(double scale) override;

private:
    void UpdateEliminationChance();

    std::unique_ptr<Ui::TGameformMulti> ui;
};

} // namespace ochebox
