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
    for (int i = 0; i < game.PlayerList().Count(); ++i)
        KeepGame(game.PlayerList().Get(i), locale);
}

QString SummaryFigures::PlayerName(const Playerclass& player)
{
    return QString::fromStdString(player.NickName()) + QStringLiteral(" (") + QString::number(player.Legswon())
        + QLatin1Char(')');
}

QString SummaryFigures::Averages(const Playerclass& player, const QLocale& locale)
{
    const auto& list = player.AverageList();
    if (list.empty())
        return QStringLiteral("-");
    QStringList entries;
    // The entries have one decimal: summing whole tenths keeps a mean such as
    // 33.35 from rounding down through its binary form.
    long long tenths = 0;
    int counted = 0;
    for (const auto& entry : list) {
        const QString text = QString::fromStdString(entry).trimmed();
        entries << text;
        bool ok = false;
        const double value = locale.toDouble(text, &ok);
        if (ok) {
            tenths += std::llround(value * 10.0);
            ++counted;
        }
    }
    const double mean = counted > 0 ? std::round(static_cast<double>(tenths) / counted) / 10.0 : 0.0;
    return Plain(locale).toString(mean, 'f', 1) + QStringLiteral(" (") + entries.join(QStringLiteral(" / "))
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
