#include "stats/summaryfigures.h"

#include "rules/basegameclass.h"
#include "rules/playerclass.h"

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
    return ok && value > 0 ? value : 0;
}

QString Rate(int hits, int throws, const QLocale& locale)
{
    return SummaryFigures::Percent(hits, throws, locale) + QStringLiteral("% ") + QString::number(hits)
        + QLatin1Char('/') + QString::number(throws);
}

} // namespace

void SummaryFigures::KeepGame(Playerclass& player, const QLocale& locale)
{
    player.HitsatDoubleList().push_back(std::to_string(player.HitsatdoubleCurrentGame()));
    player.ThrowsatDoubleList().push_back(std::to_string(player.ThrowsatdoubleCurrentGame()));
    player.AverageList().push_back(Plain(locale).toString(player.MyThrowList().Average(), 'f', 1).toStdString());
}

void SummaryFigures::KeepGame(BaseGameClass& game, const QLocale& locale)
{
    for (int i = 0; i < game.PlayerList().Count(); ++i) {
        Playerclass& player = game.PlayerList().Get(i);
        KeepGame(player, locale);
        CountdownFigures figures;
        figures.AddGame(game, i);
        player.GameFigures().push_back(std::move(figures));
    }
}

QString SummaryFigures::PlayerName(const Playerclass& player)
{
    return QString::fromStdString(player.NickName()) + QStringLiteral(" (") + QString::number(player.Legswon())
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
    return plain.toString(Totals(player).Average(), 'f', 1) + QStringLiteral(" (")
        + entries.join(QStringLiteral(" / ")) + QLatin1Char(')');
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
    if (throws == 0)
        return QStringLiteral("-");
    return Rate(hits, throws, locale) + QStringLiteral(" (") + perGame.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SummaryFigures::Percent(int hits, int throws, const QLocale& locale)
{
    if (throws <= 0)
        return QStringLiteral("0");
    const double tenths = std::round(1000.0 * hits / throws);
    if (std::fmod(tenths, 10.0) == 0.0)
        return QString::number(static_cast<long long>(tenths / 10.0));
    return Plain(locale).toString(tenths / 10.0, 'f', 1);
}

} // namespace ochebox
