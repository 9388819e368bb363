#pragma once

#include <QLocale>

namespace ochebox {

// What a game screen hands the summary window besides the game: whether the
// turn chart is shown, and the number format the screen wrote the per-game
// averages in (they are read back and the figures written in the same format).
struct SummaryOptions {
    bool ShowChart = false;
    QLocale Locale;
};

} // namespace ochebox
