#pragma once

#include <QLocale>
#include <QString>

namespace ochebox {

class BaseGameClass;
class Playerclass;

// The texts of one player's summary row, composed from the player's per-game
// lists (one entry per game finished on the screen), and the step that adds a
// finished game to those lists. All numbers are written and read in the given
// locale's number format.
class SummaryFigures {
public:
    // Appends the current game's hits at double, throws at double (integers as
    // text) and the turn list's average (one decimal) to the player's
    // HitsatDoubleList, ThrowsatDoubleList and AverageList. Call once per player
    // when a game has ended, before the summary is shown.
    static void KeepGame(Playerclass& player, const QLocale& locale);
    // KeepGame for every player of the game.
    static void KeepGame(BaseGameClass& game, const QLocale& locale);

    // Nickname + " (" + legs won + ")".
    static QString PlayerName(const Playerclass& player);
    // The mean of the per-game averages with one decimal, then the entries as
    // stored joined by " / " in parentheses: "45.5 (40.5 / 50.5)". "-" when the
    // player has no finished game. An entry that is no number is shown but left
    // out of the mean.
    static QString Averages(const Playerclass& player, const QLocale& locale);
    // The double rate over all games + "% " + hits + "/" + throws, then per game
    // the same joined by ", " in parentheses: "25% 1/4 (0% 0/0, 25% 1/4)". "-"
    // when no game had a throw at double. Entries that are no number count 0;
    // games are paired up to the shorter of the two lists.
    static QString Doubles(const Playerclass& player, const QLocale& locale);
    // 100 * hits / throws rounded to one decimal, without a trailing ".0"; "0"
    // when throws is 0.
    static QString Percent(int hits, int throws, const QLocale& locale);
};

} // namespace ochebox
