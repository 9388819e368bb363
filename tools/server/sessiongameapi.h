#pragma once

#include "api/gameapi.h"

#include <string>

namespace ochebox::cli {
class PlaySession;
}

namespace ochebox {

// The API over a scripted game session (the headless server): each request is
// the command "ochebox-cli play" takes for it, so both score alike.
class SessionGameApi : public GameApi {
public:
    // session: not owned, must outlive this.
    explicit SessionGameApi(cli::PlaySession& session);

    nlohmann::ordered_json State() override;
    ApiOutcome Dart(const ApiDart& dart) override;
    ApiOutcome Checkin() override;
    ApiOutcome Undo() override;
    ApiOutcome ClearDart() override;
    ApiOutcome GoOn(bool goOn) override;

private:
    ApiOutcome Run(const std::string& command);

    cli::PlaySession& FSession;
};

} // namespace ochebox
