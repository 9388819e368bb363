#include "shell/screengameapi.h"

#include "api/gamestate.h"
#include "playsession.h"
#include "rules/basegameclass.h"
#include "screens/tgameformbase.h"

#include <QMetaObject>

namespace ochebox {

ScreenGameApi::ScreenGameApi(TGameformBase* screen)
    : FScreen(screen)
{
}

nlohmann::ordered_json ScreenGameApi::State()
{
    if (!FScreen || !FScreen->NewGame() || FScreen->NewGame()->PlayerList().Count() == 0)
        return { { "game", nullptr } };
    BaseGameClass& game = *FScreen->NewGame();
    const std::string message = game.isGameOver() ? game.GetGameOverMessage() : std::string();
    nlohmann::ordered_json state
        = cli::PlaySession::StateOf(game, FScreen->Settings().FAppdataPath.toStdString(), message);
    AddScoreboardFields(state, game);
    return state;
}

std::string ScreenGameApi::Blocked(bool messageBlocks) const
{
    if (!FScreen || !FScreen->NewGame() || FScreen->NewGame()->PlayerList().Count() == 0)
        return "no game is being played";
    if (FScreen->GameIsOver())
        return "the game is over";
    if (FScreen->Computeratthrow())
        return "the computer player is throwing";
    if (messageBlocks && FScreen->MessageShowing())
        return "a message shows on the screen; try again in a moment";
    return {};
}

ApiOutcome ScreenGameApi::Dart(const ApiDart& dart)
{
    // A dart while a timed message shows closes it and counts, as a click does.
    if (const std::string why = Blocked(false); !why.empty())
        return ApiOutcome::Refused(why);
    if (FScreen->NewGame()->isGameOver())
        return ApiOutcome::Refused("the game is won: check the turn in");
    if (!FScreen->MessageShowing()
        && FScreen->NewGame()->CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex() == 0)
        return ApiOutcome::Refused("the turn is complete: check it in first");
    const QString code = QString::fromStdString(dart.code);
    const QString aim = QString::fromStdString(dart.aimCode);
    QMetaObject::invokeMethod(
        FScreen.data(),
        [screen = FScreen, dart, code, aim] {
            if (!screen)
                return;
            if (!aim.isEmpty())
                screen->imgVordergrundMouseDown(Qt::RightButton, aim, dart.aimX, dart.aimY);
            screen->imgVordergrundMouseDown(Qt::LeftButton, code, dart.x, dart.y);
        },
        Qt::QueuedConnection);
    return {};
}

ApiOutcome ScreenGameApi::Checkin()
{
    if (const std::string why = Blocked(true); !why.empty())
        return ApiOutcome::Refused(why);
    if (!FScreen->NewGame()->CheckinAllowed())
        return ApiOutcome::Refused("the turn cannot be checked in yet: three darts, a bust or the finish are needed");
    QMetaObject::invokeMethod(FScreen.data(), [screen = FScreen] { if (screen) screen->Checkin(); },
                              Qt::QueuedConnection);
    return {};
}

ApiOutcome ScreenGameApi::Undo()
{
    if (const std::string why = Blocked(true); !why.empty())
        return ApiOutcome::Refused(why);
    BaseGameClass& game = *FScreen->NewGame();
    if (!game.CanUndoThrow())
        return ApiOutcome::Refused("this game does not allow taking back a turn");
    // Undo takes back the darts of the turn, else the last turn checked in.
    bool anyTurn = game.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitActive();
    for (int i = 0; i < game.PlayerList().Count(); ++i)
        anyTurn = anyTurn || game.PlayerList().Get(i).MyThrowList().Count() > 0;
    if (!anyTurn)
        return ApiOutcome::Refused("nothing to take back yet");
    QMetaObject::invokeMethod(FScreen.data(), [screen = FScreen] { if (screen) screen->UndoCheckin(); },
                              Qt::QueuedConnection);
    return {};
}

ApiOutcome ScreenGameApi::ClearDart()
{
    if (const std::string why = Blocked(true); !why.empty())
        return ApiOutcome::Refused(why);
    const Throwclass& turn = FScreen->NewGame()->CurrentPlayerObject().MyThrowList().CurrentThrow();
    if (!turn.Hit(1).HitActive())
        return ApiOutcome::Refused("no dart to take back in this turn");
    QMetaObject::invokeMethod(FScreen.data(), [screen = FScreen] { if (screen) screen->ClearHit(); },
                              Qt::QueuedConnection);
    return {};
}

} // namespace ochebox
