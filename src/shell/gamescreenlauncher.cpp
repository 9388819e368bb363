/*
 * Opens the game screens and the bull-off screen modally for the start screen. ShowGameScreen
 * copies the settings into the screen options and picks a game family from the kind. It then
 * creates the screen with the shared translation, dialog, message and sound services plus a
 * summary presenter made for the call, and registers it with the API host while it runs. A helper
 * object minimises the start screen after the game screen's first paint.
 */
#include "shell/gamescreenlauncher.h"

#include "shell/apihost.h"
#include "screens/tgameformbase.h"

#include "rules/basegameclass.h"
#include "screens/callformmessages.h"
#include "screens/gameformfactory.h"
#include "screens/gamescreenlayout.h"
#include "screens/multimediasoundplayer.h"
#include "screens/summarywindowpresenter.h"
#include "screens/tgameformclassausbullen.h"
#include "widgets/dialogservice.h"
#include "widgets/msgdlg.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ochebox {

namespace {

// Minimises the start screen once the game screen has drawn itself: until then
// the start screen stays behind it. Minimised first, the desktop (black on a
// bare X server) showed for as long as the game screen took to be made and
// drawn, a black frame between the bull-off and the game.
class MinimiseWhenPainted : public QObject {
public:
    // Parented to the screen, so it is deleted with it; the bare new further down needs no delete.
    MinimiseWhenPainted(QWidget& screen, QWidget* behind)
        : QObject(&screen)
        , FBehind(behind ? behind->window() : nullptr)
    {
        screen.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // FDone and the removed filter together make only the first paint act.
        if (event->type() == QEvent::Paint && !FDone) {
            FDone = true;
            watched->removeEventFilter(this);
            // After this paint is on screen.
            QTimer::singleShot(0, this, [this] {
                if (FBehind && FBehind->isVisible() && !FBehind->isMinimized())
                    FBehind->showMinimized();
            });
        }
        // Returning false lets the paint go on as usual.
        return false;
    }

private:
    QPointer<QWidget> FBehind;
    bool FDone = false;
};

} // namespace

GameScreenLauncher::GameScreenLauncher(DialogService& dialogs, GameRecorder* recorder)
    : FDialogs(dialogs)
    , FRecorder(recorder)
    , FMessages(std::make_unique<CallFormMessages>())
    , FSounds(std::make_unique<MultimediaSoundPlayer>())
{
}

GameScreenLauncher::~GameScreenLauncher() = default;

bool GameScreenLauncher::HasScreen(GameScreenKind kind) const
{
    // Every enumerator returns true; the return after the switch only catches a value outside the
    // enum.
    switch (kind) {
    case GameScreenKind::Shanghai:
    case GameScreenKind::Cricket:
    case GameScreenKind::Matchplay:
    case GameScreenKind::Multi:
        return true;
    }
    return false;
}

int GameScreenLauncher::ShowGameScreen(
    GameScreenKind kind, BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent)
{
    if (!HasScreen(kind))
        return mrCancel;
    GameformOptions options;
    options.FAppdataPath = settings.FAppdataPath;
    options.FNoFullScreen = settings.FNoFullScreen;
    options.FQuickCheckin = settings.FQuickCheckin;
    options.FKeepAim = settings.FKeepAim;
    options.FShowSummary = settings.FShowSummary;
    options.FSortAve = settings.FSortAve;
    options.FPlaySound = settings.FPlaySound;
    options.FShowPoints = settings.FShowPoints;
    options.FSecPoints = settings.FSecPoints;
    options.FShowPlayer = settings.FShowPlayer;
    options.FSecPlayer = settings.FSecPlayer;
    options.FShowChart = settings.FShowChart;
    options.FShowMark = settings.FShowMark;
    options.Fmarkcolorinnen = settings.Fmarkcolorinnen;
    options.Fmarkcoloraussen = settings.Fmarkcoloraussen;
    options.fmarksize = settings.fmarksize;
    options.FBoard = settings.FBoard;
    options.FCursor = settings.FCursor;
    options.FMatchPlay = settings.FMatchPlay;
    options.FMaxLegs = settings.FMaxLegs;
    options.FMaxSets = settings.FMaxSets;
    options.FTwoclearLegs = settings.FTwoclearLegs;

    // The game keeps its own recorder when none was given.
    if (FRecorder)
        game.SetRecorder(FRecorder);
    // Declared before the screen, so it outlives it: the screen is destroyed first on return while
    // its services still point here.
    SummaryWindowPresenter summary(FTranslate, &FDialogs);
    const GameScreenServices services { FTranslate, &FDialogs, FMessages.get(), FSounds.get(), &summary };
    // Matchplay and Multi both use the countdown family.
    GameFamily family = GameFamily::Countdown;
    if (kind == GameScreenKind::Shanghai)
        family = GameFamily::RoundTheBoard;
    else if (kind == GameScreenKind::Cricket)
        family = GameFamily::Cricket;
    auto screen = CreateGameScreen(family, game, options, services, parent);
    // A screen that cannot be made returns the same result as an unknown kind.
    if (!screen)
        return mrCancel;
    if (FApiHost)
        FApiHost->AttachScreen(screen.get());
    new MinimiseWhenPainted(*screen, parent);
    const int result = FDialogs.ExecDialog(*screen);
    // Detached before the screen is destroyed at the end of this function.
    if (FApiHost)
        FApiHost->DetachScreen(screen.get());
    return result;
}

int GameScreenLauncher::ShowBullOff(BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent)
{
    // The bull-off gets no summary presenter.
    const GameScreenServices services { FTranslate, &FDialogs, FMessages.get(), FSounds.get(), nullptr };
    TGameformclassAusbullen screen(services, parent);
    screen.SetAppdataPath(settings.FAppdataPath);
    screen.UseBoard(settings.FBoard);
    screen.SetCursorFile(settings.FCursor);
    // The screen works on the game's own player list, so a reordering it makes stays in the game;
    // SetPlayers comes after the list has been set.
    screen.SetPlayerList(&game.PlayerList());
    screen.SetPlayers();
    // FNoFullScreen only fits the screen into the display instead of maximising it.
    if (!settings.FNoFullScreen)
        GameScreenLayout::OpenMaximised(screen);
    else
        GameScreenLayout::FitIntoScreen(screen);
    return FDialogs.ExecDialog(screen);
}

} // namespace ochebox
