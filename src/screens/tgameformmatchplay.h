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

    // Player indexes shown left (FP1) and right (FP2).
    int FP1() const { return FP1_; }
    int FP2() const { return FP2_; }
    // Legs of the current set and sets finished so far.
    int CurrentLeg() const;
    int CurrentSet() const;
    // The double attempts of the left and right side.
    QString LastDoubleAim1() const;
    QString LastDoubleAim2() const;

    Ui::TGameformMatchplay* Form() const { return ui.get(); }

protected:
    void updateGameDownFields() override;
    void UpdateCheckoutFields() override;
    void ShowDoubleAim() override;
    void LoadPlayerPictures(bool firstTime) override;
    void ClearGameFields() override;
    GameFamily Family() const override { return GameFamily::Countdown; }
    bool PlaysMatches() const override { return true; }
    // In match play the leg, set or match with its winner in a timed message.
    void OnGameWon(const MatchEvent& event) override;
    // In match play only a won match asks, and only with the summary.
    bool AnswerGoOn(const MatchEvent& event) override;
    // A match: "1 match, 3 legs" and who won it by how much.
    void AdjustSummary(SummaryContent& content) const override;
    // Each player keeps his side when the order of throw changes.
    void OnNextGame() override;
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
    int FMatchesPlayed = 0; // matches won on this screen, for the summary
    const Playerclass* FLeftPlayer = nullptr;
};

} // namespace ochebox
