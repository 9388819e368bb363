#pragma once

#include <QString>

#include <string>

namespace ochebox {

class Translate;

// The end-of-game sentence of a game (its GetGameOverMessage) in the player's
// language. The games compose a fixed sentence around the winner's nickname and
// their figures; each known form is rebuilt from the catalogue with the same
// name and figures. A form the catalogue has no text for, or a sentence of no
// known form, is shown as the game wrote it.
QString GameOverText(const std::string& message, const Translate* tr);

} // namespace ochebox
