#pragma once

#include "persistence/statspages.h"

#include <string>
#include <vector>

namespace ochebox {

class Database;

// How the period of the statistics screen is split into rows.
enum class StatsInterval { Day = 0, Week = 1, Month = 2, Game = 3 };

// What one refresh of the statistics screen asks for.
struct StatsRequest {
    std::string playerId;
    // The game-type selector index (0 "Alle" to 35, see abfrageAnzahl::GetGameconst).
    int selectorIndex = 0;
    // The aim-and-hit kind instead of the detailed lists.
    bool aimAndHit = false;
    // The progress page instead of the lists (weekly rows, whatever the interval).
    bool progress = false;
    // The aim of the aim-and-hit kind ("Alle", "20", "T20", ...).
    std::string aim;
    StatsInterval interval = StatsInterval::Day;
    // The chosen dates as day numbers; only their whole days count.
    double startDate = 0.0;
    double endDate = 0.0;
    // An extra row for the most recent game of the type.
    bool lastEntry = false;
    // The separator of the date cells ("dd.mm.yy hh:nn" with ".").
    std::string dateSeparator = "/";
};

// The rows of one refresh.
struct StatsResult {
    StatsPageKind page = StatsPageKind::None;
    // The period used: the start date at 00:00 and the end date at 23:59.
    double start = 0.0;
    double end = 0.0;
    // Rows with data, oldest first, each ending in its two date cells; the extra
    // row of the most recent game last.
    std::vector<StatsRow> rows;
};

// One refresh of the statistics screen: the period from the start date at
// midnight to the end date at 23:59 is split into days, weeks (7 days from the
// start), calendar months or single games (each game's time +/- 2 s), and the
// page's row routine runs for each interval (start exclusive, end inclusive).
// With lastEntry the regular rows stop 2 s before the most recent game of the
// type, which gets a row of its own. Nothing is computed when the player has no
// game of the type at all. Query errors pass to the caller.
class StatsRefresh {
public:
    static StatsResult RefreshStats(Database& db, const StatsRequest& request);

    // The page of a request: the progress page or the aim-and-hit page in those
    // kinds, else the page of the selector index.
    static StatsPageKind PageOf(const StatsRequest& request);

    // A day number as "dd/mm/yy hh:nn" with the given separator.
    static std::string FormatCell(double dayNumber, const std::string& separator);
    // The day number plus whole calendar months (the day clamped to the month's end).
    static double IncMonth(double dayNumber, int months);
    // Whole days, weeks and months (of 30.4375 days) between two day numbers.
    static int DaysBetween(double a, double b);
    static int WeeksBetween(double a, double b);
    static int MonthsBetween(double a, double b);
};

} // namespace ochebox
