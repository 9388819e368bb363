#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ochebox {

class CountdownFigures;
class abfrageAnzahl;
class Translate;

// The pages of the statistics screen: one list layout per family of game types
// (the detailed kind) and the aim-and-hit list, with the row routine of each.
enum class StatsPageKind {
    None, // "Alle" in the detailed kind: no list
    CountDown,
    Cricket,
    Round,
    Segments20,
    Segments19,
    SegmentsT20,
    SegmentsT19,
    SegmentsBulls,
    SegmentsDouble,
    Free,
    HighScore,
    Bobs27,
    AimAndHit,
    // The countdown figures per week: average, first nine, checkout rate, 180s.
    Progress,
};

// One row of a statistics list: the texts of its cells, the figure its chart
// draws, and (aim-and-hit rows) where the darts landed.
struct StatsRow {
    std::vector<std::string> cells;
    // The page's main figure (average, MPR or hit rate); empty when its base is 0.
    std::optional<double> figure;
    // Aim-and-hit rows: the hit points of dart 1, 2 and 3 as comma text of "x=y".
    std::array<std::string, 3> points;
    // The interval of the row (day numbers) and whether it is the extra row of
    // the most recent game.
    double from = 0.0;
    double to = 0.0;
    bool lastGame = false;
};

// The page table and the row routines. Every routine reads the statistics filter
// it is given (player, game type, period) and returns the row, or nothing when
// the period has no data for the page. Rates are count / base x 100 with two
// decimals and "." as the decimal separator, formed only when the base is
// positive. Query errors (SQLite::Exception, DatabaseError) pass to the caller.
class StatsPages {
public:
    // The page of a game-type selector index (0 to 35) in the detailed kind;
    // None for "Alle" and any index outside the selector.
    static StatsPageKind PageOfIndex(int selectorIndex);
    // The list control that shows the page ("lstStatsCountDown", ...); empty for None.
    static std::string ListName(StatsPageKind page);
    // The designed column captions of the page's list (the two date columns included).
    static std::vector<std::string> DesignedColumns(StatsPageKind page);
    // The column captions shown: the items of the translation of "frmStats." +
    // list name + ".Columns" when that key holds text (missing items empty), else
    // the designed captions. tr may be null.
    static std::vector<std::string> Columns(StatsPageKind page, const Translate* tr);
    // The separator of the date cells: the translation of "strStatsDatumTrenner",
    // "/" when the key is missing. tr may be null.
    static std::string DateSeparator(const Translate* tr);
    // Which cell of a row (0-based) holds the page's main figure, as its chart
    // names it; -1 for None.
    static int FigureColumn(StatsPageKind page);

    // The row routine of a page; aim is read by the aim-and-hit page only
    // ("Alle"/"All" or empty: every aim). None gives no row.
    static std::optional<StatsRow> ComputeRow(StatsPageKind page, abfrageAnzahl& q, const std::string& aim);

    static std::optional<StatsRow> UpdateStatsCountDown(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsHighScore(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateBobs27(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsFree(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsCricket(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsRoundTheBoard(abfrageAnzahl& q);
    // The segment drills set the filter's game type to their own constant.
    static std::optional<StatsRow> UpdateStatsSegments20(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsSegments19(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsSegmentsT20(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsSegmentsT19(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsSegmentsBulls(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsSegmentsD(abfrageAnzahl& q);
    static std::optional<StatsRow> UpdateStatsAimandHits(abfrageAnzahl& q, const std::string& aim);
    // The progress page: darts, average, first-nine average, checkout rate ("-"
    // without a dart at a double) and 180s of the countdown games of the filter
    // (GetCountdownFigures); no row without such darts. The row's figure is the
    // average.
    static std::optional<StatsRow> UpdateStatsProgress(abfrageAnzahl& q);

    // The countdown page's cells of the countdown figures: first-nine average,
    // turns of 100+, 140+ and 180, darts per won leg ("-" without one), the
    // checkout rate over all darts at doubles ("-" without one) and each double
    // as "D16 1/3" (hits/darts) joined by " | " ("-" without one).
    static std::vector<std::string> CountdownCells(const CountdownFigures& figures);
    // count / base x 100 as "0.00" text; base must be positive.
    static std::string Rate(int count, int base);
    // A number with two decimals and a point ("55.67").
    static std::string Fixed2(double value);
};

} // namespace ochebox
