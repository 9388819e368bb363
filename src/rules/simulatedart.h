#pragma once

#include "rules/tpoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ochebox {

class CheckoutTable;
class RandomSource;

// The simulation behind the computer opponent: darts aimed at board fields and
// scattered by a normal distribution, whole 501 double-out games played with them,
// and the search for a game that reaches a wanted average.
//
// A dart is aimed by the checkout table of the data folder (read once and kept,
// read again only when the file changes) and otherwise at the trebles; its
// landing point is looked up on the shared hit map. One unit of scatter is a
// standard deviation of 10 hit-map pixels on each axis.
class simulateDart {
public:
    // Why GetHitList returned what it did.
    enum class Outcome {
        Accepted, // a game was made
        NoAverage, // the average asked for is 0: nothing to simulate
        NoCalibration, // no "ki.ini" in the data folder (see kMessageNoCalibration)
        SearchFailed, // exact mode: no game within the band up to the largest scatter
    };
    // The text the screens show (translated) when the calibration file is missing.
    static constexpr const char* kMessageNoCalibration = "bitte anderen Schnitt auswählen";

    // The exact-mode search: scatter steps, games per step, and the end.
    static constexpr double kExactStartScatter = 0.3;
    static constexpr double kExactStartScatterLowAverage = 1.0; // averages up to 50
    static constexpr double kScatterStep = 0.02;
    static constexpr int kFailuresPerStep = 50; // a step is left when failures exceed this
    static constexpr double kMaxScatter = 5.5;
    // A game still going after this many turns ends there (only absurd scatters
    // get near it).
    static constexpr int kMaxTurns = 1000;

    // Aim of a simulated dart: a hit-map field index (2..83), or one of these.
    static constexpr int kNoAim = -1; // thrown without an aim: lands at (0, 0), a miss
    static constexpr int kKeptAim = -2; // a route field without an aim point: the point stays

    struct Dart {
        TPoint point; // landing point, (0, 0) for no position
        int aim = kNoAim; // see above
        int field = 0; // hit-map field index of the landing point (0 or 1: a miss)
        bool thrown = false; // false for the darts of the last turn after the finish
    };

    // One simulated game: three darts per turn, turns in order.
    struct SimulatedGame {
        std::vector<Dart> darts;
        int turns = 0;
        int scored = 0; // points scored by turns that counted (501 when finished)
        double average = 0.0; // points per three darts, as the turn list computes it
    };

    // iniPath: the data folder ending with a separator ("" reads no files). random:
    // the generator (shared, may be null: a new SeededRandom from system entropy).
    explicit simulateDart(std::string Inipath, std::shared_ptr<RandomSource> random = nullptr);
    ~simulateDart();
    simulateDart(const simulateDart&) = delete;
    simulateDart& operator=(const simulateDart&) = delete;

    // Simulates 501 double-out games until one is accepted and returns its landing
    // points as comma text "x=y,x=y,..." (three per turn, "0=0" for a dart not
    // thrown). AvgDouble is not used. dAbweichung in: the scatter to start from, 0
    // for "not known": exact mode then starts at 0.3 (1.0 for averages up to 50),
    // otherwise the calibrated scatter of "ki.ini" is used. Without exaktAVG the
    // first game is accepted; with it only a game whose average lies in
    // [AvgTotal - avgdownmax, AvgTotal + avgupmax]; after 51 rejected games the
    // scatter grows by 0.02, and at 5.5 the search gives up.
    // Returns "" when nothing was made (LastOutcome says why; dAbweichung is then
    // unchanged); else dAbweichung holds the scatter used.
    std::string GetHitList(
        int AvgTotal, int AvgDouble, int avgupmax, int avgdownmax, bool exaktAVG, double& dAbweichung);
    Outcome LastOutcome() const { return FLastOutcome; }
    // The message key for the screens after GetHitList: kMessageNoCalibration or "".
    std::string LastMessage() const;
    // Games simulated by the last GetHitList.
    int GamesTried() const { return FGamesTried; }
    // Average of the game the last GetHitList accepted (0 when none).
    double LastAverage() const { return FLastAverage; }

    // Scatters aim in place: each coordinate moves by 10 * GaussRandom(0, abweichung)
    // and is rounded (halves to even). bigscreen has no effect.
    void GetSimulatePoint(TPoint& aim, double abweichung, bool bigscreen = true);
    // A dart at the bull's eye scattered with dAbweichung.
    TPoint GetBullShotPoint(double dAbweichung);
    // The aim point of a field code; a code without one leaves point unchanged.
    static void GetAimPoint(const std::string& code, TPoint& point);
    // A normal draw by the polar method.
    double GaussRandom(double mean, double sigma);
    // The scatter for an average from section "AvgListBig" of "ki.ini": -1 when the
    // file does not exist or holds no usable entry. Usable entries have an
    // average of 1 to kMaxCalibrationAverage as key and a scatter above 0 up to
    // kMaxCalibrationScatter as value; others are left out (CalibrationNote says
    // how many). An average that is missing gets the scatter interpolated
    // between the nearest averages below and above it, or the nearest one's scatter
    // beyond the ends. Values may use "." or "," as decimal separator.
    double ReadAvgDeviation(int average) const;
    // After ReadAvgDeviation (and GetHitList): what was wrong with "ki.ini" in
    // words ("there is no ki.ini in ...", "... entries left out"); empty when all was well.
    const std::string& CalibrationNote() const { return FCalibrationNote; }

    static constexpr int kMaxCalibrationAverage = 180;
    static constexpr double kMaxCalibrationScatter = 10.0;

    // One game at the given scatter, played exactly as GetHitList plays its games,
    // with the checkout table of the last GetHitList or MeanAverage (read now when
    // there was none). The result belongs to this object and is overwritten by the
    // next simulation.
    const SimulatedGame& SimulateGame(double abweichung);
    // The mean average of games simulated at the given scatter (0 for games <= 0).
    double MeanAverage(double abweichung, int games);

    // Plays a simulated game's darts through the game engine (a 501 double-out
    // practice game with one player) and returns the landing points as GetHitList
    // gives them; *average receives the engine's average of that game.
    static std::string ReplayGame(const SimulatedGame& game, double* average = nullptr);

private:
    struct AimTable;

    void RefreshAims();
    // Plays one game into FGame, at most turnLimit turns; false when it was cut
    // off there before kMaxTurns.
    template <typename Normals> bool PlayGame(Normals& normals, double abweichung, int turnLimit);
    template <typename Normals>
    bool Search(Normals& normals, double scatter, bool exakt, double low, double high, double& used);
    // The average of a game: points per dart thrown, times three.
    static double AverageOf(int scored, int thrown);

    std::string FIniPath;
    std::shared_ptr<RandomSource> FRandom;
    std::shared_ptr<const CheckoutTable> FTable;
    std::unique_ptr<AimTable> FAims;
    SimulatedGame FGame;
    std::unique_ptr<Dart[]> FScratch; // the darts of the game being played
    std::vector<double> FNormals; // normal draws made ahead (SeededRandom only)
    std::size_t FNormalNext = 0;
    Outcome FLastOutcome = Outcome::NoAverage;
    int FGamesTried = 0;
    double FLastAverage = 0.0;
    mutable std::string FCalibrationNote;
};

} // namespace ochebox
