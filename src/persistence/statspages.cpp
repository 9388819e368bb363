/*
 * Builds one row of a statistics list from the counts that an abfrageAnzahl query reports, in the
 * form the statistics pages show it. A selector index maps to a page kind, and the kind decides
 * the list name, the column captions (designed ones, replaced by a translation when one exists)
 * and which Update function ComputeRow calls. Each Update function reads counts from the query,
 * formats them with Fixed2 and Rate, and returns no row when nothing was thrown. Besides its text
 * cells, a row carries a numeric figure, and FigureColumn gives the column that shows that figure
 * as text.
 */
#include "persistence/statspages.h"

#include "persistence/abfrageanzahl.h"
#include "rules/countdownfigures.h"
#include "support/commatext.h"
#include "support/translate.h"

#include <cctype>
#include <cstdio>

namespace ochebox {

namespace {

std::string Upper(std::string text)
{
    // Each char is cast through unsigned char because std::toupper needs a value representable as
    // unsigned char (or EOF); a negative char would be outside that range.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

double RateValue(int count, int base)
{
    // Dividing in double after the cast keeps fractions, so 1 of 3 gives 33.33 rather than 0;
    // callers check base before calling.
    return static_cast<double>(count) / base * 100.0;
}

// The hit rate of all darts: "0" when nothing hit.
std::string HitRate(int hits, int darts)
{
    return hits > 0 ? StatsPages::Rate(hits, darts) : "0";
}

// Single, double and treble rates of the countdown page: the rate when there are
// hits, "-" when no dart was aimed at that kind, else "0".
std::string KindRate(int hits, int aimed)
{
    // Three cases: 3 hits of 12 aimed gives 25.00, 0 hits of 5 aimed gives 0, and nothing aimed
    // gives - whatever the hits.
    if (hits > 0 && aimed > 0)
        return StatsPages::Rate(hits, aimed);
    return aimed <= 0 ? "-" : "0";
}

// A score band: the turns in it and their share of all turns (players read a
// band per turn, as they read 100+ and 180).
std::string Band(int count, int turns)
{
    if (count == 0 || turns <= 0)
        return "0";
    // With 7 turns in the band out of 40, this computes 100 / 40 * 7 = 17.5 and gives 7 (17.50%).
    return std::to_string(count) + " (" + StatsPages::Fixed2(100.0 / turns * count) + "%)";
}

StatsRow Row(std::vector<std::string> cells, std::optional<double> figure)
{
    StatsRow row;
    row.cells = std::move(cells);
    row.figure = figure;
    return row;
}

std::optional<StatsRow> Segment(
    abfrageAnzahl& q, const char* type, const char* first, bool firstExact, const char* second, bool secondExact)
{
    // The game type is set on q before any count is read and stays set after the return, so every
    // count here is read under that type.
    q.SetGameTyp(type);
    const int darts = q.ThrowcountOverall();
    if (darts < 1)
        return std::nullopt;
    const int a = q.GetHitcount(first, firstExact);
    const int b = q.GetHitcount(second, secondExact);
    // The figure is the rate of the first target, the same value that the second cell shows as
    // text.
    return Row({ std::to_string(darts), StatsPages::Rate(a, darts), StatsPages::Rate(b, darts) }, RateValue(a, darts));
}

} // namespace

std::string StatsPages::Fixed2(double value)
{
    char buffer[64];
    // %.2f rounds to two decimals; a small negative value such as -0.001 prints as -0.00, which is
    // shown as 0.00.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    if (text == "-0.00")
        text = "0.00";
    return text;
}

std::string StatsPages::Rate(int count, int base)
{
    return Fixed2(RateValue(count, base));
}

StatsPageKind StatsPages::PageOfIndex(int i)
{
    // The countdown ranges are tested first, so abfrageAnzahl::LastSelectorIndex only gives
    // Cricket when it falls outside them. Examples: 14 gives CountDown, 24 gives SegmentsDouble,
    // 35 gives None unless it is that last index. No index gives AimAndHit or Progress.
    if ((i >= 1 && i <= 4) || (i >= 12 && i <= 15) || i == 34)
        return StatsPageKind::CountDown;
    if ((i >= 5 && i <= 8) || i == 16 || i == abfrageAnzahl::LastSelectorIndex)
        return StatsPageKind::Cricket;
    if ((i >= 9 && i <= 11) || i == 17)
        return StatsPageKind::Round;
    switch (i) {
    case 18:
        return StatsPageKind::Segments20;
    case 19:
        return StatsPageKind::Segments19;
    case 20:
        return StatsPageKind::SegmentsT20;
    case 21:
        return StatsPageKind::SegmentsT19;
    case 22:
        return StatsPageKind::SegmentsBulls;
    case 23:
    case 24:
        return StatsPageKind::SegmentsDouble;
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
        return StatsPageKind::Free;
    case 30:
    case 31:
    case 32:
        return StatsPageKind::HighScore;
    case 33:
        return StatsPageKind::Bobs27;
    default:
        return StatsPageKind::None;
    }
}

std::string StatsPages::ListName(StatsPageKind page)
{
    // The name forms the middle of the translation key frmStats.<name>.Columns that Columns looks
    // up.
    switch (page) {
    case StatsPageKind::None:
        return "";
    case StatsPageKind::CountDown:
        return "lstStatsCountDown";
    case StatsPageKind::Cricket:
        return "lstStatsCricket";
    case StatsPageKind::Round:
        return "lstStatsRound";
    case StatsPageKind::Segments20:
        return "lstStatsSegments20";
    case StatsPageKind::Segments19:
        return "lstStatsSegments19";
    case StatsPageKind::SegmentsT20:
        return "lstStatsSegmentsT20";
    case StatsPageKind::SegmentsT19:
        return "lstStatsSegmentsT19";
    case StatsPageKind::SegmentsBulls:
        return "lstStatsSegmentsBulls";
    case StatsPageKind::SegmentsDouble:
        return "lstStatsSegmentsDouble";
    case StatsPageKind::Free:
        return "lstFree";
    case StatsPageKind::HighScore:
        return "lstStatsHighscore";
    case StatsPageKind::Bobs27:
        return "Listbobs27";
    case StatsPageKind::AimAndHit:
        return "lstStatsAim_and_Hit";
    case StatsPageKind::Progress:
        return "lstStatsProgress";
    }
    // Reached only for a value outside the named enumerators.
    return "";
}

std::vector<std::string> StatsPages::DesignedColumns(StatsPageKind page)
{
    switch (page) {
    case StatsPageKind::None:
        return {};
    case StatsPageKind::CountDown:
        return { "Darts", "Avg. / PPD", "> Check", "> Score", "% Treffer", "% Single", "% Double", "% Triple",
            "100 - 139", "140 - 159", "> 160", "< Runde", "First 9", "100+", "140+", "180", "Darts / Leg", "% Checkout",
            "Doppel (Treffer/Darts)", "Datum von", "Datum bis" };
    case StatsPageKind::Cricket:
        return { "Darts", "MPR", "Hit rate exact %", "Hit rate 15 (exact hits) in %", "16", "17", "18", "19", "20",
            "Bulls", "Datum von", "Datum bis" };
    case StatsPageKind::Round: {
        // Round has 3 + 19 + 3 = 25 captions: the numbers 2 to 20 are generated, and 1 and 25 are
        // given by hand.
        std::vector<std::string> columns = { "Darts", "% Treffer", "% Treffer 1" };
        for (int n = 2; n <= 20; ++n)
            columns.push_back(std::to_string(n));
        columns.insert(columns.end(), { "25", "von", "bis" });
        return columns;
    }
    case StatsPageKind::Segments20:
        return { "Darts", "% Trefferquote 20 gesamt", "% Trefferquote 20 exakt", "von", "bis" };
    case StatsPageKind::Segments19:
        return { "Darts", "% Trefferquote 19 gesamt", "% Trefferquote 19 exakt", "von", "bis" };
    case StatsPageKind::SegmentsT20:
        return { "Darts", "% Trefferquote T20", "%Trefferquote 20", "von", "bis" };
    case StatsPageKind::SegmentsT19:
        return { "Darts", "% Trefferquote T19", "% Trefferquote 19", "von", "bis" };
    case StatsPageKind::SegmentsBulls:
        return { "Darts", "Trefferquote Bulls in %", "Trefferquote Bullseye in %", "von", "bis" };
    case StatsPageKind::SegmentsDouble:
        return { "% Trefferquote D20", "D16", "D10", "D8", "D5", "D4", "D2", "D1", "von", "bis" };
    case StatsPageKind::Free:
        return { "Darts", "Trefferquote %", "Trefferquote S %", "Trefferquote D %", "Trefferquote T %", "Datum von",
            "Datum bis" };
    case StatsPageKind::HighScore:
        return { "Darts", "Avg.", "PPD", "Highscore", "Best Game", "% Treffer", "% Treffer S", "% Treffer D",
            "% Treffer T", "100 - 139", "140 - 159", "> 160", "Datum von", "Datum bis" };
    case StatsPageKind::Bobs27:
        return { "Darts", "Best Game", "% Treffer Doppel", "Datum von", "Datum bis" };
    case StatsPageKind::AimAndHit:
        return { "Darts", "% Treffer Zahl", "% Treffer Exakt", "von", "bis" };
    case StatsPageKind::Progress:
        return { "Darts", "Avg.", "First 9", "% Checkout", "180", "von", "bis" };
    }
    return {};
}

std::vector<std::string> StatsPages::Columns(StatsPageKind page, const Translate* tr)
{
    std::vector<std::string> columns = DesignedColumns(page);
    // With no translator, or for None, the designed captions stand unchanged.
    if (page == StatsPageKind::None || !tr)
        return columns;
    const std::string text = tr->GetTranslation("frmStats." + ListName(page) + ".Columns");
    if (text.empty())
        return columns;
    // The translation fixes values but not the count: with five designed columns, the text A,B,C
    // gives A, B, C and two empty captions, and items beyond the designed count are ignored.
    const auto items = SplitCommaText(text);
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = i < items.size() ? items[i] : std::string();
    return columns;
}

std::string StatsPages::DateSeparator(const Translate* tr)
{
    // A missing translator and an empty translation both fall back to /.
    const std::string text = tr ? tr->GetTranslation("strStatsDatumTrenner") : std::string();
    return text.empty() ? "/" : text;
}

int StatsPages::FigureColumn(StatsPageKind page)
{
    switch (page) {
    case StatsPageKind::None:
        return -1;
    case StatsPageKind::SegmentsDouble:
        return -1; // the rate over all listed doubles, which has no column
    case StatsPageKind::Free:
    case StatsPageKind::AimAndHit:
        // The index points at the cell that shows the figure: the overall hit rate for Free, and
        // the exact rate, third of the designed columns, for AimAndHit.
        return page == StatsPageKind::Free ? 1 : 2;
    case StatsPageKind::Bobs27:
        // Bobs27's figure is the double rate, the third cell.
        return 2;
    default:
        // Every other page's figure is the second cell, for example Avg. / PPD on CountDown and
        // MPR on Cricket.
        return 1;
    }
}

std::optional<StatsRow> StatsPages::ComputeRow(StatsPageKind page, abfrageAnzahl& q, const std::string& aim)
{
    switch (page) {
    case StatsPageKind::None:
        return std::nullopt;
    case StatsPageKind::CountDown:
        return UpdateStatsCountDown(q);
    case StatsPageKind::Cricket:
        return UpdateStatsCricket(q);
    case StatsPageKind::Round:
        return UpdateStatsRoundTheBoard(q);
    case StatsPageKind::Segments20:
        return UpdateStatsSegments20(q);
    case StatsPageKind::Segments19:
        return UpdateStatsSegments19(q);
    case StatsPageKind::SegmentsT20:
        return UpdateStatsSegmentsT20(q);
    case StatsPageKind::SegmentsT19:
        return UpdateStatsSegmentsT19(q);
    case StatsPageKind::SegmentsBulls:
        return UpdateStatsSegmentsBulls(q);
    case StatsPageKind::SegmentsDouble:
        return UpdateStatsSegmentsD(q);
    case StatsPageKind::Free:
        return UpdateStatsFree(q);
    case StatsPageKind::HighScore:
        return UpdateStatsHighScore(q);
    case StatsPageKind::Bobs27:
        return UpdateBobs27(q);
    case StatsPageKind::AimAndHit:
        // aim is read only for AimAndHit; every other page ignores it.
        return UpdateStatsAimandHits(q, aim);
    case StatsPageKind::Progress:
        return UpdateStatsProgress(q);
    }
    return std::nullopt;
}

std::optional<StatsRow> StatsPages::UpdateStatsCountDown(abfrageAnzahl& q)
{
    const int darts = q.ThrowcountOverall();
    if (darts <= 0)
        return std::nullopt;
    double avg = 0.0, ppd = 0.0;
    q.GetMittelwert(avg, ppd);
    const int bestRound = q.GetBestRound();
    const int turns = q.GetTurnCount();
    // A best round of 5 reached with 15 darts shows as 5 (15); zero or less shows as -.
    const std::string round
        = bestRound <= 0 ? "-" : std::to_string(bestRound) + " (" + std::to_string(q.GetBestDartcount()) + ")";
    std::vector<std::string> cells = { std::to_string(darts), Fixed2(avg) + "/" + Fixed2(ppd),
        std::to_string(q.GetBestCheckoutValue()), std::to_string(q.GetBestThrowValue()),
        HitRate(q.HitCountOverall(), darts), KindRate(q.HitCountSingleOverall(), q.ThrowcountSingleOverall()),
        KindRate(q.HitCountDoubleOverall(), q.ThrowcountDoubleOverall()),
        KindRate(q.HitCountTripleOverall(), q.ThrowcountTripleOverall()),
        Band(q.GetCountThrowBetterthen(100, 140), turns), Band(q.GetCountThrowBetterthen(140, 160), turns),
        Band(q.GetCountThrowBetterthen(160, 181), turns), round };
    // The twelve cells above are followed by seven from the countdown figures, nineteen in all.
    const auto more = CountdownCells(q.GetCountdownFigures());
    cells.insert(cells.end(), more.begin(), more.end());
    return Row(std::move(cells), avg);
}

std::vector<std::string> StatsPages::CountdownCells(const CountdownFigures& f)
{
    std::string doubles;
    // Each double becomes its code and hits/darts, joined by " | ", for example D16 3/10 | D8 1/4,
    // in the order DoublesInOrder gives.
    for (const auto& [code, figures] : f.DoublesInOrder()) {
        if (!doubles.empty())
            doubles += " | ";
        doubles += code + " " + std::to_string(figures.hits) + "/" + std::to_string(figures.darts);
    }
    const int doubleDarts = f.DoubleDarts();
    // Each figure with no base to divide by (no first-nine darts, no leg won, no double dart)
    // shows - instead of a number.
    return { f.first9Darts > 0 ? Fixed2(f.First9Average()) : "-", std::to_string(f.n100), std::to_string(f.n140),
        std::to_string(f.n180), f.legsWon > 0 ? Fixed2(f.DartsPerLeg()) : "-",
        doubleDarts > 0 ? Rate(f.DoubleHits(), doubleDarts) : "-", doubles.empty() ? "-" : doubles };
}

std::optional<StatsRow> StatsPages::UpdateStatsHighScore(abfrageAnzahl& q)
{
    const int darts = q.ThrowcountOverall();
    if (darts <= 0)
        return std::nullopt;
    double avg = 0.0, ppd = 0.0;
    q.GetMittelwert(avg, ppd);
    int best = q.GetHighscore();
    // A highscore of 0 is taken as no highscore, and the best game score is shown instead.
    if (best == 0)
        best = q.GetBestGamescore();
    const int doubleHits = q.HitCountDoubleOverall();
    const int doubleAimed = q.ThrowcountDoubleOverall();
    const int trebleAimed = q.ThrowcountTripleOverall();
    const int turns = q.GetTurnCount();
    auto upperBand = [&](int count) {
        // An empty upper band shows - when no treble was ever aimed, else 0; the 100 band and the
        // double rate show 0 in both cases, unlike KindRate.
        if (count < 1)
            return std::string(trebleAimed <= 0 ? "-" : "0");
        return Band(count, turns);
    };
    const int band100 = q.GetCountThrowBetterthen(100, 140);
    return Row(
        { std::to_string(darts), Fixed2(avg), Fixed2(ppd), std::to_string(q.GetBestThrowValue()), std::to_string(best),
            HitRate(q.HitCountOverall(), darts), KindRate(q.HitCountSingleOverall(), q.ThrowcountSingleOverall()),
            doubleHits > 0 && doubleAimed > 0 ? Rate(doubleHits, doubleAimed) : "0",
            KindRate(q.HitCountTripleOverall(), trebleAimed), band100 < 1 ? "0" : Band(band100, turns),
            upperBand(q.GetCountThrowBetterthen(140, 160)), upperBand(q.GetCountThrowBetterthen(160, 181)) },
        avg);
}

std::optional<StatsRow> StatsPages::UpdateBobs27(abfrageAnzahl& q)
{
    const int darts = q.ThrowcountOverall();
    if (darts <= 0)
        return std::nullopt;
    int best = q.GetHighscore();
    if (best == 0)
        best = q.GetBestGamescore();
    int throws = 0, hits = 0;
    q.GetDoublerate(throws, hits, true);
    std::string rate = "0";
    std::optional<double> figure;
    // The figure is set whenever doubles were thrown, so 0 hits give the figure 0.0 with the text
    // 0; with no throws there is no figure and the text is -.
    if (throws > 0) {
        figure = RateValue(hits, throws);
        if (hits > 0)
            rate = Rate(hits, throws);
    } else {
        rate = "-";
    }
    return Row({ std::to_string(darts), std::to_string(best), rate }, figure);
}

std::optional<StatsRow> StatsPages::UpdateStatsFree(abfrageAnzahl& q)
{
    const int darts = q.ThrowcountOverall();
    if (darts <= 0)
        return std::nullopt;
    const int hits = q.HitCountOverall();
    // The figure is the hit rate over all darts, the value the second cell shows.
    return Row(
        { std::to_string(darts), HitRate(hits, darts), KindRate(q.HitCountSingleOverall(), q.ThrowcountSingleOverall()),
            KindRate(q.HitCountDoubleOverall(), q.ThrowcountDoubleOverall()),
            KindRate(q.HitCountTripleOverall(), q.ThrowcountTripleOverall()) },
        RateValue(hits, darts));
}

std::optional<StatsRow> StatsPages::UpdateStatsCricket(abfrageAnzahl& q)
{
    const int darts = q.GetThrowCountOverall();
    if (darts <= 0)
        return std::nullopt;
    const double mpr = q.GetMPR();
    // The exact rate asks for the empty aim, which UpdateStatsAimandHits also uses for ALL.
    std::vector<std::string> cells = { std::to_string(darts), Fixed2(mpr), Rate(q.GetHitcount("", true), darts) };
    for (const char* number : { "15", "16", "17", "18", "19", "20", "25" }) {
        const int t = q.GetThrowCount(number);
        const int hits = t > 0 ? q.GetHitcount(number, false) : 0;
        // Each number shows its rate with its exact rate in brackets: 20 aimed, 10 hits and 4
        // exact give 50.00 (20.00). A number not aimed at, or never hit, shows -.
        if (t <= 0 || hits <= 0)
            cells.push_back("-");
        else
            cells.push_back(Rate(hits, t) + " (" + Rate(q.GetHitcount(number, true), t) + ")");
    }
    return Row(std::move(cells), mpr);
}

std::optional<StatsRow> StatsPages::UpdateStatsRoundTheBoard(abfrageAnzahl& q)
{
    const int darts = q.GetThrowCountOverall();
    if (darts <= 0)
        return std::nullopt;
    const int hits = q.GetHitcount("", true);
    std::vector<std::string> cells = { std::to_string(darts), Rate(hits, darts) };
    bool ended = false;
    // Runs over 1 to 20 and then 25, so with the two leading cells a row has 23 cells.
    for (int n = 1; n <= 21; ++n) {
        const std::string number = n == 21 ? "25" : std::to_string(n);
        // Once a number was never aimed at, the round ended there: every later
        // number shows "-" without asking.
        const int t = ended ? 0 : q.GetThrowCount(number);
        if (t <= 0) {
            ended = true;
            cells.push_back("-");
            continue;
        }
        const int exact = q.GetHitcount(number, true);
        // A number aimed at but never hit exactly shows -, yet it does not end the round.
        cells.push_back(exact <= 0 ? "-" : Rate(exact, t));
    }
    return Row(std::move(cells), RateValue(hits, darts));
}

std::optional<StatsRow> StatsPages::UpdateStatsSegments20(abfrageAnzahl& q)
{
    return Segment(q, "constpractice_segment_20", "20", false, "20", true);
}

std::optional<StatsRow> StatsPages::UpdateStatsSegments19(abfrageAnzahl& q)
{
    return Segment(q, "constpractice_segment_19", "19", false, "19", true);
}

std::optional<StatsRow> StatsPages::UpdateStatsSegmentsT20(abfrageAnzahl& q)
{
    return Segment(q, "constpractice_segment_treble_20", "T20", true, "20", false);
}

std::optional<StatsRow> StatsPages::UpdateStatsSegmentsT19(abfrageAnzahl& q)
{
    return Segment(q, "constpractice_segment_treble_19", "T19", true, "19", false);
}

std::optional<StatsRow> StatsPages::UpdateStatsSegmentsBulls(abfrageAnzahl& q)
{
    return Segment(q, "constpractice_segment_bulls", "25", false, "D25", true);
}

std::optional<StatsRow> StatsPages::UpdateStatsSegmentsD(abfrageAnzahl& q)
{
    std::vector<std::string> cells;
    int aimed = 0;
    int hitTotal = 0;
    // There is no darts cell; each listed double gets one cell, and - stands for not aimed at or
    // never hit.
    for (const char* number : { "20", "16", "10", "8", "5", "4", "2", "1" }) {
        const std::string code = std::string("D") + number;
        const int t = q.GetThrowCount(code);
        const int hits = t > 0 ? q.GetHitcount(code, true) : 0;
        aimed += t > 0 ? t : 0;
        hitTotal += hits;
        cells.push_back(t <= 0 || hits <= 0 ? "-" : Rate(hits, t));
    }
    // No row when none of the listed doubles was aimed at. Otherwise the figure is the rate over
    // all of them, for example D20 with 2 of 10 and D16 with 1 of 5 give 3 / 15 = 20.0; no cell
    // shows it.
    if (aimed <= 0)
        return std::nullopt;
    return Row(std::move(cells), RateValue(hitTotal, aimed));
}

std::optional<StatsRow> StatsPages::UpdateStatsProgress(abfrageAnzahl& q)
{
    // Every cell and the figure come from the countdown figures alone; the query is asked nothing
    // else.
    const CountdownFigures f = q.GetCountdownFigures();
    if (f.darts <= 0)
        return std::nullopt;
    const int doubleDarts = f.DoubleDarts();
    return Row({ std::to_string(f.darts), Fixed2(f.Average()), f.first9Darts > 0 ? Fixed2(f.First9Average()) : "-",
                   doubleDarts > 0 ? Rate(f.DoubleHits(), doubleDarts) : "-", std::to_string(f.n180) },
        f.Average());
}

std::optional<StatsRow> StatsPages::UpdateStatsAimandHits(abfrageAnzahl& q, const std::string& aimText)
{
    std::string aim = aimText;
    const std::string upper = Upper(aim);
    // ALL and ALLE in any case turn into the empty aim, which counts every number.
    if (upper == "ALL" || upper == "ALLE")
        aim.clear();
    StatsRow row;
    std::string all;
    q.GetXYforAim(aim, 0, all, row.points[2], row.points[1], row.points[0]);
    // An empty all string from GetXYforAim means no row, even before darts are counted.
    if (all.empty())
        return std::nullopt;
    const int darts = aim.empty() ? q.GetThrowCountOverall() : q.GetThrowCount(aim);
    if (darts <= 0)
        return std::nullopt;
    const int exact = q.GetHitcount(aim, true);
    row.cells
        = { std::to_string(darts), aim.empty() ? "na" : Rate(q.GetHitcount(aim, false), darts), Rate(exact, darts) };
    row.figure = RateValue(exact, darts);
    return row;
}

} // namespace ochebox
