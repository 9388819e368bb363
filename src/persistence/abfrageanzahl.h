#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ochebox {

class CountdownFigures;
class Database;
class Query;

// The figures of a player in the start screen's overview of the countdown
// games, as the single operations give them (see there).
struct OverviewFigures {
    int games = 0; // AnzahlSpiele
    int won = 0; // AnzahlSpieleGewonnen(false)
    int weightedWins = 0; // AnzahlSpieleGewonnen(true)
    int bestTurn = 0; // GetBestThrowValue
    double average = 0.0; // GetMittelwert
    double ppd = 0.0;
    int bestCheckout = 0; // GetBestCheckoutValue
    int doubleDarts = 0; // GetDoublerate with the darts aimed at a double
    int doubleHits = 0;
    bool operator==(const OverviewFigures&) const = default;
};

// The statistics of past play, computed by SQL over the recorded turns, games,
// double rates and high scores. An instance holds the statistics filter (player,
// game type, period, whether to ignore the game type); its operations run their
// statements afresh on every call and cache nothing.
//
// Filter conventions, unless an operation says otherwise: the player's turns
// (throw.playerid = PlayerID), games with StartDate < game.datetime <= EndDate,
// game.gametypesid = GameTyp (one of the four cricket games for AllCricket). The operations marked "ignorable" leave
// out the game-type condition when IgnoreGameTyp is true; the others always apply it, so with an empty GameTyp they
// find nothing. Darts are dart positions of the player's stored turns in the filtered games.
//
// The dates are day numbers as decimal text ("42005.5"; a decimal comma is read
// as a point). An operation that uses the period throws DatabaseError when a date
// text is no number. Every filter value reaches the engine as a bound parameter.
// Where the Database says so (UseSummary), the dart counts by ring, averages,
// best turns and checkouts, games, wins and game dates are read from the
// per-game digest of the turns (StatsSummary), which gives the same figures.
// Every operation throws DatabaseError (SQLite::Exception for the local file)
// when the engine refuses a statement.
class abfrageAnzahl {
public:
    // db must outlive this object. The filter starts empty and IgnoreGameTyp false.
    explicit abfrageAnzahl(Database& db);

    const std::string& PlayerID() const { return FPlayerID; }
    void SetPlayerID(std::string v) { FPlayerID = std::move(v); }
    const std::string& GameTyp() const { return FGameTyp; }
    void SetGameTyp(std::string v) { FGameTyp = std::move(v); }
    const std::string& StartDate() const { return FStartDate; }
    void SetStartDate(std::string v) { FStartDate = std::move(v); }
    const std::string& EndDate() const { return FEndDate; }
    void SetEndDate(std::string v) { FEndDate = std::move(v); }
    bool IgnoreGameTyp() const { return FIgnoreGameTyp; }
    void SetIgnoreGameTyp(bool v) { FIgnoreGameTyp = v; }
    // Sets StartDate and EndDate to the exact decimal text of two day numbers.
    void SetPeriod(double start, double end);

    // ---- class methods ----

    // The ids of all players ordered by nickname, as comma text.
    static std::string GetPlayers(Database& db);
    // The names of player sGuid: true and the three outs set when the player
    // exists, else false and the outs unchanged.
    static bool GetPlayerName(
        Database& db, const std::string& sGuid, std::string& vname, std::string& nname, std::string& nickname);
    // The game-type constants of the games in which player sGuid has a stored
    // turn, in alphabetical order (for figures over every game type, which the
    // operations that always apply the type give per type only).
    static std::vector<std::string> GetPlayedGameTypes(Database& db, const std::string& sGuid);
    // The database version (the first row of the version table). Throws
    // DatabaseError when the table is empty.
    static int GetDBVersion(Database& db);
    // The game-type constant of a selector index: 0 gives the empty text (all game
    // types), 1 to 34 their constant (5 to 8 Cricket, Cricket Master and the two
    // cut-throat games), 35 AllCricket; returns false and leaves constant
    // unchanged for any other index.
    static bool GetGameconst(int index, std::string& constant);
    // The highest selector index.
    static constexpr int LastSelectorIndex = 35;
    // The game type that stands for the four cricket games together (Cricket,
    // Cricket Master, both cut throat; not the training): a GameTyp filter, no
    // constant a game is recorded with.
    static constexpr const char* AllCricket = "allcricket";
    // The recorded constants a GameTyp filter finds: the four cricket games for
    // AllCricket, else the constant itself.
    static std::vector<std::string> TypesOfFilter(const std::string& gameTyp);
    // A day number as the shortest decimal text that reads back exactly ("42005.5").
    static std::string FormatDayNumber(double value);

    // ---- dart counts ----

    // Darts thrown (hit code not "na"). Ignorable.
    int GetThrowCountOverall() const;
    int ThrowcountOverall() const { return GetThrowCountOverall(); }
    // Darts aimed at Kind. Kind: "S" any single, "T"/"D" any treble/double (D25
    // included), one character a segment 1 to 9, a longer whole number a segment
    // ("20", "25"), anything else a field code ("T20"); the empty Kind counts darts
    // with any aim. Ignorable.
    int GetThrowCount(const std::string& Kind) const;
    // Darts aimed at Kind that hit it. The empty Kind: darts that hit exactly the
    // code they were aimed at. "S", "T", "D", a segment: aimed at and hit that kind.
    // A field code with exact: aimed at and hit that code; without exact: aimed at
    // that code and hit any field of its segment ("T20" hit by "LS20"). Darts
    // without an aim never count. Ignorable.
    int GetHitcount(const std::string& Kind, bool exact) const;
    int ThrowcountSingleOverall() const { return GetThrowCount("S"); }
    int ThrowcountDoubleOverall() const { return GetThrowCount("D"); }
    int ThrowcountTripleOverall() const { return GetThrowCount("T"); }
    int HitCountOverall() const { return GetHitcount("", true); }
    int HitCountSingleOverall() const { return GetHitcount("S", true); }
    int HitCountDoubleOverall() const { return GetHitcount("D", true); }
    int HitCountTripleOverall() const { return GetHitcount("T", true); }
    // Darts the player threw in game ID (no period, no type); 0 for an empty ID.
    int GetThrowCountByID(const std::string& ID) const;

    // ---- marks and averages ----

    // Sum of the counting weights (marks) of darts that hit a field of 15 to 20 or
    // the bull. Always filtered by type.
    int GetHitcountMarks() const;
    // Marks per round of three darts; 0 without darts.
    double GetMPR() const;
    // Three-dart average and points per dart: the points of the turns that
    // counted (type always applied) over all darts thrown (ignorable); both 0
    // without darts or points.
    void GetMittelwert(double& avg, double& ppd) const;
    // The countdown figures of the filtered games (first nine, turns of 100+,
    // 140+ and 180, darts per won leg, darts at and hits on each double, and
    // points and darts for the average), each game read as a leg under the
    // finishing rules of its type (CountdownRules::OfGameType) from the
    // player's turns in the order they were stored (their timestamps). Games of
    // any other type are left out, so with IgnoreGameTyp every countdown type
    // counts. A Las Vegas leg the player did not finish does not tell its
    // finishing double: its darts count at no double. Ignorable.
    CountdownFigures GetCountdownFigures() const;
    // Darts at a double and hits at a double from the double-rate rows
    // (ignorable); with inkludeAimcout the darts aimed at a double and the hits of
    // a double aimed at are added.
    void GetDoublerate(int& throws, int& hits, bool inkludeAimcout) const;
    // The highest end-of-game score, the period applied to the row's insertion
    // time (ignorable); 0 when none.
    int GetHighscore() const;

    // ---- best turns and games (type always applied; 0 when none) ----

    // The highest game total, busts included.
    int GetBestGamescore() const;
    // The highest turn, busts included; the three outs are set to "-".
    int GetBestThrow(std::string& sHit1, std::string& sHit2, std::string& sHit3) const;
    int GetBestThrowValue() const;
    // The highest winning turn that counted; the three outs are set to "-".
    int GetBestCheckout(std::string& sHit1, std::string& sHit2, std::string& sHit3) const;
    int GetBestCheckoutValue() const;
    // Turns that counted with iValuemin <= total < ivaluemax: a turn's scored
    // points, so a bust (which scores nothing) is in no band; the score bands
    // of every page and of the command line read this, as 100+/140+/180 do.
    int GetCountThrowBetterthen(int iValuemin, int ivaluemax) const;
    // The player's stored turns, busts included: the base of the score bands'
    // rates (a band's share is per turn).
    int GetTurnCount() const;
    // The fewest turns the player needed in a game the player won.
    int GetBestRound() const;
    // The id of that game (of the tied games, the most recently played one);
    // empty when none.
    std::string GetBestRoundID() const;
    // Darts the player threw in that game.
    int GetBestDartcount() const;
    // The hit points of that game turn by turn in the order they were stored, as
    // comma text of "x=y" items, three per turn (0=0 for a dart not thrown); turns
    // stored without a timestamp are left out. Empty when there is no such game.
    std::string GetBestDartcountThrowList() const;

    // ---- games ----

    // Games in which the player has at least one stored turn. Ignorable.
    int AnzahlSpiele() const;
    // Games won (the winning turn is one of the player's); weighted: the sum over
    // those games of the other players with stored turns. Ignorable.
    int AnzahlSpieleGewonnen(bool gewichtet) const;
    // Players with stored turns in game id.
    int GetPlayerCountOfGame(const std::string& id) const;

    // The figures above in one go: from the digest (under one filter, the type
    // applied) in a single pass over the player's games, else operation by operation.
    OverviewFigures GetOverviewFigures() const;

    // ---- dates ----

    // The end time of the player's most recently stored game of GameTyp (any type
    // when GameTyp is empty), any date, as FormatDayNumber text; empty when none.
    std::string GetLastGameDateTime() const;
    // The distinct end times of the player's games of GameTyp (any type when
    // empty) with StartDate < time < EndDate, ascending, each in double quotes,
    // joined by commas.
    std::string GetLastGameDates() const;

    // ---- hit points ----

    // The hit points ("x=y", comma text) of darts aimed at svalue (empty: any
    // aim; a number above 9 any field of that segment; 0 to 9 the four fields of
    // that segment; else that code) at position ipos (0: all three), in games of a
    // known type with StartDate < time < EndDate (type ignorable). Each position's
    // text goes to its out; all receives the three texts one after the other.
    void GetXYforAim(const std::string& svalue, int ipos, std::string& all, std::string& pos3, std::string& pos2,
        std::string& pos1) const;

    // Deletes the player's turns and double-rate rows in the filtered games
    // (ignorable), in one transaction. Games, other players' turns and high
    // scores stay.
    void DeleteStats();

private:
    // withPeriod: the statement also filters by the period, so it may be driven by
    // the games of the period instead of the player's turns.
    void AddPlayer(Query& q, const char* column, bool withPeriod = true) const;
    bool PeriodDriven() const;
    // The prefix that keeps the engine from using a column's index ("+" for
    // SQLite, nothing for the server).
    const char* IndexHint() const;
    // A figure of the per-game digest (StatsSummary): expression over s, the
    // digest rows of the player's games in the period and type.
    Query SummaryQuery(const char* expression, bool ignorableType) const;
    int SummaryInt(const char* expression, bool ignorableType) const;
    bool Summary() const;
    void AddPeriod(Query& q, const char* column, bool endInclusive) const;
    void AddType(Query& q, const char* column) const;
    void AddIgnorableType(Query& q, const char* column) const;
    void AddAnyOrType(Query& q, const char* column) const;
    void AddWonGames(Query& q) const;
    int TurnTotal(const char* aggregate, const char* extraJoin, const char* extraWhere) const;
    std::pair<int, std::string> BestRound() const;

    Database* m_db; // not owned
    std::string FPlayerID;
    std::string FGameTyp;
    std::string FStartDate;
    std::string FEndDate;
    bool FIgnoreGameTyp = false;
    // The last plan choice and the period it was made for.
    mutable std::string m_planPeriod;
    mutable bool m_periodDriven = false;
};

} // namespace ochebox
