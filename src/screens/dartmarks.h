#pragma once

namespace ochebox {

struct GameformOptions;
class TBoardWidget;
class ThrowListClass;

// Marks the darts of a player's turns on the board in the colours and size of
// the options: the stored turns (a dart that did not count smaller and red),
// the turn in progress in orange. A dart entered without a place (typed, or
// sent to the API by its field) is marked in the middle of its field.
void DrawDartMarks(TBoardWidget& board, const ThrowListClass& turns, const GameformOptions& settings);

} // namespace ochebox
