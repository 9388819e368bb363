/*
 * Splits the chosen period into day, week, calendar-month or per-game intervals and runs the
 * page's row routine for each one, collecting the rows that have data. RefreshStats sets up one
 * filter (player, game type, period) and reads the time of the most recent game. It then narrows
 * that same filter's period before each call to StatsPages::ComputeRow. The date helpers work on
 * day numbers (whole days plus a fraction of a day) to format cells, step months and count
 * intervals.
 */
#include "persistence/statsrefresh.h"

#include "persistence/abfrageanzahl.h"
#include "support/commatext.h"
#include "support/daynumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ochebox {

namespace {

// Two seconds as a fraction of a day of 86400 seconds.
constexpr double kTwoSeconds = 2.0 / 86400.0;
// 23:59 as a fraction of a day: 23/24 + 59/1440 ≈ 0.99931.
constexpr double kEndOfDay = 23.0 / 24.0 + 59.0 / 1440.0;

double ParseNumber(const std::string& text, bool& ok)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12.5x" and empty text both fail.
    ok = !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
    return value;
}

// Whole days of the date: the day number of its midnight.
double Midnight(double dayNumber)
{
    const DateTimeParts p = DecodeDayNumber(dayNumber);
    return EncodeDayNumber(p.year, p.month, p.day);
}

} // namespace

StatsPageKind StatsRefresh::PageOf(const StatsRequest& request)
{
    if (request.progress)
        return StatsPageKind::Progress;
    return request.aimAndHit ? StatsPageKind::AimAndHit : StatsPages::PageOfIndex(request.selectorIndex);
}

std::string StatsRefresh::FormatCell(double dayNumber, const std::string& separator)
{
    const DateTimeParts p = DecodeDayNumber(dayNumber);
    char buffer[64];
    // Only the last two digits of the year are printed, kept non-negative: 2024 gives "24".
    std::snprintf(buffer, sizeof buffer, "%02d%s%02d%s%02d %02d:%02d", p.day, separator.c_str(), p.month,
                  separator.c_str(), ((p.year % 100) + 100) % 100, p.hour, p.minute);
    return buffer;
}

double StatsRefresh::IncMonth(double dayNumber, int months)
{
    DateTimeParts p = DecodeDayNumber(dayNumber);
    int month = p.month - 1 + months;
    // Floor division for negative offsets: month 1 with months -2 gives -2, the year drops by
    // (-13)/12 = 1, and the month becomes 11 (November).
    p.year += month >= 0 ? month / 12 : (month - 11) / 12;
    month = ((month % 12) + 12) % 12;
    p.month = month + 1;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The day is clamped to the month's end: 31 January plus one month gives 28 or 29 February.
    int last = kDays[month];
    if (p.month == 2 && ((p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0))
        last = 29;
    if (p.day > last)
        p.day = last;
    return EncodeDayNumber(p);
}

int StatsRefresh::DaysBetween(double a, double b)
{
    // Rounded to the millisecond first, so 23:59:59.9999 stays short of a day.
    const double ms = std::round(std::fabs(b - a) * 86400000.0);
    return static_cast<int>(ms / 86400000.0);
}

int StatsRefresh::WeeksBetween(double a, double b)
{
    const double ms = std::round(std::fabs(b - a) * 86400000.0);
    return static_cast<int>(ms / 604800000.0);
}

int StatsRefresh::MonthsBetween(double a, double b)
{
    // For example, 61 days / 30.4375 gives 2 months.
    return static_cast<int>(DaysBetween(a, b) / 30.4375);
}

StatsResult StatsRefresh::RefreshStats(Database& db, const StatsRequest& request)
{
    StatsResult result;
    result.page = PageOf(request);
    result.start = Midnight(request.startDate);
    result.end = Midnight(request.endDate) + kEndOfDay;
    // Without a player or a list page, the result carries only the period.
    if (request.playerId.empty() || result.page == StatsPageKind::None)
        return result;

    abfrageAnzahl q(db);
    q.SetPlayerID(request.playerId);
    std::string type;
    // An empty type (as for "Alle") makes the filter ignore the game type.
    abfrageAnzahl::GetGameconst(request.selectorIndex, type);
    q.SetGameTyp(type);
    q.SetIgnoreGameTyp(type.empty());
    q.SetPeriod(result.start, result.end);

    bool ok = false;
    // An unparsable last-game time means the player has no game of the type, so no rows are made.
    const double last = ParseNumber(q.GetLastGameDateTime(), ok);
    if (!ok)
        return result;

    // Progress is shown week by week, without the extra row of the last game.
    const StatsInterval interval = result.page == StatsPageKind::Progress ? StatsInterval::Week : request.interval;
    const bool lastEntry = request.lastEntry && result.page != StatsPageKind::Progress;
    std::vector<double> games;
    int n = 0;
    switch (interval) {
    case StatsInterval::Day:
        n = DaysBetween(result.start, result.end);
        break;
    case StatsInterval::Week:
        n = WeeksBetween(result.start, result.end);
        break;
    case StatsInterval::Month:
        n = MonthsBetween(result.start, result.end);
        break;
    case StatsInterval::Game:
        for (const auto& item : SplitCommaText(q.GetLastGameDates())) {
            bool parsed = false;
            const double value = ParseNumber(item, parsed);
            if (parsed)
                games.push_back(value);
        }
        // One step per game; with no games, n is -1 and the loop never runs.
        n = static_cast<int>(games.size()) - 1;
        break;
    }

    auto addRow = [&](double from, double to, bool lastGame) {
        // The filter is shared by every row, so its period must be set before each ComputeRow
        // call.
        q.SetPeriod(from, to);
        auto row = StatsPages::ComputeRow(result.page, q, request.aim);
        if (!row)
            return;
        row->cells.push_back(FormatCell(from, request.dateSeparator));
        row->cells.push_back(FormatCell(to, request.dateSeparator));
        row->from = from;
        row->to = to;
        row->lastGame = lastGame;
        result.rows.push_back(std::move(*row));
    };

    const double s = result.start;
    // n counts whole intervals, and k runs up to n so the final partial interval is covered. For
    // example, a 3-day period ends at start + 2.9993, DaysBetween gives 2, and rows are made for k
    // = 0, 1 and 2.
    for (int k = 0; k <= n; ++k) {
        double from = 0.0, to = 0.0;
        switch (interval) {
        case StatsInterval::Day:
            from = s + k;
            to = s + k + 1;
            break;
        case StatsInterval::Week:
            from = s + 7.0 * k;
            to = s + 7.0 * (k + 1);
            break;
        case StatsInterval::Month:
            from = IncMonth(s, k);
            to = IncMonth(s, k + 1);
            break;
        case StatsInterval::Game:
            from = games[static_cast<size_t>(k)] - kTwoSeconds;
            to = games[static_cast<size_t>(k)] + kTwoSeconds;
            break;
        }
        // Regular rows stop 2 s before the last game, so that game is counted only in its own row.
        if (lastEntry && to >= last)
            to = last - kTwoSeconds;
        if (to > from) // an interval wholly after the most recent game holds nothing
            addRow(from, to, false);
    }
    if (lastEntry)
        addRow(last - kTwoSeconds, last + kTwoSeconds, true);
    return result;
}

} // namespace ochebox
