#pragma once

#include "screens/dartstrip.h"
#include "screens/gameformoptions.h"
#include "screens/gamescreenwindow.h"
#include "screens/gamescreenquestions.h"
#include "screens/gamescreenservices.h"
#include "screens/gametoolbar.h"
#include "screens/playerlistpanel.h"
#include "screens/summarypresenter.h"
#include "rules/gamecatalogue.h"

#include <QPointer>
#include <QString>

#include <array>
#include <exception>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QShortcut;
class QTimer;
class QTreeWidget;

namespace ochebox {

class BaseGameClass;
class MatchClock;
class MatchController;
struct MatchEvent;
class Playerclass;
class TBoardWidget;
class TClickLabel;
class TDartEntry;

// What every game screen with a board shares: the view of a match in play
// (MatchController, which decides every rule) and its inputs. The board's
// clicks (left button a hit, right button an aim or the double attempt), the
// dart and aim panels with their take-back clicks, the buttons, keys and the
// entry line call the match; the screen redraws from the match's events: the
// panels, timed messages, sounds, marks of the darts, the summary or the
// question to go on. The screens add their own layout and figures.
//
// Use: create the screen, SetSettings, UseBoard, SetGame with a
// game whose InitGame and StartNewGame have run, SetPlayers, SetCursorFile, then
// show it modally. The modal result is 1 when the players ended after a
// finished game, 6 when aborted and the unfinished game recorded, 7 when
// aborted without recording.
class TGameformBase : public GameScreenWindow {
    Q_OBJECT
public:
    static constexpr int kResultFinished = 1;
    static constexpr int kResultAbortedRecorded = 6;
    static constexpr int kResultAbortedDiscarded = 7;

    ~TGameformBase() override;

    // The options of the start screen; aim entry shows the aim panels.
    void SetSettings(const GameformOptions& settings);
    const GameformOptions& Settings() const { return FSettings; }
    // The game object (FNewGame); not owned, must outlive the screen. The
    // screen plays it as a match (MatchController) with the options of
    // SetSettings: a game that cannot be stored stays in memory, and the player
    // is asked to try again or to go on without saving, which keeps the game in
    // a file of the data folder for the next start (GameRecording).
    void SetGame(BaseGameClass* game);
    BaseGameClass* NewGame() const { return FNewGame; }
    // The match in play; null without a game.
    MatchController* Match() const { return FMatch.get(); }
    // Sets up the players of the game on the screen. False without a game or
    // with a number of players the screen cannot show.
    virtual bool SetPlayers() = 0;
    // The board cursor file (FCursor), loaded when the screen is shown.
    void SetCursorFile(const QString& path) { FCursor = path; }

    // The board of the options: 0 "bulladv", 1 "unicorn", 2 "winmau", any other value "bulladv"
    // (a user's own pictures/<name>.bmp, else the drawn style).
    void UseBoard(int board);

    // --- input, as the board, panels, buttons and keys give it ---
    void imgVordergrundMouseDown(Qt::MouseButton button, const QString& code, int x, int y);
    void AddPoint(QString code, int x, int y);
    void AddAim(QString code, int x, int y);
    void ClearHit();
    void clearaim();
    void ClearAimEntry(int index);
    // A dart typed at the keyboard (a field in the players' words, "t20",
    // "bull", "m", or its code, as DartText reads them): entered as a click on
    // that field would be, without a position. False when the text is no field or no dart can be entered now.
    bool EnterTypedDart(const QString& typed);
    // Checks the current turn in when it may be (button, Enter).
    void Checkin();
    void UndoCheckin();
    // Returns whether the screen may close (Part of every way of closing).
    bool AbortGame();

    // --- state for the start screen and tests ---
    bool GameIsOver() const { return FGameOver; }
    bool Computeratthrow() const;
    TBoardWidget* Board() const { return FControls.imgVordergrund; }
    QTreeWidget* PlayerListView() const { return FControls.lstPlayersInGame; }
    QAbstractButton* CheckinButton() const { return FControls.btncheckinThrow; }
    QAbstractButton* UndoButton() const { return FControls.btnUndoLastcheckin; }
    QAbstractButton* CancelButton() const { return FControls.btn_CancelGame; }
    TClickLabel* DartPanel(int slot) const { return FControls.pnlcheck[static_cast<std::size_t>(slot - 1)]; }
    TClickLabel* AimPanel(int slot) const { return FControls.lblAim[static_cast<std::size_t>(slot - 1)]; }
    // The keyboard entry line (in the toolbar; it has the focus).
    TDartEntry* DartEntry() const { return FDartEntry; }
    // True while a timed message shows; a dart clicked or typed then closes it
    // and is entered as soon as the step that showed it is done.
    bool MessageShowing() const { return FMessageDepth > 0; }
    // The double the current player is going for (empty when none).
    QString CurrentDoubleAim() const;

signals:
    // The computer player has entered a dart (its turn goes on by timer).
    void computerDartEntered();
    // The game shown changed: a dart, an aim, a check-in, an undo, a new game
    // (after every redraw of the figures), whoever caused it.
    void gameChanged();

protected:
    // The controls every screen has, bound by the screen after setupUi.
    struct CommonControls {
        TBoardWidget* imgVordergrund = nullptr;
        std::array<TClickLabel*, 3> pnlcheck {};
        std::array<TClickLabel*, 3> lblAim {};
        QAbstractButton* Image1 = nullptr;
        QAbstractButton* Image2 = nullptr;
        QLabel* lbllblaim = nullptr;
        QAbstractButton* btncheckinThrow = nullptr;
        QAbstractButton* btnUndoLastcheckin = nullptr;
        QAbstractButton* btn_CancelGame = nullptr;
        QLabel* lbltotalPoints = nullptr;
        QLabel* lbllblround = nullptr;
        QLabel* lblrounds = nullptr;
        QLabel* lblroundstogo = nullptr;
        QLabel* abortgame1 = nullptr;
        QLabel* abortgame2 = nullptr;
        QLabel* continuegame = nullptr;
        QLabel* togo = nullptr;
        QTreeWidget* lstPlayersInGame = nullptr;

        // The controls of a screen whose form names them as every game screen does.
        template <typename Ui> static CommonControls Of(Ui& ui)
        {
            CommonControls c;
            c.imgVordergrund = ui.imgVordergrund;
            c.pnlcheck = { ui.pnlcheck1, ui.pnlcheck2, ui.pnlcheck3 };
            c.lblAim = { ui.lblAim1, ui.lblAim2, ui.lblAim3 };
            c.Image1 = ui.Image1;
            c.Image2 = ui.Image2;
            c.lbllblaim = ui.lbllblaim;
            c.btncheckinThrow = ui.btncheckinThrow;
            c.btnUndoLastcheckin = ui.btnUndoLastcheckin;
            c.btn_CancelGame = ui.btn_CancelGame;
            c.lbltotalPoints = ui.lbltotalPoints;
            c.lbllblround = ui.lbllblround;
            c.lblrounds = ui.lblrounds;
            c.lblroundstogo = ui.lblroundstogo;
            c.abortgame1 = ui.abortgame1;
            c.abortgame2 = ui.abortgame2;
            c.continuegame = ui.continuegame;
            c.togo = ui.togo;
            c.lstPlayersInGame = ui.lstPlayersInGame;
            return c;
        }
    };

    TGameformBase(const GameScreenServices& services, QWidget* parent);
    // Connects the common controls, icons and keys and translates the captions
    // under the form's object name; lays out the parts every screen shows
    // alike (the dart strip, the tool bar with its entry line, the player
    // list). Called once by the screen's constructor.
    void BindControls(const CommonControls& controls);
    // The parts every screen shows alike, for the screen's ApplyScale; the tool
    // bar is scaled by the base before ApplyScale.
    const DartStrip& Strip() const { return FDartStrip; }
    PlayerListPanel& PlayerPanel() { return FPlayerPanel; }

    // --- the redraw and its parts the screens fill in ---
    void updatefields(bool firstTime);
    virtual void updateGameDownFields() = 0;
    virtual void UpdateCheckoutFields() = 0;
    virtual void ShowDoubleAim() = 0;
    virtual void LoadPlayerPictures(bool firstTime) = 0;
    virtual void ClearGameFields() = 0;
    // After every redraw (player list selection, Elimination chances).
    virtual void AfterRedraw() { }
    // The screen family, which decides the double a dart goes for.
    virtual GameFamily Family() const = 0;
    // Whether the screen plays legs and sets when the options ask for it.
    virtual bool PlaysMatches() const { return false; }
    // A game (leg, set or match) was won: the screen's figures and messages
    // for it. By default the game's figures go to the players' lists.
    virtual void OnGameWon(const MatchEvent& event);
    // "Go on?" after a won game: true plays the next one. By default the
    // summary, or the question when the summary is off.
    virtual bool AnswerGoOn(const MatchEvent& event);
    // The next game has begun; the players' order may have changed.
    virtual void OnNextGame() { }
    // Line 2 of the player announcement: the score left, or the points in the
    // games that count up.
    QString AnnouncementLine2() const;
    // The caller's "game on" when the players are set up; the games that count
    // up take no score message or sound per turn.
    void AnnounceGameOn();
    // Scales the type with the window (called on every resize): the screen's
    // own controls, the dart strip's and the player list's.
    virtual void ApplyScale(double scale) = 0;

    // --- helpers for the screens ---
    QString T(const char* key) const;
    // The screen's dialogs in the players' language.
    GameScreenQuestions Questions() const;
    // The game's caption in the players' language (the key "GameCaption." + the
    // game's own caption), and the window title built from it.
    QString GameCaption(const BaseGameClass& game) const;
    QString GameTitle(const BaseGameClass& game) const;
    void PlaySound(const QString& fileName) const;
    void TimeMessage(const QString& line1, const QString& line2, int milliseconds);
    // The score the screen shows for the player (MatchController::ScoreLeft).
    int ScoreLeft(const Playerclass& player) const;
    bool IsElimination() const;
    bool IsHighscore() const;
    bool IsLasVegas() const;
    bool CurrentIsComputer() const;
    // The checkout route of the current player for the darts left in his turn,
    // each dart without a leading "L"; all empty when those darts cannot finish.
    std::array<QString, 3> CheckoutRoute();
    // What the checkout line shows when CheckoutRoute is empty: the translation
    // of "strKeinCheckout" while the score left is one a turn could finish
    // (2 to 170), else the empty text.
    QString NoCheckoutText() const;
    // A field code in the players' words ("T20", "20", "25", "Bull", "Miss");
    // showSingle writes a single as "S20" (routes and targets).
    QString ShowField(const QString& code, bool showSingle = false) const;
    // Shows a dart in its panel (slot 1 to 3): its field in the players' words,
    // or, for a dart that did not count before the opening double, the field it
    // hit marked "✗" with a tool tip that says why.
    void ShowDart(int slot, const std::string& code, const std::string& uncounted);
    // True when the current turn is a bust (a game with a score left whose turn
    // no longer counts): the turn's panel and the score message say "Bust".
    bool TurnIsBust() const;
    // Rebuilds the player list: nickname, score, average; the colours of the
    // leader (green) and of the best average (red).
    virtual void RefreshPlayerList();
    void SetupPlayerList();
    // Sizes the player list's type and columns so every name and figure shows
    // whole in the list's width (smaller type before anything is cut).
    virtual void FitPlayerList();
    // The figures of the finished game appended to every player's lists.
    void AppendGameFigures();
    // The summary or the continue question; true to go on.
    bool AskContinue();
    // The screen's own words in the summary (a match names itself there).
    virtual void AdjustSummary(SummaryContent&) const { }
    // Redraws every figure of the finished game, its last turn included, and
    // paints the screen before the end of the game is asked.
    void ShowFinalState();
    // The continue question alone: the game-over message and "go on?"; true on Yes.
    bool AskContinueQuestion();
    // "-" without throws, else "33% 1/3".
    static QString DoubleRateText(int hits, int throws);
    // Double click on a row of a screen's player list: asks, then takes that
    // player out of the game and the list. Nothing happens while the computer
    // throws, a timed message shows, the game is over or one player is left.
    void RemovePlayerOfCurrentRow(QTreeWidget* list);
    // The current player's picture in `image` (see PlayerPicture::Show),
    // loaded again only at the first call and when the current player changed.
    void ShowCurrentPicture(bool firstTime, QLabel* image, QWidget* panel, int side, bool fixHeight = false);
    // The current player's nickname in `label`, elided to `width` pixels.
    void ShowCurrentName(QLabel* label, int width) const;
    // Closes the screen with a modal result.
    void Finish(int result);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void Rescale(double scale) override;
    void reject() override;

    GameScreenServices FServices;
    GameformOptions FSettings;
    CommonControls FControls;
    BaseGameClass* FNewGame = nullptr;
    bool FUpdatePlayer = true;
    bool FGameOver = false;
    QString FCursor;
    QString FAppdataPath;
    QString FAnnounce1;
    QString FAnnounce2;

private:
    QString FPictureNickname;
    bool FPictureLoaded = false;
    // A dart that came in while a timed message showed.
    struct PendingDart {
        Qt::MouseButton button = Qt::LeftButton;
        QString code;
        int x = 0;
        int y = 0;
        bool typed = false;
    };

    void FormShow();
    // A new match for the game and the options.
    void MakeMatch();
    void OnMatchEvent(const MatchEvent& event);
    // The check-in button's state.
    void checkCheckin();
    // Keeps the check-in button as wide as its bold "ready" text in both states;
    // fresh after the size of the type changed.
    void ReserveCheckinWidth(bool fresh);
    bool UserInputBlocked() const;
    void HoldDart(const PendingDart& dart);
    void EnterHeldDarts();
    void AddDartEntry();

    std::unique_ptr<MatchClock> FClock;
    std::unique_ptr<MatchController> FMatch;
    bool FShown = false;
    TDartEntry* FDartEntry = nullptr;
    int FMessageDepth = 0;
    DartStrip FDartStrip;
    GameToolbar FToolbar;
    PlayerListPanel FPlayerPanel;
    QWidget* FAimRow = nullptr;
    std::vector<PendingDart> FHeldDarts;
};

} // namespace ochebox
