/*
 * Adapts API requests to an open game screen. Each request is checked first against Blocked and
 * the match's own refusal, and a refused one changes nothing. Accepted darts are replayed as mouse
 * clicks on the board, while check-in, undo and clearing a dart are queued for the match
 * controller, so the caller is answered before the screen acts. The screen is held by QPointer and
 * every queued call checks it again, as it may close in between.
 */
#include "shell/screengameapi.h"

#include "api/gamestate.h"
#include "play/matchcontroller.h"
#include "play/matchstate.h"
#include "rules/basegameclass.h"
#include "screens/tgameformbase.h"

#include <QMetaObject>

#include <functional>

namespace ochebox {

namespace {

// Carries a request out on the screen's match from the event loop, after the
// answer: the match may show a message or the summary in answer.
void Later(const QPointer<TGameformBase>& screen, std::function<void(MatchController&)> call)
{
    QMetaObject::invokeMethod(
        screen.data(),
        [screen, call = std::move(call)] {
            // Checked again when the queued call runs: if the screen or its match went away
            // meanwhile, the request is dropped.
            if (screen && screen->Match())
                call(*screen->Match());
        },
        Qt::QueuedConnection);
}

} // namespace

ScreenGameApi::ScreenGameApi(TGameformBase* screen)
    : FScreen(screen)
{
}

nlohmann::ordered_json ScreenGameApi::State()
{
    // No screen, no match or an empty player list all report a null game instead of failing.
    if (!FScreen || !FScreen->Match() || FScreen->NewGame()->PlayerList().Count() == 0)
        return { { "game", nullptr } };
    nlohmann::ordered_json state = MatchState(*FScreen->Match());
    AddScoreboardFields(state, *FScreen->NewGame());
    return state;
}

std::string ScreenGameApi::Blocked(bool messageBlocks) const
{
    if (!FScreen || !FScreen->Match() || FScreen->NewGame()->PlayerList().Count() == 0)
        return "no game is being played";
    if (FScreen->GameIsOver())
        return "the game is over";
    if (const std::string why = FScreen->Match()->Blocked(); !why.empty())
        return why;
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
    // While a message shows, the click that closes it is let through even with the turn full;
    // otherwise an open hit index of 0 refuses the dart.
    if (!FScreen->MessageShowing()
        && FScreen->NewGame()->CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex() == 0)
        return ApiOutcome::Refused("the turn is complete: check it in first");
    // Converted before queuing so the lambda owns copies of the codes and of the dart.
    const QString code = QString::fromStdString(dart.code);
    const QString aim = QString::fromStdString(dart.aimCode);
    QMetaObject::invokeMethod(
        FScreen.data(),
        [screen = FScreen, dart, code, aim] {
            if (!screen)
                return;
            // The right-button aim click goes first, so the aim is placed before the left-button
            // hit.
            if (!aim.isEmpty())
                screen->imgVordergrundMouseDown(Qt::RightButton, aim, dart.aimX, dart.aimY);
            screen->imgVordergrundMouseDown(Qt::LeftButton, code, dart.x, dart.y);
        },
        Qt::QueuedConnection);
    return {};
}

ApiOutcome ScreenGameApi::Checkin()
{
    // Both conditions share why: the match's refusal is only read when Blocked gave none, and
    // whichever reason is non-empty is returned.
    if (std::string why = Blocked(true); !why.empty() || !(why = FScreen->Match()->CheckinRefusal()).empty())
        return ApiOutcome::Refused(why);
    Later(FScreen, [](MatchController& match) { match.Checkin(); });
    return {};
}

ApiOutcome ScreenGameApi::Undo()
{
    if (std::string why = Blocked(true); !why.empty() || !(why = FScreen->Match()->UndoRefusal()).empty())
        return ApiOutcome::Refused(why);
    Later(FScreen, [](MatchController& match) { match.Undo(); });
    return {};
}

ApiOutcome ScreenGameApi::ClearDart()
{
    if (std::string why = Blocked(true); !why.empty() || !(why = FScreen->Match()->ClearDartRefusal()).empty())
        return ApiOutcome::Refused(why);
    Later(FScreen, [](MatchController& match) { match.ClearDart(); });
    return {};
}

ApiOutcome ScreenGameApi::GoOn(bool)
{
    // The screen asks its players itself, with the summary or the question.
    return ApiOutcome::Refused("the program asks on its screen whether to go on");
}

} // namespace ochebox
