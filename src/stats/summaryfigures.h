#pragma once

#include "rules/countdownfigures.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace ochebox {

class BaseGameClass;
class Playerclass;

// The texts of one player's summary row, composed from the player's per-game
// lists (one entry per game finished on the screen), and the step that adds a
// finished game to those lists. All numbers are written and read in the given
// locale's number format.
class SummaryFigures {
public:
    // What a game is measured by: the countdown games by points per three
    // darts, cricket by marks, the target drills and trainings by the darts
    // that hit their target, Shanghai, Split Score and Bob's 27 by points.
    enum class Kind { Countdown, Cricket, Targets, Points };
    static Kind KindOf(const BaseGameClass& game);

    // The finished game's figures of player playerIndex for the summary's
    // figures list, in the order of the kind's captions:
    // - Cricket: nickname, marks, marks per round, points, numbers closed, darts;
    // - Targets: nickname, hits, darts, hit rate;
    // - Points: nickname, points, darts, points per round, best round.
    // Empty for the countdown games (their list comes from Totals).
    static QStringList GameRow(const BaseGameClass& game, int playerIndex, const QLocale& locale);
    // What each finished turn of player playerIndex brought, for the chart:
    // points (a bust 0), cricket marks, hits, or the points a round added
    // (negative where a round cost points).
    static std::vector<int> TurnValues(const BaseGameClass& game, int playerIndex);
    // The figure a game of the kind is compared by: the average, the marks per
    // round, the hit rate or the points (as GameRow writes them).
    static QString GameFigure(const BaseGameClass& game, int playerIndex, const QLocale& locale);
    // The summary row's two figure cells: for the countdown games Averages and
    // Doubles; else each game's GameFigure joined by " / " and this game's
    // second figure (points; hits/darts; points per round).
    static QStringList RowFigures(const BaseGameClass& game, int playerIndex, const QLocale& locale);

    // Appends the current game's hits at double, throws at double (integers as
    // text) and the turn list's average (one decimal) to the player's
    // HitsatDoubleList, ThrowsatDoubleList and AverageList.
    static void KeepGame(Playerclass& player, const QLocale& locale);
    // KeepGame for every player of the game, and each player's figures of the
    // game (CountdownFigures::AddGame) appended to GameFigures; a game that is
    // not a countdown game keeps its GameFigure in AverageList. Call once when
    // a game has ended, before the summary is shown.
    static void KeepGame(BaseGameClass& game, const QLocale& locale);

    // Nickname + " (" + the kept games he won + ")": legs, over every match the
    // summary lists.
    static QString PlayerName(const Playerclass& player);
    // The average over all games of GameFigures (total points over total darts
    // x 3) with one decimal, then each game's average joined by " / " in
    // parentheses: "67.8 (125.3 / 42.2)". "-" when the player has no finished game.
    static QString Averages(const Playerclass& player, const QLocale& locale);
    // The figures of all games of GameFigures added up.
    static CountdownFigures Totals(const Playerclass& player);
    // The first-nine average with one decimal; "-" without a game.
    static QString First9(const Playerclass& player, const QLocale& locale);
    // Darts per won leg with one decimal; "-" without a won leg.
    static QString DartsPerLeg(const Playerclass& player, const QLocale& locale);
    // The checkout rate over all darts at a finishing double, then each double
    // with its hits and darts: "25% (D16 1/3, D8 0/1)"; "-" without such darts.
    static QString PerDouble(const Playerclass& player, const QLocale& locale);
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
