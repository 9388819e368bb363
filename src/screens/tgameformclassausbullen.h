#pragma once

#include "play/bulloff.h"
#include "screens/gamescreenservices.h"
#include "screens/timermatchclock.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TGameformclassAusbullen;
}

namespace ochebox {

class PlayerListClass;
class TBoardWidget;

// The bull-off before a game, a view of BullOff (which decides): every player
// throws one dart at the bull, in the order of the list, and the players are
// ordered by how close their dart landed to the centre. A second bull's eye in
// a round, two single bulls without a bull's eye, or a tie for the closest dart
// start the round again. The computer opponent throws its own dart after its
// usual pause; the board takes no input while it throws.
//
// Use: create, SetAppdataPath, UseBoard, SetCursorFile, SetPlayerList, SetPlayers,
// then show it modally. Result 1 (Ok): decided, the player list is in its new
// order. Result 2 (Cancel): the bull-off was cancelled (button, close box, Esc).
class TGameformclassAusbullen : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResultDecided = 1;
    static constexpr int kResultCancelled = 2;

    TGameformclassAusbullen(const GameScreenServices& services, QWidget* parent = nullptr);
    ~TGameformclassAusbullen() override;

    void SetAppdataPath(const QString& path);
    // 0 "bulladv", 1 "unicorn", 2 "winmau", any other value "bulladv".
    void UseBoard(int board);
    void SetCursorFile(const QString& path) { FCursor = path; }
    // The game's players, reordered in place by the decision; not owned.
    void SetPlayerList(PlayerListClass* players);
    // Lists the players; the first of the list throws first.
    void SetPlayers();

    // A dart at hit-map pixel (x, y) with its field code, for the player to throw.
    void AddPoint(QString code, int x, int y);
    // Cancels the bull-off.
    void AbortGame();

    // The rounded distance of hit-map pixel (x, y) from the bull's centre (332, 317).
    static int BullDistance(int x, int y);

    int CurrentPlayer() const;
    bool Computeratthrow() const;
    TBoardWidget* Board() const;
    Ui::TGameformclassAusbullen* Form() const { return ui.get(); }

signals:
    // The computer player has thrown its bull-off dart.
    void computerDartEntered();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void OnBullOffEvent(const BullOff::Event& event);
    // The marks of the darts of this round, up to the player's.
    void MarkDarts(int upTo);
    void ShowCurrentPlayer();
    void TimeMessage(const QString& line1, const QString& line2, int milliseconds);
    void ApplyScale();

    std::unique_ptr<Ui::TGameformclassAusbullen> ui;
    GameScreenServices FServices;
    PlayerListClass* FPlayerList = nullptr;
    std::unique_ptr<TimerMatchClock> FClock;
    std::unique_ptr<BullOff> FBullOff;
    bool FShown = false;
    QString FCursor;
    QString FAppdataPath;
    QString FPictureNickname;
};

} // namespace ochebox
