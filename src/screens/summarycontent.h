#pragma once

#include "screens/summarypresenter.h"

namespace ochebox {

class BaseGameClass;
class Translate;

// What the summary of the games played on a screen shows: the caption with the
// number of games, a row of averages and double rates per player, the last
// game's message in the players' language, and whether to draw the chart.
SummaryContent SummaryContentOf(const BaseGameClass& game, const Translate* translate, bool showChart);

} // namespace ochebox
