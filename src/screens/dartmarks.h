#pragma once

namespace ochebox {

struct GameformOptions;
class TBoardWidget;
class ThrowListClass;

// Marks the darts of a player's turns on the board in the colours and size of
// the options: the stored turns (a dart that did not count smaller and red),
// the turn in progress in orange. Darts without a place (typed) get none.
void DrawDartMarks(TBoardWidget& board, const ThrowListClass& turns, const GameformOptions& settings);

} // namespace ochebox
