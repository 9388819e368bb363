#pragma once

#include <nlohmann/json.hpp>

namespace ochebox {

class MatchController;

// The state of a match as ochebox-cli play prints it after every command and
// the API serves it: the round, the player at the oche, the turn so far (its
// "hits" and "aims" as codes, "counts", "value", and "uncounted": per dart the
// field it hit before the player opened with a double, its hit being "0"), the
// players' figures (and each one's "handicap": {"start": N}, {"freeMarks":
// {"20": 3}} or null), the suggested targets and checkout, the finished game's
// message, and the match: "leg" and "set" in play, "question" ("goOn" while the
// match waits for the answer, else null), "computerThrowing".
nlohmann::ordered_json MatchState(MatchController& match);

} // namespace ochebox
