/*
 * Turns a game's recorded throws into the text figures shown in the statistics and kept for each
 * player between games. KindOf sorts a game into countdown, cricket, points or targets by its
 * dynamic type. TurnValues gives one number per turn by that kind, GameRow builds a row of figures
 * from them, GameFigure picks its headline value, and RowFigures joins that with the player's
 * history. KeepGame appends a game's figures to the player's stored lists, which Averages,
 * Doubles, PerDouble, First9 and DartsPerLeg read back. Numbers use the caller's locale, but
 * without group separators.
 */
#include "stats/summaryfigures.h"

#include "rules/basegameclass.h"
#include "rules/bobs27.h"
#include "rules/cricketgame.h"
#include "rules/fieldcode.h"
#include "rules/playerclass.h"
#include "rules/roundtheboard.h"
#include "rules/selfpractice.h"
#include "rules/shanghai.h"
#include "rules/tamrinpractice.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ochebox {

namespace {

// Averages below 1000 never need a group separator; leaving it out keeps the
// stored text readable by toDouble in every locale.
QLocale Plain(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

int ToInt(const std::string& text)
{
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    // Anything that is not a positive number gives 0: " 7 " gives 7, while "-2" and "x" give 0.
    return ok && value > 0 ? value : 0;
}

QString Rate(int hits, int throws, const QLocale& locale)
{
    // For example, 3 hits of 8 throws give "37.5% 3/8".
    return SummaryFigures::Percent(hits, throws, locale) + QStringLiteral("% ") + QString::number(hits)
        + QLatin1Char('/') + QString::number(throws);
}

// The darts of a turn that were thrown (a turn cut short keeps "na").
int DartsOf(const Throwclass& turn)
{
    return ThrowListClass::DartsThrown(turn);
}

int Darts(const ThrowListClass& list)
{
    int darts = 0;
    for (int t = 0; t < list.Count(); ++t)
        darts += DartsOf(list.Get(t));
    return darts;
}

// Darts of the level training that hit exactly what they were aimed at.
int ExactHits(const Throwclass& turn)
{
    int hits = 0;
    // Three slots per turn; a dart counts only when it is active, hit something other than "na",
    // and hit exactly its aim.
    for (int slot = 1; slot <= 3; ++slot) {
        const Hitclass& dart = turn.Hit(slot);
        if (dart.HitActive() && dart.HitIndex() != "na" && IsExactHit(dart.AimIndex(), dart.HitIndex()))
            ++hits;
    }
    return hits;
}

QString Fixed(double value, int decimals, const QLocale& locale)
{
    return Plain(locale).toString(value, 'f', decimals);
}

} // namespace

SummaryFigures::Kind SummaryFigures::KindOf(const BaseGameClass& game)
{
    // The tests run on the dynamic type and the first match wins; any game matched by none of them
    // counts as a countdown.
    if (dynamic_cast<const CricketGame*>(&game))
        return Kind::Cricket;
    if (dynamic_cast<const Shanghai*>(&game))
        return Kind::Points; // Split Score and Bob's 27 are Shanghai's kin
    // The free training has no targets: its darts score as in a countdown game.
    if (dynamic_cast<const SelfPractice*>(&game))
        return Kind::Countdown;
    if (dynamic_cast<const RoundTheBoard*>(&game) || dynamic_cast<const TamrinPractice*>(&game))
        return Kind::Targets;
    return Kind::Countdown;
}

std::vector<int> SummaryFigures::TurnValues(const BaseGameClass& game, int playerIndex)
{
    const ThrowListClass& list = game.PlayerList().Get(playerIndex).MyThrowList();
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(list.Count()));
    const Kind kind = KindOf(game);
    // The level training is a targets game whose turn value is its count of exact hits.
    const bool exact = dynamic_cast<const TamrinPractice*>(&game) != nullptr;
    for (int t = 0; t < list.Count(); ++t) {
        const Throwclass& turn = list.Get(t);
        // Cricket gives the turn's MPR value and countdown its score. Points games and the
        // round-the-board kind take the difference between this turn's stored points and the next:
        // 40 then 55 gives 15, and the last turn is measured against the list's current points.
        if (kind == Kind::Cricket)
            values.push_back(turn.GetMPRValue());
        else if (kind == Kind::Countdown)
            values.push_back(turn.GetThrowValue(false)); // a bust scores 0
        else if (exact)
            values.push_back(ExactHits(turn));
        else // a stored turn keeps the points before it: a round adds the step to the next
            values.push_back((t + 1 < list.Count() ? list.Get(t + 1).Points() : list.Points()) - turn.Points());
    }
    return values;
}

QStringList SummaryFigures::GameRow(const BaseGameClass& game, int playerIndex, const QLocale& locale)
{
    const Playerclass& player = game.PlayerList().Get(playerIndex);
    const ThrowListClass& list = player.MyThrowList();
    const QString name = QString::fromStdString(player.NickName());
    const std::vector<int> values = TurnValues(game, playerIndex);
    int sum = 0;
    for (int v : values)
        sum += v;
    const int darts = Darts(list);
    switch (KindOf(game)) {
    case Kind::Countdown:
        // A countdown has no row; its figures come from the throw list's average and the doubles
        // lists.
        return {};
    case Kind::Cricket: {
        const auto& cricket = static_cast<const CricketGame&>(game);
        int closed = 0;
        // A number counts as closed with three or more hits.
        for (int number : cricket.HitArray)
            closed += list.GetHits(number, false) >= 3 ? 1 : 0;
        // Marks per round from three darts a round: 12 marks in 18 darts gives 2.00.
        return { name, QString::number(sum), Fixed(darts > 0 ? 3.0 * sum / darts : 0.0, 2, locale),
            QString::number(list.Points()), QString::number(closed) + u'/' + QString::number(cricket.HitArray.size()),
            QString::number(darts) };
    }
    case Kind::Targets:
        return { name, QString::number(sum), QString::number(darts), Percent(sum, darts, locale) + u'%' };
    case Kind::Points: {
        int best = 0;
        for (int v : values)
            best = std::max(best, v);
        // The average per turn; best is the highest single turn.
        const double perRound = values.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(values.size());
        return { name, QString::number(list.Points()), QString::number(darts), Fixed(perRound, 1, locale),
            QString::number(best) };
    }
    }
    return {};
}

QString SummaryFigures::GameFigure(const BaseGameClass& game, int playerIndex, const QLocale& locale)
{
    const QStringList row = GameRow(game, playerIndex, locale);
    switch (KindOf(game)) {
    case Kind::Countdown:
        return Fixed(game.PlayerList().Get(playerIndex).MyThrowList().Average(), 1, locale);
    case Kind::Cricket:
        // The headline is MPR for cricket, the hit rate for targets and the total points for
        // points games; row.value gives an empty text when the row is shorter.
        return row.value(2);
    case Kind::Targets:
        return row.value(3);
    case Kind::Points:
        return row.value(1);
    }
    return {};
}

QStringList SummaryFigures::RowFigures(const BaseGameClass& game, int playerIndex, const QLocale& locale)
{
    const Playerclass& player = game.PlayerList().Get(playerIndex);
    const Kind kind = KindOf(game);
    if (kind == Kind::Countdown)
        return { Averages(player, locale), Doubles(player, locale) };
    QStringList games;
    for (const std::string& figure : player.AverageList())
        games << QString::fromStdString(figure);
    // Before any game is kept, the current game's headline stands alone.
    if (games.isEmpty())
        games << GameFigure(game, playerIndex, locale);
    const QStringList row = GameRow(game, playerIndex, locale);
    // The second figure is the points for cricket, hits/darts for targets, and the average per
    // round for points games.
    const QString second = kind == Kind::Cricket ? row.value(3)
        : kind == Kind::Targets                  ? row.value(1) + u'/' + row.value(2)
                                                 : row.value(3);
    return { games.join(QStringLiteral(" / ")), second };
}

void SummaryFigures::KeepGame(Playerclass& player, const QLocale& locale)
{
    // The three lists grow together, so entry i of each belongs to the same game; Doubles pairs
    // them by index.
    player.HitsatDoubleList().push_back(std::to_string(player.HitsatdoubleCurrentGame()));
    player.ThrowsatDoubleList().push_back(std::to_string(player.ThrowsatdoubleCurrentGame()));
    player.AverageList().push_back(Plain(locale).toString(player.MyThrowList().Average(), 'f', 1).toStdString());
}

void SummaryFigures::KeepGame(BaseGameClass& game, const QLocale& locale)
{
    for (int i = 0; i < game.PlayerList().Count(); ++i) {
        Playerclass& player = game.PlayerList().Get(i);
        KeepGame(player, locale);
        if (KindOf(game) != Kind::Countdown)
            player.AverageList().back() = GameFigure(game, i, locale).toStdString();
        CountdownFigures figures;
        // Every kind gets a countdown-figures entry, and Averages and Totals read all of them.
        figures.AddGame(game, i);
        player.GameFigures().push_back(std::move(figures));
        // A win is counted only when the game is over and this player leads.
        if (game.isGameOver() && game.LeadingPlayer() == i)
            player.SetKeptWins(player.KeptWins() + 1);
    }
}

QString SummaryFigures::PlayerName(const Playerclass& player)
{
    // The nickname followed by the kept wins in brackets, for example "Name (3)".
    return QString::fromStdString(player.NickName()) + QStringLiteral(" (") + QString::number(player.KeptWins())
        + QLatin1Char(')');
}

QString SummaryFigures::Averages(const Playerclass& player, const QLocale& locale)
{
    const auto& games = player.GameFigures();
    if (games.empty())
        return QStringLiteral("-");
    const QLocale plain = Plain(locale);
    QStringList entries;
    for (const auto& game : games)
        entries << plain.toString(game.Average(), 'f', 1);
    // The overall average of the totals comes first, then each game's own average.
    return plain.toString(Totals(player).Average(), 'f', 1) + QStringLiteral(" (") + entries.join(QStringLiteral(" / "))
        + QLatin1Char(')');
}

CountdownFigures SummaryFigures::Totals(const Playerclass& player)
{
    CountdownFigures total;
    for (const auto& game : player.GameFigures())
        total.Add(game);
    return total;
}

QString SummaryFigures::First9(const Playerclass& player, const QLocale& locale)
{
    if (player.GameFigures().empty())
        return QStringLiteral("-");
    return Plain(locale).toString(Totals(player).First9Average(), 'f', 1);
}

QString SummaryFigures::DartsPerLeg(const Playerclass& player, const QLocale& locale)
{
    const CountdownFigures total = Totals(player);
    // A dash when no leg was won, avoiding a division by zero.
    if (total.legsWon <= 0)
        return QStringLiteral("-");
    return Plain(locale).toString(total.DartsPerLeg(), 'f', 1);
}

QString SummaryFigures::PerDouble(const Playerclass& player, const QLocale& locale)
{
    const CountdownFigures total = Totals(player);
    const int darts = total.DoubleDarts();
    if (darts <= 0)
        return QStringLiteral("-");
    QStringList entries;
    // Each double's code with its hits and darts, in DoublesInOrder's order.
    for (const auto& [code, figures] : total.DoublesInOrder())
        entries << QString::fromStdString(code) + QLatin1Char(' ') + QString::number(figures.hits) + QLatin1Char('/')
                + QString::number(figures.darts);
    return Percent(total.DoubleHits(), darts, locale) + QStringLiteral("% (") + entries.join(QStringLiteral(", "))
        + QLatin1Char(')');
}

QString SummaryFigures::Doubles(const Playerclass& player, const QLocale& locale)
{
    const auto& hitsList = player.HitsatDoubleList();
    const auto& throwsList = player.ThrowsatDoubleList();
    // Only complete pairs are read when one list is longer.
    const std::size_t games = std::min(hitsList.size(), throwsList.size());
    int hits = 0;
    int throws = 0;
    QStringList perGame;
    for (std::size_t i = 0; i < games; ++i) {
        const int t = ToInt(throwsList[i]);
        // A damaged pair can claim more hits than throws; a rate above 100% would
        // only mislead.
        const int h = std::min(ToInt(hitsList[i]), t);
        hits += h;
        throws += t;
        perGame << Rate(h, t, locale);
    }
    // A dash when no dart at a double was counted in any game.
    if (throws == 0)
        return QStringLiteral("-");
    return Rate(hits, throws, locale) + QStringLiteral(" (") + perGame.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SummaryFigures::Percent(int hits, int throws, const QLocale& locale)
{
    if (throws <= 0)
        return QStringLiteral("0");
    // Rounds to tenths of a percent: 1 of 3 gives 333, printed "33.3"; 1 of 2 gives 500, printed
    // "50".
    const double tenths = std::round(1000.0 * hits / throws);
    if (std::fmod(tenths, 10.0) == 0.0)
        return QString::number(static_cast<long long>(tenths / 10.0));
    return Plain(locale).toString(tenths / 10.0, 'f', 1);
}

} // namespace ochebox
