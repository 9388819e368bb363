#pragma once

#include <QLocale>
#include <QString>

namespace ochebox {

// What a game screen hands the summary window besides the game: whether the
// turn chart is shown, and the number format the screen wrote the per-game
// averages in (they are read back and the figures written in the same format).
struct SummaryOptions {
    bool ShowChart = false;
    QLocale Locale;
    // A match played on the screen: the window's title and the closing message
    // say what the match was ("1 match, 3 legs", who won it by how much) in
    // place of the count of games and the last leg's message. Empty otherwise.
    QString Caption {};
    QString Message {};
};

} // namespace ochebox
