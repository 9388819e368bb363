#pragma once

#include "rules/handicap.h"
#include "rules/throwclass.h"

#include <memory>
#include <string>
#include <vector>

namespace ochebox {

class CheckoutTable;

// A player's finished turns (oldest first) with the turn being entered, the
// checkout and target suggestions, the score and the statistics derived from them.
// Owns its turns and its three working turns.
class ThrowListClass {
public:
    ThrowListClass() = default;
    ThrowListClass(const ThrowListClass&) = delete;
    ThrowListClass& operator=(const ThrowListClass&) = delete;

    // Appends a copy of item with a new GUID as ID and CountIndex = the number of
    // turns before it; an empty hit code is stored as "na". item is unchanged.
    // Returns the stored copy (owned by the list).
    Throwclass& Add(const Throwclass& item);
    // Turn index; throws EListError outside 0..Count()-1.
    Throwclass& Get(int index);
    const Throwclass& Get(int index) const;
    int Count() const { return static_cast<int>(m_turns.size()); }
    // Removes the last stored turn (nothing when there is none).
    void RemoveLast();
    // Removes every stored turn (the handicap stays).
    void Clear();

    Throwclass& CurrentThrow() { return FCurrentThrow; }
    const Throwclass& CurrentThrow() const { return FCurrentThrow; }
    Throwclass& CheckOutThrow() { return FCheckOutThrow; }
    const Throwclass& CheckOutThrow() const { return FCheckOutThrow; }
    Throwclass& NextThrow() { return FNextThrow; }
    const Throwclass& NextThrow() const { return FNextThrow; }

    int Points() const { return FPoints; }
    void SetPoints(int v) { FPoints = v; }
    int tmpPoints() const { return FtmpPoints; }
    void SettmpPoints(int v) { FtmpPoints = v; }
    double SortAverage() const { return FSortAverage; }
    void SetSortAverage(double v) { FSortAverage = v; }
    bool Doubleincomplete() const { return Fdoubleincomplete; }
    void SetDoubleincomplete(bool v) { Fdoubleincomplete = v; }
    bool DoubleOutcomplete() const { return FDoubleOutComplete; }
    void SetDoubleOutcomplete(bool v) { FDoubleOutComplete = v; }
    int CurrentValueIndex() const { return FCurrentValueIndex; }
    void SetCurrentValueIndex(int v) { FCurrentValueIndex = v; }

    // Points per three darts over the stored turns: their points (busts add 0)
    // over the darts actually thrown (DartsThrown) x 3; 0 without points.
    double Average() const;
    // The darts of a turn that were thrown: hit code neither empty nor "na".
    static int DartsThrown(const Throwclass& turn);
    // Cricket marks per three darts over the stored turns and the current turn.
    double MPR() const;
    double MarksperRound() const { return MPR(); }
    // Darts: three per stored turn plus the darts of the current turn.
    int Throws() const;
    // Darts whose segment is the one aimed at (any ring).
    int Hits() const;
    // Darts that hit exactly what was aimed at.
    int ExHits() const;
    double HitRate() const;
    double HitRateExact() const;

    // Cricket marks on number iindex: the handicap's free marks and those of
    // the stored turns (and the current turn).
    int GetHits(int iindex, bool bincludecurrent) const;
    // The player's handicap in this game: kept from leg to leg (a new game and
    // Clear leave it); the game sets it (BaseGameClass::SetHandicap).
    const Handicap& PlayerHandicap() const { return FHandicap; }
    void SetPlayerHandicap(const Handicap& v) { FHandicap = v; }
    int GetcurrentHits(int index) const;

    // Fills CheckOutThrow with the checkout route for the open darts of the current
    // turn, read from IniPath + "checkout.ini" (the "DO" sections when index, else
    // "LSO"; reverse counts up to 301). IniPath empty, a missing file or no route:
    // the suggestion stays empty. Returns CheckOutThrow (owned by the list).
    Throwclass& GetCheckOutThrow(const std::string& IniPath, bool index, bool reverse);
    // As above with a table already in memory. A score the open darts cannot
    // finish takes the three-dart route cut to the open slots (the computer
    // opponent aims along it), unless dartsLeftOnly: then the suggestion stays
    // empty, as the checkout line shows it.
    Throwclass& GetCheckOutThrow(const CheckoutTable& table, bool index, bool reverse, bool dartsLeftOnly = false);

private:
    std::vector<std::unique_ptr<Throwclass>> m_turns;
    Throwclass FCurrentThrow;
    Throwclass FCheckOutThrow;
    Throwclass FNextThrow;
    int FPoints = 0;
    int FtmpPoints = 0;
    double FSortAverage = 0.0;
    bool Fdoubleincomplete = false;
    bool FDoubleOutComplete = false;
    int FCurrentValueIndex = 0;
    Handicap FHandicap;

    template <typename F> void ForEachDart(bool includeCurrent, F&& f) const;
};

} // namespace ochebox
