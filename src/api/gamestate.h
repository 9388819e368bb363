#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ochebox {

class BaseGameClass;

// The state the API serves: what "ochebox-cli play" prints for the game, and
// for the scoreboard the game's type and name and, per player, the legs and
// sets won, "score" (the figure the screen shows large: the points with the
// current turn taken off, or added in the games that count up) and the last turns checked in ("lastTurns", newest last, each
// {"hits": [three codes], "value": points, "counts": false for a bust}).
// state: what MatchState made for the match;
// the scoreboard's fields are added to it.
void AddScoreboardFields(nlohmann::ordered_json& state, const BaseGameClass& game);

} // namespace ochebox
