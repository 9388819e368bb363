/*
 * Fills the player overview list with one row per player and one column per figure of the chosen
 * game kind. FillPlayerOverview picks one of six views, then BuildColumns clears the list and sets
 * captions, hints, sort types and widths from the "columnsize" section. FillFigures then queries
 * the PlayerDatabase for each row, and ColumnClick restores the stored sort. SaveViewState writes
 * the widths and sort state back under the same view key, which BuildColumns records in
 * FCurrentview. A full rebuild creates the rows from the store's ids; a light refresh keeps the
 * existing rows, with their ticks and players, and only rewrites their figures.
 */
#include "shell/playeroverview.h"

#include "rules/gamecatalogue.h"
#include "shell/optionsfile.h"
#include "shell/playerdatabase.h"
#include "support/translate.h"

#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace ochebox {

namespace {

// One options section holds every view's widths, under the view key, and its sort state, under
// key_Sortcolumn and key_Sortdirection.
constexpr const char* kColumnSize = "columnsize";

using T = SortType;

// Each view holds a key, default widths starting with the player column, and its figure columns.
// Column names are translation keys, except "%", and each carries the sort type for CompareByType.
// The overviewcricket default widths list more columns than the view has; the extra widths are
// never read.
const std::vector<OverviewView>& Views()
{
    static const std::vector<OverviewView> views = {
        { "overviewout", "280,57,83,63,60,90,85,55,110,130",
            { { "Spiele", T::Integer }, { "Gewonnen", T::Integer }, { "%", T::Decimal }, { "Punkte", T::Decimal },
                { "Punkteavg", T::Decimal }, { "High Score", T::Integer }, { "PPD", T::Decimal },
                { "Best Checkout", T::Integer }, { "Doppelrate", T::Rate } } },
        { "overviewhighsplit", "280,80,90,70,90,90,90",
            { { "Spiele", T::Integer }, { "Gewonnen", T::Integer }, { "%", T::Decimal }, { "High Score", T::Integer },
                { "BestGame", T::Integer }, { "PPD", T::Decimal } } },
        { "overviewcricket", "280,80,90,70,90,90,90",
            { { "Spiele", T::Integer }, { "Gewonnen", T::Integer }, { "%", T::Decimal }, { "MPR", T::Decimal } } },
        { "overviewshanghai", "280,80,120,80",
            { { "Spiele", T::Integer }, { "Gewonnen", T::Integer }, { "%", T::Decimal } } },
        { "overviewbobs27", "280,80,120,80,130,80",
            { { "Spiele", T::Integer }, { "Gewonnen", T::Integer }, { "%", T::Decimal },
                { "Doppelquoteavg.", T::Decimal }, { "Highscore", T::Decimal } } },
        { "overviewothers", "280,90,90,100",
            { { "Wurfe", T::Integer }, { "Treffer", T::Integer }, { "%", T::Decimal } } },
    };
    return views;
}

QString Int(long long v)
{
    return QString::number(v);
}

// A share in percent, or 0 when the whole is 0 or less: (2, 3) gives about 66.67.
double Percent(double part, double whole)
{
    return whole > 0 ? part / whole * 100.0 : 0.0;
}

} // namespace

// The game is built and initialised once per number, only to read its type. An unknown number or a
// throwing initialisation gives an empty type, which is cached like any other result.
std::string CatalogueGameType(int number)
{
    static std::map<int, std::string> cache;
    const auto found = cache.find(number);
    if (found != cache.end())
        return found->second;
    std::string type;
    CatalogueSettings settings;
    // A fixed draw of 1 makes building the game independent of chance.
    settings.random = [](int) { return 1; };
    if (auto game = CreateCatalogueGame(number, settings)) {
        try {
            game->InitGame();
            type = game->GameTyp();
        } catch (const std::exception&) {
            type.clear();
        }
    }
    cache[number] = type;
    return type;
}

PlayerOverview::PlayerOverview(PlayerListView* lstPlayers, OptionsFile& options)
    : FList(lstPlayers)
    , FOptions(options)
{
    FList->header()->setSectionsClickable(true);
    FList->header()->setSortIndicatorShown(true);
    // Header clicks go to ColumnClick, which sorts and flips the direction.
    QObject::connect(FList->header(), &QHeaderView::sectionClicked, FList, [this](int column) { ColumnClick(column); });
}

// Matching is case-sensitive; "high" and "split" share one view, and any other kind gets
// overviewothers.
const OverviewView& PlayerOverview::ViewOf(const QString& kind)
{
    const auto& views = Views();
    if (kind == QLatin1String("out"))
        return views[0];
    if (kind == QLatin1String("high") || kind == QLatin1String("split"))
        return views[1];
    if (kind == QLatin1String("cricket"))
        return views[2];
    if (kind == QLatin1String("shanghai"))
        return views[3];
    if (kind == QLatin1String("Bobs27"))
        return views[4];
    return views[5];
}

// Rounds to two decimals, removes group separators and drops trailing zeros: 1234.567 gives
// "1234.57" and 3.0 gives "3". Zero, NaN and infinities give "0".
QString PlayerOverview::FormatDecimal(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    const QLocale locale;
    QString text = locale.toString(std::round(value * 100.0) / 100.0, 'f', 2);
    text.remove(locale.groupSeparator());
    const QString point = locale.decimalPoint();
    // At most two decimals, trailing zeros dropped; "0.33", never ".33".
    while (text.endsWith(QLatin1Char('0')) && text.contains(point))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(point.size());
    // A tiny negative value such as -0.001 becomes "-0.00", is stripped to "-0", and is shown as
    // "0".
    if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

// A whole percentage followed by the counts: (7, 20) gives "35% (7/20)". RateOf later reads back
// only the number before '%' for sorting.
QString PlayerOverview::FormatRate(int hits, int throws)
{
    if (throws <= 0)
        return NoFigure();
    const QLocale locale;
    const QString rate = locale.toString(std::round(static_cast<double>(hits) / throws * 100.0), 'f', 0);
    return rate + QStringLiteral("% (") + Int(hits) + QLatin1Char('/') + Int(throws) + QLatin1Char(')');
}

// Clearing the list deletes every row, so a light refresh must take its rows out first. The sort
// types start with Text for the player column, so each figure's type lines up with its column
// index. Without a translation, every caption except "%" is empty.
void PlayerOverview::BuildColumns(const OverviewView& view)
{
    FList->clear();
    QStringList captions;
    std::vector<SortType> types { SortType::Text };
    captions << (FTranslate ? QString::fromStdString(FTranslate->GetTranslation("strSpieler")) : QString());
    for (const auto& [key, type] : view.columns) {
        const QString k = QString::fromLatin1(key);
        if (k == QLatin1String("%"))
            captions << k;
        else
            captions << (FTranslate ? QString::fromStdString(FTranslate->GetTranslation(key)) : QString());
        types.push_back(type);
    }
    FList->setColumnCount(static_cast<int>(captions.size()));
    FList->setHeaderLabels(captions);
    // Each header says what its column counts.
    const auto hint = [this](const std::string& key) {
        return FTranslate ? QString::fromStdString(FTranslate->GetTranslation(key + ".Hint")) : QString();
    };
    FList->headerItem()->setToolTip(0, hint("strSpieler"));
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        const std::string key = view.columns[i].first;
        // "%" means a different share in each view.
        const std::string hintKey = key == "%" ? std::string(view.key) + ".%" : key;
        FList->headerItem()->setToolTip(static_cast<int>(i) + 1, hint(hintKey));
    }
    FList->SetSortTypes(types);
    const QStringList widths
        = QString::fromStdString(FOptions.Ini().ReadString(kColumnSize, view.key, view.defaultWidths))
              .split(QLatin1Char(','));
    const QStringList defaults = QString::fromLatin1(view.defaultWidths).split(QLatin1Char(','));
    for (int i = 0; i < FList->columnCount(); ++i) {
        // A stored list with too few or unreadable widths takes the default of that column.
        bool ok = false;
        int width = i < widths.size() ? widths[i].trimmed().toInt(&ok) : 0;
        // An unreadable width, or one outside 0..5000, takes the view's default, or 80 when the
        // default list is too short as well.
        if (!ok || width < 0 || width > 5000)
            width = i < defaults.size() ? defaults[i].toInt() : 80;
        FList->setColumnWidth(i, width);
    }
    FCurrentview = QString::fromLatin1(view.key);
}

// Does nothing before the first BuildColumns or when the options file was never opened. The
// options file is written right away, so the widths and sort survive a crash.
void PlayerOverview::SaveViewState()
{
    if (FCurrentview.isEmpty() || !FOptions.IsOpen())
        return;
    QStringList widths;
    for (int i = 0; i < FList->columnCount(); ++i)
        widths << QString::number(FList->columnWidth(i));
    const std::string key = FCurrentview.toStdString();
    FOptions.Ini().WriteString(kColumnSize, key, widths.join(QLatin1Char(',')).toStdString());
    FOptions.Ini().WriteInteger(kColumnSize, key + "_Sortcolumn", FCurrentSortcolumn);
    FOptions.Ini().WriteInteger(kColumnSize, key + "_Sortdirection", FcurrentSortdirection);
    FOptions.Save();
}

void PlayerOverview::ColumnClick(int column)
{
    // A column out of range sorts by the player column instead.
    if (column < 0 || column >= FList->columnCount())
        column = 0;
    // A first click on a column sorts ascending, and a repeated click on the same column flips the
    // direction.
    if (column == FLastSortcolumn)
        FcurrentSortdirection = FcurrentSortdirection == 0 ? 1 : 0;
    else
        FcurrentSortdirection = 0;
    FLastSortcolumn = column;
    FCurrentSortcolumn = column;
    const Qt::SortOrder order = FcurrentSortdirection == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    FList->sortItems(column, order);
    FList->header()->setSortIndicatorShown(true);
    FList->header()->setSortIndicator(column, order);
}

void PlayerOverview::FillFigures(PlayerRow& row, const OverviewView& view, const OverviewRequest& request)
{
    // A query for this player, the selected type and the period; averageOf reads the same player's
    // average for another type, and gives 0 without a query when that type is empty.
    FigureQuery q { row.Player().ID(), request.gameType, request.from, request.to };
    const QString key = QString::fromLatin1(view.key);
    QStringList figures;
    auto averageOf = [&](const std::string& type) {
        FigureQuery other = q;
        other.gameType = type;
        return type.empty() ? 0.0 : FDatabase->GetMittelwert(other);
    };
    // The others view shows throws, hits and hit share, and resets the player's average to 0; with
    // no throws, every figure becomes NoFigure().
    if (key == QLatin1String("overviewothers")) {
        const int throws = FDatabase->ThrowcountOverall(q);
        const int hits = FDatabase->HitCountOverall(q);
        figures << Int(throws) << Int(hits) << FormatDecimal(Percent(hits, throws));
        row.Player().SetAverageCountDown(0.0);
        if (throws == 0)
            figures = QStringList(figures.size(), NoFigure());
    } else {
        // The Bob's 27 view queries request.gameType33 instead of the selected type.
        if (key == QLatin1String("overviewbobs27"))
            q.gameType = request.gameType33;
        const bool out = key == QLatin1String("overviewout");
        // The countdown row's figures come in one read.
        const PlayerDatabase::OutFigures f = out ? FDatabase->GetOutFigures(q) : PlayerDatabase::OutFigures {};
        const int games = out ? f.games : FDatabase->AnzahlSpiele(q);
        const double won = out ? f.won : FDatabase->AnzahlSpieleGewonnen(q, false);
        // The won column is rounded to a whole number, but the share uses the unrounded count: 2
        // wins in 3 games give "2" and "66.67".
        figures << Int(games) << Int(static_cast<long long>(std::llround(won))) << FormatDecimal(Percent(won, games));
        if (out) {
            // The points column is the weighted win count, and values below 1 show as "0". The
            // next column is points per game: 5 points in 4 games give "1.25".
            const double points = f.weighted;
            figures << (points < 1.0 ? QStringLiteral("0") : FormatDecimal(points))
                    << FormatDecimal(games > 0 ? points / games : 0.0) << Int(f.bestThrow) << FormatDecimal(f.ppd)
                    << Int(f.bestCheckout);
            figures << FormatRate(f.rate.hits, f.rate.throws);
            // When the selected type is gameType4, the average from the bundle is reused;
            // otherwise the average is read for gameType4, and if that is 0, for gameType12. The
            // row keeps it for a game start, while the player gets the selected type's average.
            double avg501 = !q.gameType.empty() && q.gameType == request.gameType4 ? f.average
                                                                                : averageOf(request.gameType4);
            if (avg501 == 0.0)
                avg501 = averageOf(request.gameType12);
            row.SetAverageCountDown501(avg501);
            row.Player().SetAverageCountDown(f.average);
        } else if (key == QLatin1String("overviewhighsplit")) {
            // A non-zero highscore is rounded and shown; otherwise the best game score is shown
            // instead.
            const double highscore = FDatabase->GetHighscore(q);
            const long long best
                = highscore != 0.0 ? std::llround(highscore) : static_cast<long long>(FDatabase->GetBestGamescore(q));
            figures << Int(FDatabase->GetBestThrow(q)) << Int(best) << FormatDecimal(FDatabase->GetPPD(q));
            row.SetAverageCountDown501(averageOf(request.gameType4));
            row.Player().SetAverageCountDown(FDatabase->GetMittelwert(q));
        } else if (key == QLatin1String("overviewcricket")) {
            // The MPR also becomes the player's countdown average.
            const double mpr = FDatabase->GetMPR(q);
            figures << FormatDecimal(mpr);
            row.Player().SetAverageCountDown(mpr);
        } else if (key == QLatin1String("overviewbobs27")) {
            const auto rate = FDatabase->GetDoublerate(q);
            figures << FormatDecimal(Percent(rate.hits, rate.throws)) << FormatDecimal(FDatabase->GetHighscore(q));
            row.SetAverageCountDown501(averageOf(request.gameType4));
            row.Player().SetAverageCountDown(FDatabase->GetMittelwert(q));
        }
        // A player without a game of this kind has no figures yet, not zeros.
        if (games == 0)
            figures = QStringList(figures.size(), NoFigure());
    }
    // Figures fill the columns from 1 on, because column 0 holds the caption.
    for (int i = 0; i < figures.size(); ++i)
        row.setText(i + 1, figures[i]);
}

void PlayerOverview::FillPlayerOverview(bool binit, const OverviewRequest& request)
{
    FList->setUpdatesEnabled(false);
    const bool blocked = FList->blockSignals(true);
    // Signals and painting are restored on every exit, including a std::exception thrown by the
    // store.
    struct Resume {
        PlayerListView* list;
        bool blocked;
        ~Resume()
        {
            list->blockSignals(blocked);
            list->setUpdatesEnabled(true);
        }
    } resume { FList, blocked };

    const OverviewView& view = ViewOf(request.kind);
    // A full rebuild (a player added, the refresh button) keeps who is ticked.
    std::vector<std::string> ticked;
    // Ticks are remembered by player id, because a full rebuild replaces every row.
    if (binit)
        for (PlayerRow* row : FList->TickedRows())
            ticked.push_back(row->Player().ID());
    // Rows are kept for a light refresh: take them out while the columns change.
    std::vector<QTreeWidgetItem*> kept;
    // Rows kept for a light refresh are taken out so that BuildColumns' clear does not delete
    // them.
    if (!binit) {
        while (FList->topLevelItemCount() > 0)
            kept.push_back(FList->takeTopLevelItem(0));
    }
    BuildColumns(view);
    for (auto* item : kept) {
        // Text is cleared up to the larger of the old and the new column count, so no figure from
        // the previous view remains.
        for (int c = 1; c < item->columnCount() || c < FList->columnCount(); ++c)
            item->setText(c, QString());
        FList->addTopLevelItem(item);
    }

    if (FDatabase) {
        std::vector<std::string> ids;
        if (binit) {
            // A full rebuild takes the ids from the store. A refresh takes them from the rows in
            // list order, so index i still names row i.
            ids = FDatabase->GetPlayers();
        } else {
            for (int i = 0; i < FList->RowCount(); ++i)
                ids.push_back(FList->Row(i)->Player().ID());
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Called once for each player, before that player's queries.
            if (FProcessEvents)
                FProcessEvents();
            // Unless showAll is set, a player is skipped when they have no game in the period, or
            // when their last game is more than 7 days before the period's end. With to = 100, a
            // last game at day 92 is skipped and day 93 is shown. On a refresh, a skipped row
            // stays in the list with empty figures.
            if (!request.showAll) {
                const auto dates
                    = FDatabase->GetLastGameDates(FigureQuery { ids[i], request.gameType, request.from, request.to });
                if (dates.empty() || dates.back() < request.to - 7.0)
                    continue;
            }
            PlayerRow* row = nullptr;
            if (binit) {
                // Each new row owns a Playerclass built from the id and the database, and gets
                // back the tick it had before the rebuild.
                row = new PlayerRow(std::make_unique<Playerclass>(ids[i], FDatabase));
                row->SetTicked(std::find(ticked.begin(), ticked.end(), ids[i]) != ticked.end());
                FList->addTopLevelItem(row);
            } else {
                row = FList->Row(static_cast<int>(i));
            }
            FillFigures(*row, view, request);
        }
    }

    const std::string key = view.key;
    // A stored column out of range falls back to the player column.
    const long long column = FOptions.Ini().ReadInteger(kColumnSize, key + "_Sortcolumn", 0);
    // Without a stored state the players stand by name, A to Z.
    const long long direction = FOptions.Ini().ReadInteger(kColumnSize, key + "_Sortdirection", 0);
    FCurrentSortcolumn = column >= 0 && column < FList->columnCount() ? static_cast<int>(column) : 0;
    // ColumnClick flips the direction when the column equals FLastSortcolumn. A stored descending
    // state therefore sets direction 0 and the same column, so the click turns it to 1. Any other
    // stored value clears the last column, so the click sorts ascending.
    if (direction == 1) {
        FcurrentSortdirection = 0;
        FLastSortcolumn = FCurrentSortcolumn;
    } else {
        FLastSortcolumn = -1;
    }
    ColumnClick(FCurrentSortcolumn);
}

} // namespace ochebox
