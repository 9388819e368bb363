#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ochebox {

// One dart as the API takes it: the field it scored and, where the caller knew
// it, the hit-map pixel it landed on (0, 0: no position); optionally the field
// and pixel aimed at.
struct ApiDart {
    std::string code;
    int x = 0;
    int y = 0;
    std::string aimCode;
    int aimX = 0;
    int aimY = 0;
};

// What became of a request: an HTTP status (200 done, 409 not possible now)
// and, when refused, a message for the caller.
struct ApiOutcome {
    int status = 200;
    std::string message;

    bool Ok() const { return status >= 200 && status < 300; }
    static ApiOutcome Refused(std::string why) { return { 409, std::move(why) }; }
};

// The game the API plays: the open game screen of the desktop program, or the
// scripted session of the headless server. Every call runs on the thread of
// the server.
class GameApi {
public:
    virtual ~GameApi() = default;
    // The state as "ochebox-cli play" prints it, with the scoreboard's extras.
    virtual nlohmann::ordered_json State() = 0;
    virtual ApiOutcome Dart(const ApiDart& dart) = 0;
    virtual ApiOutcome Checkin() = 0;
    virtual ApiOutcome Undo() = 0;
    virtual ApiOutcome ClearDart() = 0;
    // The answer to "go on?" after a finished game: true plays the next one,
    // false ends the match.
    virtual ApiOutcome GoOn(bool goOn) = 0;
};

} // namespace ochebox
