#pragma once

#include "screens/currentplayercard.h"
#include "screens/tgameformbase.h"

#include <memory>

namespace Ui {
class TGameformShanghai;
}

namespace ochebox {

// The round-the-board screen, for Shanghai, the round-the-board games, Split
// Score, Bob's 27, the segment, level and free trainings, with any number of
// players: the current player with his points, hit rate and round, the rounds to
// go (or the level), the targets of the darts still to throw, and the list of all
// players. With aim entry on, the targets are the darts' aims. A player is taken
// out of the game by a double click on his row. Each game ends with its summary
// (hits and hit rate, or points per round) or the continue question.
class TGameformShanghai : public TGameformBase {
    Q_OBJECT
public:
    TGameformShanghai(const GameScreenServices& services, QWidget* parent = nullptr);
    ~TGameformShanghai() override;

    // False without a game or without players.
    bool SetPlayers() override;
    // Removal of the selected player after a Yes/No question (double click).
    void lstPlayersInGameDblClick();

    Ui::TGameformShanghai* Form() const { return ui.get(); }

    // How a target is shown in Split Score: a double or treble of any number as
    // "D*" or "T*", any other field as its number ("LS20" -> "20").
    static QString SplitScoreTarget(const QString& code);

protected:
    void updateGameDownFields() override;
    void UpdateCheckoutFields() override;
    void ShowDoubleAim() override;
    void LoadPlayerPictures(bool firstTime) override;
    void ClearGameFields() override;
    void AfterRedraw() override;
    GameFamily Family() const override { return GameFamily::RoundTheBoard; }
    void ApplyScale(double scale) override;

private:
    bool IsSegmentTraining() const;
    bool ShowsRoundsToGo() const;

    std::unique_ptr<Ui::TGameformShanghai> ui;
    std::unique_ptr<CurrentPlayerCard> FCard;
    int FNameWidth = 200;
};

} // namespace ochebox
