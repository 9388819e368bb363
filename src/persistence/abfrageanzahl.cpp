/*
 * Answers a player's statistics by building SQL with Query. Each figure either reads the
 * per-player-game digest (stats_playergame) when the database says to use it, or counts over game
 * and throw rows. The filter is member state, a player id, a game type or group, a flag to ignore
 * the type and a period kept as day-number text, applied by AddPlayer, AddType, AddIgnorableType,
 * AddAnyOrType and AddPeriod. AddPlayer writes its condition without a leading AND while the
 * others start with " AND ", so it must come first after WHERE. Countdown figures come from
 * walking turns in game order and passing each game's turns to CountdownFigures.
 */
#include "persistence/abfrageanzahl.h"

#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/query.h"
#include "persistence/statssummary.h"
#include "rules/boardgeometry.h"
#include "rules/countdownfigures.h"
#include "rules/fieldcode.h"
#include "support/commatext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace ochebox {

namespace {

// The digest's weighted wins: every game won counts its other players (those
// with turns in it), looked up for the games won only.
constexpr const char* kDigestWeightedWins
    = "COALESCE(SUM(CASE WHEN s.wins > 0 THEN s.wins * ((SELECT COUNT(*) FROM stats_playergame AS o WHERE "
      "o.gameid = s.gameid) - 1) ELSE 0 END), 0)";

// The three-dart average and points per dart of darts and the points of the
// turns that counted; both 0 without darts or points.
void AverageOf(int darts, const SqlValue& points, double& avg, double& ppd)
{
    // Example: 30 darts and 600 points give an average of 60 and 20 points per dart; a null SUM
    // (no counting turns) gives 0.
    avg = 0.0;
    ppd = 0.0;
    if (darts == 0 || points.isNull())
        return;
    const double total = points.getDouble();
    avg = total / (darts / 3.0);
    ppd = total / darts;
}

// Classify's cases: "" is All, "S" Singles, "T" and "D" Ring, any other single character Digit,
// "20" Number, "T20" Code.
enum class KindClass { All, Singles, Ring, Digit, Number, Code };

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

KindClass Classify(const std::string& kind)
{
    if (kind.empty())
        return KindClass::All;
    if (kind == "S")
        return KindClass::Singles;
    if (kind == "T" || kind == "D")
        return KindClass::Ring;
    if (kind.size() == 1)
        return KindClass::Digit;
    if (AllDigits(kind))
        return KindClass::Number;
    return KindClass::Code;
}

// Position("hit", 2, "value") gives "throw.hit2value".
std::string Position(const char* prefix, int n, const char* suffix)
{
    return std::string("throw.") + prefix + std::to_string(n) + suffix;
}

// column matches the kind; cls is not All. Field codes are stored in capitals
// ("T20", "LS5"; only "na" is not, and no kind means it), so the kind is compared
// in capitals: "t20" finds "T20" on the file (whose text compares without regard
// to case anyway) and on a club server (whose text compares exactly).
void AddPattern(Query& q, const std::string& column, const std::string& anyCaseKind, KindClass cls)
{
    // Only ASCII a to z are raised; other bytes stay as they are.
    std::string kind = anyCaseKind;
    for (char& c : kind)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    switch (cls) {
    // Singles match "S" anywhere in the code, Ring matches the prefix ("T%"), Digit exactly four
    // codes (so "5" does not match "15"), Number the suffix ("%20" matches "S20", "D20", "T20"),
    // and Code and All compare for equality.
    case KindClass::Singles:
        q.Text(column + " LIKE ").Bind("%" + kind + "%");
        break;
    case KindClass::Ring:
        q.Text(column + " LIKE ").Bind(kind + "%");
        break;
    case KindClass::Digit:
        q.Text(column + " IN (").Bind("LS" + kind).Text(", ").Bind("SS" + kind).Text(", ").Bind("D" + kind);
        q.Text(", ").Bind("T" + kind).Text(")");
        break;
    case KindClass::Number:
        q.Text(column + " LIKE ").Bind("%" + kind);
        break;
    case KindClass::Code:
    case KindClass::All:
        q.Text(column + " = ").Bind(kind);
        break;
    }
}

// The segment a field code belongs to: its trailing number ("T20" -> "20").
std::string SegmentOf(const std::string& code)
{
    // Walks back over trailing digits: "T20" gives "20", a code without trailing digits gives "".
    size_t start = code.size();
    while (start > 0 && code[start - 1] >= '0' && code[start - 1] <= '9')
        --start;
    return code.substr(start);
}

double ParseDate(const std::string& text, const char* which)
{
    // A decimal comma is read as a point, so "45123,5" parses as 45123.5.
    std::string normalized = text;
    for (char& c : normalized)
        if (c == ',')
            c = '.';
    const auto first = normalized.find_first_not_of(' ');
    const auto last = normalized.find_last_not_of(' ');
    double value = 0.0;
    if (first != std::string::npos) {
        const char* begin = normalized.data() + first;
        const char* end = normalized.data() + last + 1;
        // The whole trimmed text must be a finite number; text of only spaces, trailing letters,
        // infinity or NaN throw DatabaseError.
        const auto result = std::from_chars(begin, end, value);
        if (result.ec == std::errc() && result.ptr == end && std::isfinite(value))
            return value;
    }
    throw DatabaseError(std::string("the statistics period's ") + which + " \"" + text + "\" is no day number");
}

// A turn's total through the three values tables; a code without a row drops
// the turn, as the inner joins do.
constexpr const char* kTurnJoins = "throw INNER JOIN values1 ON throw.hit1value = values1.ID "
                                   "INNER JOIN values2 ON values2.ID = throw.hit2value "
                                   "INNER JOIN values3 ON throw.hit3value = values3.ID "
                                   "INNER JOIN game ON game.gameid = throw.gameid";
// The turn total as a SQL expression, used both to select and to compare turns.
constexpr const char* kTurnTotal = "(values1.hitvalue + values2.hitvalue + values3.hitvalue)";

// A dart-count statement: per position N a 0/1 term for "hit column not null and
// condition(N)", the three added over the matching turns.
template <typename Condition> void AddDartCount(Query& q, Condition&& condition)
{
    // The statement ends with "WHERE " and the caller appends the filter; a null hit column never
    // counts, whatever condition(N) says.
    q.Text("SELECT COALESCE(SUM(");
    for (int n = 1; n <= 3; ++n) {
        if (n > 1)
            q.Text(" + ");
        q.Text("(CASE WHEN " + Position("hit", n, "value") + " IS NOT NULL AND (");
        condition(n);
        q.Text(") THEN 1 ELSE 0 END)");
    }
    q.Text("), 0) FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
}

} // namespace

// Keeps only a pointer, so db must outlive this object.
abfrageAnzahl::abfrageAnzahl(Database& db)
    : m_db(&db)
{
}

void abfrageAnzahl::SetPeriod(double start, double end)
{
    // Kept as text and parsed again by AddPeriod, so a bad value fails when a query is built, not
    // here.
    FStartDate = FormatDayNumber(start);
    FEndDate = FormatDayNumber(end);
}

std::string abfrageAnzahl::FormatDayNumber(double value)
{
    // Shortest text that reads back to the same double: 45123.5 gives "45123.5" and 45123.0 gives
    // "45123"; 64 characters hold any double.
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// ---- filter pieces ----

void abfrageAnzahl::AddPlayer(Query& q, const char* column, bool withPeriod) const
{
    // A unary + keeps SQLite from driving the statement by the player's index, so
    // it starts from the few games of a short period.
    if (withPeriod && PeriodDriven())
        q.Text(IndexHint());
    // No leading AND: the player's condition is the first after WHERE.
    q.Text(column).Text(" = ").Bind(FPlayerID);
}

const char* abfrageAnzahl::IndexHint() const
{
    // SQLite takes a unary + on a column as "not by its index"; the server plans
    // from its own statistics and knows no such operator on text.
    return m_db->Sql().Engine() == SqlEngine::SQLite ? "+" : "";
}

// Cached per period: the counting query reruns only when the start or end text changed, and the
// server's engine is never period-driven.
bool abfrageAnzahl::PeriodDriven() const
{
    if (m_db->Sql().Engine() != SqlEngine::SQLite)
        return false;
    // Without statistics on the data SQLite always starts from the player's
    // turns. That is right for a long period; for a period holding few games
    // (a day of the statistics screen) starting from those games is far cheaper.
    // The plan only changes the speed, never the result.
    constexpr int kFewGames = 400;
    const std::string key = FStartDate + "|" + FEndDate;
    if (key != m_planPeriod) {
        Query q;
        q.Text("SELECT count(*) FROM (SELECT 1 FROM game WHERE 1 = 1");
        AddPeriod(q, "game.datetime", true);
        q.Text(" LIMIT ").Bind(kFewGames).Text(") AS few");
        // The count stops at kFewGames: a day holding 12 games gives 12 and a period-driven plan,
        // a year with 400 or more gives the player-driven one.
        m_periodDriven = q.ScalarInt(m_db->Sql()) < kFewGames;
        m_planPeriod = key;
    }
    return m_periodDriven;
}

bool abfrageAnzahl::Summary() const
{
    return m_db->UseSummary();
}

// Reads the digest rows of the player (without the index hint), the type filter or its ignorable
// form, and the period with its end included.
Query abfrageAnzahl::SummaryQuery(const char* expression, bool ignorableType) const
{
    Query q;
    q.Text("SELECT ").Text(expression).Text(" FROM stats_playergame AS s WHERE ");
    AddPlayer(q, "s.playerid", false);
    if (ignorableType)
        AddIgnorableType(q, "s.gametypesid");
    else
        AddType(q, "s.gametypesid");
    AddPeriod(q, "s.datetime", true);
    return q;
}

int abfrageAnzahl::SummaryInt(const char* expression, bool ignorableType) const
{
    return SummaryQuery(expression, ignorableType).ScalarInt(m_db->Sql());
}

// The start is exclusive and the end inclusive unless asked otherwise: start 45000 and end 45001
// take datetimes in (45000, 45001].
void abfrageAnzahl::AddPeriod(Query& q, const char* column, bool endInclusive) const
{
    const double start = ParseDate(FStartDate, "start");
    const double end = ParseDate(FEndDate, "end");
    q.Text(" AND ").Text(column).Text(" > ").Bind(start);
    q.Text(" AND ").Text(column).Text(endInclusive ? " <= " : " < ").Bind(end);
}

void abfrageAnzahl::AddType(Query& q, const char* column) const
{
    // A single type binds FGameTyp itself; a group such as all cricket becomes an IN list of its
    // four types.
    const auto types = TypesOfFilter(FGameTyp);
    if (types.size() == 1) {
        q.Text(" AND ").Text(column).Text(" = ").Bind(FGameTyp);
        return;
    }
    q.Text(" AND ").Text(column).Text(" IN (");
    for (size_t i = 0; i < types.size(); ++i)
        q.Text(i > 0 ? ", " : "").Bind(types[i]);
    q.Text(")");
}

void abfrageAnzahl::AddIgnorableType(Query& q, const char* column) const
{
    // With the type ignored nothing is added, so every game type counts.
    if (!FIgnoreGameTyp)
        AddType(q, column);
}

void abfrageAnzahl::AddAnyOrType(Query& q, const char* column) const
{
    // Without a type filter any game with a non-empty type counts.
    if (FGameTyp.empty())
        q.Text(" AND ").Text(column).Text(" <> ''");
    else
        AddType(q, column);
}

// ---- class methods ----

std::string abfrageAnzahl::GetPlayers(Database& db)
{
    // Each player id, sorted by lower-cased nickname, joined into one comma text.
    std::vector<std::string> ids;
    Query q;
    // A to Z whatever the case, on either storage (the file's text columns
    // compare without case, a club server's with it).
    q.Text("SELECT player.playerid FROM player ORDER BY lower(player.nickname) ASC");
    q.Run(db.Sql(), [&](const SqlRow& row) { ids.push_back(row.getColumn(0).getString()); });
    return JoinCommaText(ids);
}

// Returns false and leaves the three outputs untouched when no player has sGuid.
bool abfrageAnzahl::GetPlayerName(
    Database& db, const std::string& sGuid, std::string& vname, std::string& nname, std::string& nickname)
{
    bool found = false;
    Query q;
    q.Text("SELECT player.vorname, player.nachname, player.nickname FROM player WHERE player.playerid = ");
    q.Bind(sGuid).Text(" LIMIT 1");
    q.Run(db.Sql(), [&](const SqlRow& row) {
        vname = row.getColumn(0).getString();
        nname = row.getColumn(1).getString();
        nickname = row.getColumn(2).getString();
        found = true;
    });
    return found;
}

std::vector<std::string> abfrageAnzahl::GetPlayedGameTypes(Database& db, const std::string& sGuid)
{
    std::vector<std::string> types;
    Query q;
    q.Text("SELECT DISTINCT game.gametypesid FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE "
           "throw.playerid = ")
        .Bind(sGuid)
        .Text(" AND game.gametypesid IS NOT NULL ORDER BY game.gametypesid");
    q.Run(db.Sql(), [&](const SqlRow& row) { types.push_back(row.getColumn(0).getString()); });
    return types;
}

// A table without any row throws rather than returning 0.
int abfrageAnzahl::GetDBVersion(Database& db)
{
    bool found = false;
    int version = 0;
    db.Sql().Run("SELECT databaseversion FROM version LIMIT 1", {}, [&](const SqlRow& row) {
        found = true;
        version = row.getColumn(0).getInt();
    });
    if (!found)
        throw DatabaseError("the database holds no version");
    return version;
}

// Selector index to game-type constant; the static_assert keeps the table's length tied to
// LastSelectorIndex, and an index out of range returns false with constant unchanged.
bool abfrageAnzahl::GetGameconst(int index, std::string& constant)
{
    static constexpr const char* kConstants[] = {
        "",
        "const301sout",
        "const501sout",
        "const301dout",
        "const501dout",
        "constcricket",
        "constcricketmaster",
        "constcricket_cutthroat",
        "constcricketmaster_cutthroat",
        "constshanghai",
        "constpractice_roundsingle",
        "constpractice_rounddouble",
        "constpractice_computer501",
        "constpractice_501dout",
        "constpractice_computerAVG",
        "constpractice_computerBEST",
        "constpractice_cricket",
        "constpractice_rounddouble_bull",
        "constpractice_segment_20",
        "constpractice_segment_19",
        "constpractice_segment_treble_20",
        "constpractice_segment_treble_19",
        "constpractice_segment_bulls",
        "constpractice_dout_segments",
        "constpractice_double",
        "constpractice_checkout",
        "constpractice_checkoutgame",
        "constpractice_tamrin",
        "constpractice_free1",
        "constpractice_self",
        "constelimination",
        "consthighscore",
        "constsplitscore",
        "constbobs27",
        "constlasvegas",
        AllCricket,
    };
    static_assert(std::size(kConstants) == LastSelectorIndex + 1);
    if (index < 0 || index >= static_cast<int>(std::size(kConstants)))
        return false;
    constant = kConstants[index];
    return true;
}

std::vector<std::string> abfrageAnzahl::TypesOfFilter(const std::string& gameTyp)
{
    // The cricket group expands to its four types; any other text stands for itself.
    if (gameTyp == AllCricket)
        return { "constcricket", "constcricketmaster", "constcricket_cutthroat", "constcricketmaster_cutthroat" };
    return { gameTyp };
}

// ---- dart counts ----

int abfrageAnzahl::GetThrowCountOverall() const
{
    // Every dart with a hit value other than 'na'; the digest holds the same figure as s.darts.
    if (Summary())
        return SummaryInt("COALESCE(SUM(s.darts), 0)", true);
    Query q;
    AddDartCount(q, [&](int n) { q.Text(Position("hit", n, "value") + " <> 'na'"); });
    AddPlayer(q, "throw.playerid");
    AddIgnorableType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetThrowCount(const std::string& Kind) const
{
    // Only "S", "D" and "T" have digest columns; every other kind counts over the turns even when
    // the digest is in use.
    if (Summary()) {
        if (Kind == "S")
            return SummaryInt("COALESCE(SUM(s.aims), 0)", true);
        if (Kind == "D")
            return SummaryInt("COALESCE(SUM(s.aimd), 0)", true);
        if (Kind == "T")
            return SummaryInt("COALESCE(SUM(s.aimt), 0)", true);
    }
    const KindClass cls = Classify(Kind);
    Query q;
    AddDartCount(q, [&](int n) {
        const std::string aim = Position("aim", n, "value");
        // With no kind every dart with any aim counts; otherwise the aim column is matched by
        // AddPattern.
        if (cls == KindClass::All)
            q.Text(aim + " <> ''");
        else
            AddPattern(q, aim, Kind, cls);
    });
    AddPlayer(q, "throw.playerid");
    AddIgnorableType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetHitcount(const std::string& Kind, bool exact) const
{
    // The digest answers only for "", "S", "D" and "T", and then exact has no effect.
    if (Summary()) {
        if (Kind.empty())
            return SummaryInt("COALESCE(SUM(s.hitexact), 0)", true);
        if (Kind == "S")
            return SummaryInt("COALESCE(SUM(s.hits), 0)", true);
        if (Kind == "D")
            return SummaryInt("COALESCE(SUM(s.hitd), 0)", true);
        if (Kind == "T")
            return SummaryInt("COALESCE(SUM(s.hitt), 0)", true);
    }
    const KindClass cls = Classify(Kind);
    Query q;
    AddDartCount(q, [&](int n) {
        const std::string aim = Position("aim", n, "value");
        const std::string hit = Position("hit", n, "value");
        switch (cls) {
        case KindClass::All:
            // With no kind a hit is a dart whose hit code equals its aim, 'na' excluded.
            q.Text(aim + " = " + hit + " AND " + hit + " <> 'na'");
            break;
        case KindClass::Code:
            if (exact) {
                q.Text(aim + " = " + hit + " AND ");
                AddPattern(q, hit, Kind, cls);
            } else {
                // Aimed at the code, hit anywhere in its segment.
                AddPattern(q, aim, Kind, cls);
                q.Text(" AND ");
                const std::string segment = SegmentOf(Kind);
                if (segment.empty())
                    AddPattern(q, hit, Kind, cls);
                else
                    AddPattern(q, hit, segment, segment.size() == 1 ? KindClass::Digit : KindClass::Number);
            }
            break;
        default:
            AddPattern(q, aim, Kind, cls);
            q.Text(" AND ");
            AddPattern(q, hit, Kind, cls);
            break;
        }
    });
    AddPlayer(q, "throw.playerid");
    AddIgnorableType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetThrowCountByID(const std::string& ID) const
{
    // An empty id gives 0 without a query; neither the period nor the type filter applies to one
    // game.
    if (ID.empty())
        return 0;
    Query q;
    AddDartCount(q, [&](int n) { q.Text(Position("hit", n, "value") + " <> 'na'"); });
    q.Text("game.gameid = ").Bind(ID).Text(" AND ");
    AddPlayer(q, "throw.playerid", false);
    return q.ScalarInt(m_db->Sql());
}

// ---- marks and averages ----

int abfrageAnzahl::GetHitcountMarks() const
{
    // Sums hitNtocount (null as 0) of every dart whose hit code ends in 15 to 20 or 25; the
    // suffixes are literal text, not bound values.
    Query q;
    q.Text("SELECT COALESCE(SUM(");
    for (int n = 1; n <= 3; ++n) {
        const std::string hit = Position("hit", n, "value");
        if (n > 1)
            q.Text(" + ");
        q.Text("(CASE WHEN ");
        const char* numbers[] = { "15", "16", "17", "18", "19", "20", "25" };
        for (size_t i = 0; i < std::size(numbers); ++i)
            q.Text(std::string(i ? " OR " : "") + hit + " LIKE '%" + numbers[i] + "'");
        q.Text(" THEN COALESCE(" + Position("hit", n, "tocount") + ", 0) ELSE 0 END)");
    }
    q.Text("), 0) FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    return q.ScalarInt(m_db->Sql());
}

double abfrageAnzahl::GetMPR() const
{
    const int darts = GetThrowCountOverall();
    if (darts == 0)
        return 0.0;
    // Marks per three darts: 45 marks in 60 darts give 2.25.
    return static_cast<double>(GetHitcountMarks()) / darts * 3.0;
}

void abfrageAnzahl::GetMittelwert(double& avg, double& ppd) const
{
    avg = 0.0;
    ppd = 0.0;
    // One digest row gives darts and points under one type filter, and the averages follow at
    // once.
    if (Summary() && !FIgnoreGameTyp) {
        // Darts and points under the same filter: one pass over the digest.
        SummaryQuery("COALESCE(SUM(s.darts), 0), SUM(s.total)", false).Run(m_db->Sql(), [&](const SqlRow& row) {
            AverageOf(row.getColumn(0).getInt(), row.getColumn(1), avg, ppd);
        });
        return;
    }
    // No darts means no average: the point query is skipped and both stay 0.
    const int darts = GetThrowCountOverall();
    if (darts == 0)
        return;
    Query q;
    if (Summary()) {
        q = SummaryQuery("SUM(s.total)", false);
    } else {
        q.Text("SELECT SUM(").Text(kTurnTotal).Text(") FROM ").Text(kTurnJoins).Text(" WHERE ");
        AddPlayer(q, "throw.playerid");
        AddType(q, "game.gametypesid");
        AddPeriod(q, "game.datetime", true);
        // Only turns that counted add points; busts are left out.
        q.Text(" AND throw.tocount = 1");
    }
    q.Run(m_db->Sql(), [&](const SqlRow& row) { AverageOf(darts, row.getColumn(0), avg, ppd); });
}

CountdownFigures abfrageAnzahl::GetCountdownFigures() const
{
    // With the type ignored the countdown figures still take only these types.
    static const char* const kCountdownTypes[]
        = { "const301sout", "const501sout", "const301dout", "const501dout", "constpractice_computer501",
              "constpractice_501dout", "constpractice_computerAVG", "constpractice_computerBEST", "constlasvegas" };
    // One row a turn: game, type, the three hit codes, whether it counted, and
    // whether the player won that game; a game's turns together, in the order
    // they were thrown.
    const bool digest = Summary();
    Query q;
    if (digest) {
        // The player's games of the filter come from the digest's index, each
        // with its type and whether the player won it, and the turns of each
        // from the turn index by game and player: no game row is visited, and
        // the player's turns of other games are never read.
        q.Text("SELECT s.gameid, s.gametypesid, throw.hit1value, throw.hit2value, throw.hit3value, throw.tocount, "
               "CASE WHEN s.wins > 0 THEN 1 ELSE 0 END, throw.Zeitstempel FROM stats_playergame AS s INNER JOIN throw "
               "ON throw.gameid = s.gameid AND throw.playerid = s.playerid WHERE ");
        AddPlayer(q, "s.playerid", false);
    } else {
        q.Text("SELECT throw.gameid, game.gametypesid, throw.hit1value, throw.hit2value, throw.hit3value, "
               "throw.tocount, CASE WHEN throw.throwid = game.winthrowid THEN 1 ELSE 0 END "
               "FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
        AddPlayer(q, "throw.playerid");
    }
    const char* typeColumn = digest ? "s.gametypesid" : "game.gametypesid";
    if (FIgnoreGameTyp) {
        q.Text(" AND ").Text(typeColumn).Text(" IN (");
        for (size_t i = 0; i < std::size(kCountdownTypes); ++i)
            (i ? q.Text(", ") : q).Bind(std::string(kCountdownTypes[i]));
        q.Text(")");
    } else {
        AddType(q, typeColumn);
    }
    if (digest) {
        AddPeriod(q, "s.datetime", true);
        // A game's turns come by the turn index, in the order thrown; they are
        // put in that order here should the engine read them otherwise, which
        // spares it sorting every turn.
        q.Text(" ORDER BY s.datetime, s.gameid");
    } else {
        AddPeriod(q, "game.datetime", true);
        q.Text(" ORDER BY game.datetime, throw.gameid, throw.Zeitstempel");
    }

    CountdownFigures figures;
    std::string legGame;
    std::string legType;
    bool legWon = false;
    std::vector<CountdownTurn> legTurns;
    std::vector<double> legStamps; // the turns' timestamps (read with the digest only)
    std::vector<CountdownTurn> sorted;
    // Non-digest rows come sorted by the statement and leave legStamps empty, so the sort runs
    // only for digest turns that arrived out of order; stable_sort keeps turns of equal stamps in
    // their read order.
    auto endLeg = [&] {
        if (!std::is_sorted(legStamps.begin(), legStamps.end())) {
            std::vector<std::size_t> order(legTurns.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::stable_sort(
                order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return legStamps[a] < legStamps[b]; });
            sorted.clear();
            for (const std::size_t i : order)
                sorted.push_back(std::move(legTurns[i]));
            legTurns.swap(sorted);
        }
        legStamps.clear();
        CountdownRules rules;
        // A leg whose type has no countdown rules, or that has no turns, adds nothing.
        if (!legTurns.empty() && CountdownRules::OfGameType(legType, rules)) {
            if (legType == "constlasvegas") {
                // The finishing double of the leg is its fixed double; a leg the
                // player did not finish does not tell it.
                rules.fixedOutDouble = -1;
                // The last real dart of the winning turn, searched from the third back: a D16
                // worth 32 sets the fixed double to 16; if that dart is no double it stays -1.
                if (legWon) {
                    const CountdownTurn& last = legTurns.back();
                    for (int i = 2; i >= 0; --i) {
                        const std::string& code = last.codes[static_cast<size_t>(i)];
                        if (code.empty() || code == "na")
                            continue;
                        try {
                            if (IsDoubleCode(code))
                                rules.fixedOutDouble = GetHitValue(code) / 2;
                        } catch (...) {
                            // A damaged code tells no double.
                        }
                        break;
                    }
                }
            }
            figures.AddLeg(legTurns, rules, legWon);
        }
        legTurns.clear();
        legWon = false;
    };
    std::string game;
    // The statement orders rows by game, so a change of game id closes the previous leg; the first
    // row's endLeg finds no turns and adds nothing.
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        // Texts are read into kept strings: hundreds of thousands of rows.
        if (!row.getText(0, game))
            game.clear();
        if (game != legGame) {
            endLeg();
            legGame = game;
            if (!row.getText(1, legType))
                legType.clear();
        }
        CountdownTurn& turn = legTurns.emplace_back();
        for (int i = 0; i < 3; ++i) {
            std::string& code = turn.codes[static_cast<size_t>(i)];
            // A null hit code is read as "na".
            if (!row.getText(2 + i, code))
                code = "na";
        }
        turn.counts = row.getColumn(5).getInt() == 1;
        // Any row of the game flagged as won marks the whole leg won.
        if (row.getColumn(6).getInt() == 1)
            legWon = true;
        if (digest) {
            // A turn without a timestamp sorts first, as SQL sorts a null.
            const SqlValue stamp = row.getColumn(7);
            legStamps.push_back(stamp.isNull() ? -std::numeric_limits<double>::infinity() : stamp.getDouble());
        }
    });
    // The last game's turns are closed here, after the rows end.
    endLeg();
    return figures;
}

// Darts at and hits on doubles, 0 when nothing is stored; with inkludeAimcout the figures of
// ThrowcountDoubleOverall and HitCountDoubleOverall are added.
void abfrageAnzahl::GetDoublerate(int& throws, int& hits, bool inkludeAimcout) const
{
    throws = 0;
    hits = 0;
    Query q;
    if (Summary()) {
        q = SummaryQuery("SUM(s.throwsatdouble), SUM(s.hitsatdouble)", true);
    } else {
        q.Text("SELECT SUM(doublerate.throwsatdouble), SUM(doublerate.hitsatdouble) FROM game INNER JOIN doublerate "
               "ON game.gameid = doublerate.gameid WHERE ");
        AddPlayer(q, "doublerate.playerid");
        AddPeriod(q, "game.datetime", true);
        AddIgnorableType(q, "game.gametypesid");
    }
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        throws = row.getColumn(0).isNull() ? 0 : row.getColumn(0).getInt();
        hits = row.getColumn(1).isNull() ? 0 : row.getColumn(1).getInt();
    });
    if (inkludeAimcout) {
        throws += ThrowcountDoubleOverall();
        hits += HitCountDoubleOverall();
    }
}

// MAX may come back as an integer or a float; a float counts only when whole and within int range,
// otherwise, and for no rows, the result is 0.
int abfrageAnzahl::GetHighscore() const
{
    Query q;
    q.Text("SELECT MAX(highscores.score) FROM highscores WHERE ");
    AddPlayer(q, "highscores.playerid", false); // its period is not the games' dates
    AddPeriod(q, "highscores.zeitstempel", true);
    AddIgnorableType(q, "highscores.gametypid");
    int result = 0;
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        const SqlValue value = row.getColumn(0);
        if (value.isInteger()) {
            result = value.getInt();
        } else if (value.isFloat()) {
            const double d = value.getDouble();
            if (d == std::floor(d) && std::abs(d) < 2147483647.0)
                result = static_cast<int>(d);
        }
    });
    return result;
}

// ---- best turns and games ----

int abfrageAnzahl::TurnTotal(const char* aggregate, const char* extraJoin, const char* extraWhere) const
{
    // aggregate is applied to each turn's total; extraJoin and extraWhere are raw SQL appended
    // after the joins and after the filter.
    Query q;
    q.Text("SELECT ").Text(aggregate).Text("(").Text(kTurnTotal).Text(") FROM ").Text(kTurnJoins);
    q.Text(extraJoin).Text(" WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    q.Text(extraWhere);
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetBestGamescore() const
{
    Query q;
    // Every turn of a game is summed, counted or not, and the highest game sum is returned.
    q.Text("SELECT SUM(").Text(kTurnTotal).Text(") AS BestGame FROM ").Text(kTurnJoins).Text(" WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    q.Text(" GROUP BY game.gameid ORDER BY BestGame DESC LIMIT 1");
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetBestThrow(std::string& sHit1, std::string& sHit2, std::string& sHit3) const
{
    // No turn's darts are looked up: the three codes are "-" and only the value is returned.
    sHit1 = sHit2 = sHit3 = "-";
    return GetBestThrowValue();
}

int abfrageAnzahl::GetBestThrowValue() const
{
    if (Summary())
        return SummaryInt("MAX(s.best)", false);
    return TurnTotal("MAX", "", "");
}

int abfrageAnzahl::GetBestCheckout(std::string& sHit1, std::string& sHit2, std::string& sHit3) const
{
    sHit1 = sHit2 = sHit3 = "-";
    return GetBestCheckoutValue();
}

int abfrageAnzahl::GetBestCheckoutValue() const
{
    if (Summary())
        return SummaryInt("MAX(s.checkout)", false);
    // Only the turn that won its game and counted is a checkout.
    return TurnTotal("MAX", "", " AND throw.throwid = game.winthrowid AND throw.tocount = 1");
}

int abfrageAnzahl::GetCountThrowBetterthen(int iValuemin, int ivaluemax) const
{
    Query q;
    q.Text("SELECT COUNT(*) FROM ").Text(kTurnJoins).Text(" WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    q.Text(" AND throw.tocount = 1");
    // A half-open band over counting turns: 100 to 140 takes a 100 but not a 140.
    q.Text(" AND ").Text(kTurnTotal).Text(" >= ").Bind(iValuemin);
    q.Text(" AND ").Text(kTurnTotal).Text(" < ").Bind(ivaluemax);
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::GetTurnCount() const
{
    // Through the same joins as the bands, so a band's share never counts a turn
    // that the base leaves out.
    Query q;
    q.Text("SELECT COUNT(*) FROM ").Text(kTurnJoins).Text(" WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
    return q.ScalarInt(m_db->Sql());
}

void abfrageAnzahl::AddWonGames(Query& q) const
{
    // The ids of the games of the filter whose winning turn is one of the player's.
    q.Text("SELECT game.gameid FROM throw INNER JOIN game ON throw.throwid = game.winthrowid WHERE ");
    AddPlayer(q, "throw.playerid");
    AddType(q, "game.gametypesid");
    AddPeriod(q, "game.datetime", true);
}

// Among the player's won games the one with the fewest turns; ties go to the latest game, and
// without any win the result is 0 and "".
std::pair<int, std::string> abfrageAnzahl::BestRound() const
{
    Query q;
    q.Text("SELECT COUNT(throw.throwid) AS turns, throw.gameid FROM throw WHERE ");
    AddPlayer(q, "throw.playerid", false);
    q.Text(" AND throw.gameid IN (");
    AddWonGames(q);
    q.Text(") GROUP BY throw.gameid ORDER BY turns, "
           "(SELECT MAX(g.datetime) FROM game AS g WHERE g.gameid = throw.gameid) DESC LIMIT 1");
    std::pair<int, std::string> best { 0, "" };
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        best.first = row.getColumn(0).getInt();
        best.second = row.getColumn(1).getString();
    });
    return best;
}

int abfrageAnzahl::GetBestRound() const
{
    return BestRound().first;
}

std::string abfrageAnzahl::GetBestRoundID() const
{
    return BestRound().second;
}

int abfrageAnzahl::GetBestDartcount() const
{
    // Darts of the best round's game; 0 when there is none (empty id).
    return GetThrowCountByID(GetBestRoundID());
}

std::string abfrageAnzahl::GetBestDartcountThrowList() const
{
    const std::string id = GetBestRoundID();
    if (id.empty())
        return "";
    Query q;
    q.Text("SELECT throw.hit1x, throw.hit1y, throw.hit2x, throw.hit2y, throw.hit3x, throw.hit3y, throw.hit1value, "
           "throw.hit2value, throw.hit3value FROM throw WHERE throw.gameid = ")
        .Bind(id)
        .Text(" AND ");
    AddPlayer(q, "throw.playerid", false);
    // Only turns with a timestamp, in time order; the grouping merges rows identical in every
    // listed column, timestamp included.
    q.Text(" AND throw.Zeitstempel > 0 GROUP BY throw.hit1x, throw.hit1y, throw.hit2x, throw.hit2y, throw.hit3x, "
           "throw.hit3y, throw.hit1value, throw.hit2value, throw.hit3value, throw.Zeitstempel "
           "ORDER BY throw.Zeitstempel");
    std::string list;
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        for (int dart = 0; dart < 3; ++dart) {
            if (!list.empty())
                list += ',';
            int x = row.getColumn(2 * dart).getInt();
            int y = row.getColumn(2 * dart + 1).getInt();
            // A dart typed in (or sent by its field) has no place of its own: it
            // is replayed in the middle of the field it scored, as it was marked.
            if (x == 0 && y == 0)
                BoardGeometry::MiddleOf(row.getColumn(6 + dart).getString(), x, y);
            list += std::to_string(x) + "=" + std::to_string(y);
        }
    });
    return list;
}

// ---- games ----

int abfrageAnzahl::AnzahlSpiele() const
{
    // Games with at least one turn of the player.
    if (Summary())
        return SummaryInt("COUNT(DISTINCT s.gameid)", true);
    Query q;
    q.Text("SELECT COUNT(DISTINCT game.gameid) FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
    AddPlayer(q, "throw.playerid");
    AddPeriod(q, "game.datetime", true);
    AddIgnorableType(q, "game.gametypesid");
    return q.ScalarInt(m_db->Sql());
}

int abfrageAnzahl::AnzahlSpieleGewonnen(bool gewichtet) const
{
    if (Summary()) {
        if (gewichtet)
            return SummaryInt(kDigestWeightedWins, true);
        return SummaryInt("COALESCE(SUM(s.wins), 0)", true);
    }
    Query q;
    // Each won game counts its other players: a win in a game of 3 players adds 2.
    if (gewichtet)
        q.Text("SELECT COALESCE(SUM((SELECT COUNT(DISTINCT other.playerid) FROM throw AS other "
               "WHERE other.gameid = game.gameid) - 1), 0)");
    else
        q.Text("SELECT COUNT(game.winthrowid)");
    q.Text(" FROM throw INNER JOIN game ON throw.throwid = game.winthrowid WHERE ");
    AddPlayer(q, "throw.playerid");
    AddPeriod(q, "game.datetime", true);
    AddIgnorableType(q, "game.gametypesid");
    return q.ScalarInt(m_db->Sql());
}

OverviewFigures abfrageAnzahl::GetOverviewFigures() const
{
    OverviewFigures f;
    // Without a digest, or with the type ignored, each figure comes from its own operation with
    // its own type rule; a single digest row would apply the type to all.
    if (!Summary() || FIgnoreGameTyp) {
        f.games = AnzahlSpiele();
        f.won = AnzahlSpieleGewonnen(false);
        f.weightedWins = AnzahlSpieleGewonnen(true);
        f.bestTurn = GetBestThrowValue();
        GetMittelwert(f.average, f.ppd);
        f.bestCheckout = GetBestCheckoutValue();
        GetDoublerate(f.doubleDarts, f.doubleHits, true);
        return f;
    }
    // The same expressions as the single operations read from the digest.
    const std::string figures = std::string("COUNT(DISTINCT s.gameid), COALESCE(SUM(s.wins), 0), ")
        + kDigestWeightedWins
        + ", MAX(s.best), COALESCE(SUM(s.darts), 0), SUM(s.total), MAX(s.checkout), "
          "COALESCE(SUM(s.throwsatdouble), 0) + COALESCE(SUM(s.aimd), 0), "
          "COALESCE(SUM(s.hitsatdouble), 0) + COALESCE(SUM(s.hitd), 0)";
    SummaryQuery(figures.c_str(), false).Run(m_db->Sql(), [&](const SqlRow& row) {
        f.games = row.getColumn(0).getInt();
        f.won = row.getColumn(1).getInt();
        f.weightedWins = row.getColumn(2).getInt();
        f.bestTurn = row.getColumn(3).getInt();
        AverageOf(row.getColumn(4).getInt(), row.getColumn(5), f.average, f.ppd);
        f.bestCheckout = row.getColumn(6).getInt();
        f.doubleDarts = row.getColumn(7).getInt();
        f.doubleHits = row.getColumn(8).getInt();
    });
    return f;
}

int abfrageAnzahl::GetPlayerCountOfGame(const std::string& id) const
{
    Query q;
    // Distinct players with turns in the game; an unknown id gives 0.
    q.Text("SELECT COUNT(*) FROM (SELECT throw.playerid FROM throw WHERE throw.gameid = ")
        .Bind(id)
        .Text(" GROUP BY throw.playerid) AS players");
    return q.ScalarInt(m_db->Sql());
}

// ---- dates ----

std::string abfrageAnzahl::GetLastGameDateTime() const
{
    Query q;
    q.Text("SELECT game.datetime FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
    AddPlayer(q, "throw.playerid", false);
    AddAnyOrType(q, "game.gametypesid");
    // The period is ignored; the game latest by rowid (the order rows were stored), not by date;
    // empty when none is found or its date is null.
    q.Text(" ORDER BY game.rowid DESC LIMIT 1");
    std::string text;
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        if (!row.getColumn(0).isNull())
            text = FormatDayNumber(row.getColumn(0).getDouble());
    });
    return text;
}

std::string abfrageAnzahl::GetLastGameDates() const
{
    Query q;
    if (Summary()) {
        q.Text("SELECT s.datetime FROM stats_playergame AS s WHERE ");
        AddPlayer(q, "s.playerid", false);
        // Here the period's end is excluded.
        AddPeriod(q, "s.datetime", false);
        AddAnyOrType(q, "s.gametypesid");
        q.Text(" GROUP BY s.datetime ORDER BY s.datetime");
    } else {
        q.Text("SELECT game.datetime FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
        AddPlayer(q, "throw.playerid");
        AddPeriod(q, "game.datetime", false);
        AddAnyOrType(q, "game.gametypesid");
        q.Text(" GROUP BY game.datetime ORDER BY game.datetime");
    }
    std::string text;
    q.Run(m_db->Sql(), [&](const SqlRow& row) {
        if (row.getColumn(0).isNull())
            return;
        if (!text.empty())
            text += ',';
        // Each distinct date quoted and comma-separated: "45123.5","45124"; null dates are
        // skipped.
        text += "\"" + FormatDayNumber(row.getColumn(0).getDouble()) + "\"";
    });
    return text;
}

// ---- hit points ----

void abfrageAnzahl::GetXYforAim(const std::string& svalue, int ipos, std::string& all, std::string& pos3,
    std::string& pos2, std::string& pos1) const
{
    // outs[0] is pos1, so the index of a dart position picks its list.
    std::string* outs[] = { &pos1, &pos2, &pos3 };
    int number = -1;
    // At most 9 digits, so stoi cannot overflow.
    const bool isNumber = AllDigits(svalue) && svalue.size() <= 9;
    if (isNumber)
        number = std::stoi(svalue);
    all.clear();
    auto addAim = [&](Query& q, int n) {
        const std::string aim = Position("aim", n, "value");
        // No value matches every aim; a number above 9 is matched as a segment suffix, a single
        // digit as its four codes, anything else as an exact code.
        if (svalue.empty())
            q.Text("1 = 1");
        else if (!isNumber)
            AddPattern(q, aim, svalue, KindClass::Code);
        else if (number > 9)
            AddPattern(q, aim, svalue, KindClass::Number);
        else
            AddPattern(q, aim, svalue, KindClass::Digit);
    };
    if (ipos == 0) {
        pos1.clear();
        pos2.clear();
        pos3.clear();
        // All three positions in one pass over the turns: each row says which of
        // its darts match, and each matching dart goes to its position's list.
        Query q;
        q.Text("SELECT throw.hit1x, throw.hit1y, throw.hit2x, throw.hit2y, throw.hit3x, throw.hit3y");
        for (int n = 1; n <= 3; ++n) {
            q.Text(", CASE WHEN " + Position("hit", n, "value") + " <> 'na' AND (");
            addAim(q, n);
            q.Text(") THEN 1 ELSE 0 END");
        }
        // Only games of a known type count; as a condition rather than a join the
        // engine starts from the period's games or the player's turns, never from
        // the game types.
        // The statement starts from the period's games and finds the player's turns
        // of each by its index (the unary + keeps the player's index out): the
        // screen's rows are short periods of a player with many turns.
        q.Text(" FROM game INNER JOIN throw ON game.gameid = throw.gameid WHERE ")
            .Text(IndexHint())
            .Text("throw.playerid = ")
            .Bind(FPlayerID);
        AddIgnorableType(q, "game.gametypesid");
        AddPeriod(q, "game.datetime", false);
        q.Text(" AND game.gametypesid IN (SELECT gametypes.gametypesid FROM gametypes)");
        q.Text(" AND (");
        for (int n = 1; n <= 3; ++n) {
            q.Text(n > 1 ? " OR (" : "(");
            q.Text(Position("hit", n, "value") + " <> 'na' AND (");
            addAim(q, n);
            q.Text("))");
        }
        q.Text(") ORDER BY throw.rowid");
        q.Run(m_db->Sql(), [&](const SqlRow& row) {
            for (int n = 0; n < 3; ++n) {
                // Columns 6 to 8 are the match flags of darts 1 to 3; columns 0 to 5 are their x
                // and y.
                if (row.getColumn(6 + n).getInt() == 0)
                    continue;
                std::string& text = *outs[n];
                if (!text.empty())
                    text += ',';
                text += row.getColumn(2 * n).getString() + "=" + row.getColumn(2 * n + 1).getString();
            }
        });
        all = pos1 + pos2 + pos3;
        return;
    }
    // One statement per position asked for, joined with gametypes so only games of a known type
    // count.
    for (int n = 1; n <= 3; ++n) {
        if (ipos != 0 && ipos != n)
            continue;
        const std::string aim = Position("aim", n, "value");
        Query q;
        q.Text("SELECT " + Position("hit", n, "x") + ", " + Position("hit", n, "y")
            + " FROM (gametypes INNER JOIN game ON gametypes.gametypesid = game.gametypesid) "
              "INNER JOIN throw ON game.gameid = throw.gameid WHERE ");
        AddPlayer(q, "throw.playerid");
        if (!svalue.empty()) {
            q.Text(" AND ");
            if (!isNumber)
                AddPattern(q, aim, svalue, KindClass::Code);
            else if (number > 9)
                AddPattern(q, aim, svalue, KindClass::Number);
            else
                AddPattern(q, aim, svalue, KindClass::Digit);
        }
        AddIgnorableType(q, "game.gametypesid");
        q.Text(" AND " + Position("hit", n, "value") + " <> 'na'");
        AddPeriod(q, "game.datetime", false);
        q.Text(" ORDER BY throw.rowid");
        std::string text;
        q.Run(m_db->Sql(), [&](const SqlRow& row) {
            if (!text.empty())
                text += ',';
            text += row.getColumn(0).getString() + "=" + row.getColumn(1).getString();
        });
        *outs[n - 1] = text;
        all += text;
    }
}

void abfrageAnzahl::DeleteStats()
{
    // Both deletes run in one transaction and commit together; game rows themselves stay.
    SqlTransaction transaction(m_db->Sql());
    for (const char* table : { "throw", "doublerate" }) {
        Query q;
        const std::string column = std::string(table) + ".playerid";
        q.Text(std::string("DELETE FROM ") + table + " WHERE ");
        AddPlayer(q, column.c_str());
        // Only the player's rows in games of the period and type filter are deleted.
        q.Text(std::string(" AND ") + table + ".gameid IN (SELECT game.gameid FROM game WHERE 1 = 1");
        AddPeriod(q, "game.datetime", true);
        AddIgnorableType(q, "game.gametypesid");
        q.Text(")");
        q.Exec(m_db->Sql());
    }
    transaction.commit();
}

} // namespace ochebox
