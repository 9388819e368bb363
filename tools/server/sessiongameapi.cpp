/*
 * Turns each API request into the text command the play session takes, so darts sent to the server
 * score as the command-line player's do. State takes the session's state and adds the scoreboard
 * fields; Run executes one command and turns its error into a refusal. Dart checks the match and
 * turn first, then sends the aim, if any, before the dart.
 */
#include "sessiongameapi.h"

#include "api/gamestate.h"
#include "playsession.h"
#include "rules/basegameclass.h"

namespace ochebox {

SessionGameApi::SessionGameApi(cli::PlaySession& session)
    : FSession(session)
{
}

nlohmann::ordered_json SessionGameApi::State()
{
    nlohmann::ordered_json state = FSession.State();
    AddScoreboardFields(state, FSession.Game());
    return state;
}

ApiOutcome SessionGameApi::Run(const std::string& command)
{
    std::string error;
    if (!FSession.Execute(command, error))
        return ApiOutcome::Refused(error);
    return {};
}

ApiOutcome SessionGameApi::Dart(const ApiDart& dart)
{
    // The aim goes in only with a dart that will be taken.
    if (const std::string why = FSession.Match().Blocked(); !why.empty())
        return ApiOutcome::Refused(why);
    // An open hit index of 0 counts as a full turn, refused before any aim is sent.
    if (FSession.Game().CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex() == 0)
        return ApiOutcome::Refused("the turn is complete: check it in first");
    if (!dart.aimCode.empty()) {
        const ApiOutcome aimed
            = Run("aim " + dart.aimCode + " " + std::to_string(dart.aimX) + " " + std::to_string(dart.aimY));
        // A refused aim throws no dart.
        if (!aimed.Ok())
            return aimed;
    }
    return Run("dart " + dart.code + " " + std::to_string(dart.x) + " " + std::to_string(dart.y));
}

ApiOutcome SessionGameApi::Checkin()
{
    return Run("checkin");
}

ApiOutcome SessionGameApi::Undo()
{
    return Run("undo");
}

ApiOutcome SessionGameApi::ClearDart()
{
    return Run("cleardart");
}

ApiOutcome SessionGameApi::GoOn(bool goOn)
{
    return Run(goOn ? "next" : "stop");
}

} // namespace ochebox
