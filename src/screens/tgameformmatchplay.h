#pragma once

#include "screens/tgameformbase.h"

#include <array>
#include <memory>

class QFrame;

namespace Ui {
class TGameformMatchplay;
}

namespace ochebox {

// The screen for exactly two participants in a countdown game: two people, or
// one person against the computer player. Each person keeps one side of the
// screen for every game played on it; single games or a match of legs and sets.
class TGameformMatchplay : public TGameformBase {
    Q_OBJECT
public:
    TGameformMatchplay(const GameScreenServices& services, QWidget* parent = nullptr);
    ~TGameformMatchplay() override;

    // Needs exactly two players.
    bool SetPlayers() override;
    QString CurrentDoubleAim() const override;

    // Player indexes shown left (FP1) and right (FP2).
    int FP1() const { return FP1_; }
    int FP2() const { return FP2_; }
    int CurrentLeg() const { return FCurrentLeg; }
    int CurrentSet() const { return FCurrentSet; }
    // The double attempts of the left and right side.
    const QString& LastDoubleAim1() const { return FLastDoubleAim1; }
    const QString& LastDoubleAim2() const { return FLastDoubleAim2; }

    Ui::TGameformMatchplay* Form() const { return ui.get(); }

protected:
    void updateGameDownFields() override;
    void UpdateCheckoutFields() override;
    void ShowDoubleAim() override;
    void SetCurrentDoubleAim(const QString& aim) override;
    void LoadPlayerPictures(bool firstTime) override;
    void ClearGameFields() override;
    bool GameOver() override;
    void ApplyScale(double scale) override;

private:
    // The controls of one side.
    struct Side {
        QFrame* panel;
        QLabel* lblPlayer;
        QFrame* pnlpicture;
        QLabel* imgplayer;
        QLabel* lblpastAvg;
        QLabel* lbldouble;
        QLabel* lblAVG;
        QLabel* lblavgdouble;
        QLabel* lblcurrentpoints;
        QLabel* lbllblcheckout;
        std::array<QLabel*, 3> lblCheckout;
        QFrame* pnlLasVegas;
        QLabel* lblDin;
        QLabel* lblDout;
        QLabel* lbldoppelversuch;
        QLabel* lblDoubleThrow;
        QLabel* lblSets;
        QLabel* lblLegs;
        std::vector<QLabel*> small; // captions and figures in the small type
    };
    bool LeftIsCurrent() const;
    void FillSide(Side& side, int playerIndex, bool current);

    std::unique_ptr<Ui::TGameformMatchplay> ui;
    std::array<Side, 2> FSides;
    int FP1_ = 0;
    int FP2_ = 1;
    QString FLastDoubleAim1;
    QString FLastDoubleAim2;
    int FCurrentSet = 0;
    int FCurrentLeg = 0;
};

} // namespace ochebox
