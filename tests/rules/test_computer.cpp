/*
 * Checks the dart simulation and the computer player built on it. simulateDart turns aim codes
 * into board points and scatters them with Gaussian draws from a RandomSource. It plays whole 501
 * double-out games guided by checkout.ini in a data folder. It then either searches for a scatter
 * whose game average falls inside a band or reads one from ki.ini. ComputerPlayerClass runs this
 * through prepareGame, keeps the prepared turns and hands back their points through GetThrow; in
 * best-game mode it takes the turns from a BestGameSource instead. Scripted and seeded random
 * sources make every outcome repeatable.
 */
#include "rules/bestgamesource.h"
#include "rules/computerplayerclass.h"
#include "rules/hitmap.h"
#include "rules/playerlistclass.h"
#include "rules/seededrandom.h"
#include "rules/simulatedart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

// Returns the given values over and over.
class ScriptedRandom : public RandomSource {
public:
    // The list must hold at least one value, because the index wraps modulo its size.
    explicit ScriptedRandom(std::vector<double> values)
        : m_values(std::move(values))
    {
    }
    double Uniform() override
    {
        const double v = m_values[m_next];
        m_next = (m_next + 1) % m_values.size();
        return v;
    }

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

// At scatter 0 every dart lands on its aim point. The script makes each random
// aim T20 (0.95) and keeps every polar draw inside the unit circle.
std::shared_ptr<RandomSource> AlwaysTreble20()
{
    // The polar test below maps each value r to 2r - 1, so 0.6 and 0.5 become 0.2 and 0. That
    // gives s = 0.04, which is inside the circle on the first try.
    return std::make_shared<ScriptedRandom>(std::vector<double> { 0.95, 0.6, 0.5, 0.6, 0.5 });
}

// A data folder with the given checkout table and calibration file ("" leaves a
// file out).
std::string DataDir(const std::string& name, const std::string& checkout, const std::string& ki)
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP) / name;
    // The folder is wiped and recreated on each call, so files from an earlier run or case cannot
    // leak in. The returned path ends in "/".
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!checkout.empty())
        std::ofstream(dir / "checkout.ini") << checkout;
    if (!ki.empty())
        std::ofstream(dir / "ki.ini") << ki;
    return dir.string() + "/";
}

// Enough routes for whole games: every finish from 2 to 170 the simple way.
std::string FullTable()
{
    // Writes [DO3], [DO2] and [DO1] in that order. Every dart but the last brings the rest down to
    // 40, or stops at 50, before the final double.
    std::ostringstream out;
    for (int darts = 3; darts >= 1; --darts) {
        out << "[DO" << darts << "]\n";
        for (int score = 2; score <= 170; ++score) {
            std::vector<std::string> route;
            int rest = score;
            for (int left = darts; left > 1 && rest > 40 && rest != 50; --left) {
                // Example with three darts and 107: the excess over 40 is 67, so T20 leaves 47.
                // The excess 7 is not a multiple of 3 but is at most 20, so LS7 leaves 40, and D20
                // finishes: 107=T20,LS7,D20.
                const int take = rest - 40 >= 60 ? 60 : (rest - 40 >= 3 && (rest - 40) % 3 == 0 ? rest - 40 : 0);
                if (take == 60) {
                    route.push_back("T20");
                    rest -= 60;
                } else if (take > 0) {
                    route.push_back("T" + std::to_string(take / 3));
                    rest -= take;
                } else if (rest - 40 <= 20) {
                    route.push_back("LS" + std::to_string(rest - 40));
                    rest = 40;
                } else {
                    route.push_back("T20");
                    rest -= 60;
                }
            }
            if (rest == 50)
                route.push_back("D25");
            else if (rest >= 2 && rest <= 40 && rest % 2 == 0)
                route.push_back("D" + std::to_string(rest / 2));
            else if (rest >= 3 && rest <= 41 && static_cast<int>(route.size()) < darts - 1) {
                route.push_back("LS1");
                route.push_back("D" + std::to_string((rest - 1) / 2));
            } else
                continue;
            // A route longer than the section's dart count is dropped. For example, 170 under
            // [DO2] leaves 110 after one T20 and falls through to the continue above.
            if (static_cast<int>(route.size()) > darts)
                continue;
            out << score << "=";
            for (std::size_t i = 0; i < route.size(); ++i)
                out << (i ? "," : "") << route[i];
            out << "\n";
        }
    }
    return out.str();
}

std::vector<std::string> AimCodes(const simulateDart::SimulatedGame& game)
{
    std::vector<std::string> codes;
    for (const auto& dart : game.darts) {
        if (!dart.thrown)
            continue;
        // A non-negative aim is a board index shown by its code, kNoAim is shown as "-", and any
        // other negative value as "?".
        codes.push_back(dart.aim >= 0 ? HitMap::CodeOfIndex(dart.aim) : dart.aim == simulateDart::kNoAim ? "-" : "?");
    }
    return codes;
}

using Codes = std::vector<std::string>;

} // namespace

TEST(SimulateDart, GaussRandomPolarMethod)
{
    // 0.99, 0.99 lies outside the unit circle and is drawn again; then u = 0.5,
    // v = 0: s = 0.25.
    simulateDart scripted("", std::make_shared<ScriptedRandom>(std::vector<double> { 0.99, 0.99, 0.75, 0.5 }));
    EXPECT_NEAR(scripted.GaussRandom(2.0, 3.0), 2.0 + 3.0 * 0.5 * std::sqrt(-2.0 * std::log(0.25) / 0.25), 1e-12);

    simulateDart seeded("", std::make_shared<SeededRandom>(1));
    double sum = 0.0;
    double squares = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double g = seeded.GaussRandom(1.0, 2.0);
        sum += g;
        squares += g * g;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 1.0, 0.02);
    // The sample standard deviation is computed as sqrt(mean of g² - mean²).
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2.0, 0.02);
}

TEST(SimulateDart, AimPointsAndScatteredPoints)
{
    struct Case {
        const char* code;
        TPoint point;
    };
    // The D25 point here equals the bull-shot point that the zero-scatter check below expects.
    const Case cases[]
        = { { "T20", { 332, 172 } }, { "LS1", { 389, 138 } }, { "SS6", { 437, 317 } }, { "D3", { 329, 553 } },
              { "SS25", { 316, 316 } }, { "D25", { 332, 317 } }, { "T5", { 288, 179 } }, { "D11", { 95, 316 } } };
    for (const auto& c : cases) {
        // The point starts at (1, 1), so a code that left it untouched would fail the comparison.
        TPoint point { 1, 1 };
        simulateDart::GetAimPoint(c.code, point);
        EXPECT_EQ(point, c.point) << c.code;
        // Every aim point lies in its own field.
        EXPECT_EQ(HitMap::Shared().Field(point.x, point.y), c.code);
    }
    // Unknown codes leave the point exactly as it was, so a caller has to seed it first.
    for (const char* unknown : { "0", "na", "", "S20", "T21" }) {
        TPoint point { 5, 7 };
        simulateDart::GetAimPoint(unknown, point);
        EXPECT_EQ(point, (TPoint { 5, 7 })) << unknown;
    }

    simulateDart simulation("", std::make_shared<SeededRandom>(3));
    TPoint aim { 332, 172 };
    // At scatter 0 the point is not moved at all.
    simulation.GetSimulatePoint(aim, 0.0);
    EXPECT_EQ(aim, (TPoint { 332, 172 }));
    EXPECT_EQ(HitMap::Shared().Field(aim.x, aim.y), "T20");
    EXPECT_EQ(simulation.GetBullShotPoint(0.0), (TPoint { 332, 317 }));

    // One unit of scatter is 10 pixels of standard deviation on each axis.
    double squares = 0.0;
    for (int i = 0; i < 20000; ++i) {
        TPoint p { 300, 300 };
        simulation.GetSimulatePoint(p, 1.5);
        squares += (p.x - 300) * (p.x - 300);
    }
    // A scatter of 1.5 times 10 pixels gives the expected root mean square of 15 for the x
    // offsets.
    EXPECT_NEAR(std::sqrt(squares / 20000), 15.0, 0.4);
}

TEST(SimulateDart, ReadAvgDeviation)
{
    // -1 signals no calibration. That happens with no ki.ini, with an empty folder path, or when
    // the key holds no number.
    EXPECT_EQ(simulateDart(DataDir("no-ki", FullTable(), "")).ReadAvgDeviation(60), -1.0);
    EXPECT_EQ(simulateDart("").ReadAvgDeviation(60), -1.0);
    EXPECT_EQ(simulateDart(DataDir("empty-ki", "", "[AvgListBig]\n60=abc\n")).ReadAvgDeviation(60), -1.0);

    const std::string dir
        = DataDir("ki", "", "[AvgListBig]\n30=4.0\n40=3,0\n50=broken\n60=2.0\n70=1.5\n80=-1\n90=0.5\n[Other]\n85=9\n");
    const simulateDart simulation(dir);
    struct Case {
        int average;
        double scatter;
    };
    // A missing average is interpolated linearly between the nearest usable keys. 45 lies a
    // quarter of the way from 40 (3.0) to 60 (2.0), which gives 2.75. 80 lies halfway from 70
    // (1.5) to 90 (0.5), which gives 1.0. The 85 key in [Other] is ignored.
    const Case cases[] = {
        { 30, 4.0 }, { 40, 3.0 }, // "," as the decimal separator
        { 60, 2.0 }, { 45, 2.75 }, // missing: between 40 and 60
        { 50, 2.5 }, // not a number: as if missing
        { 80, 1.0 }, // negative: as if missing
        { 85, 0.75 }, { 20, 4.0 }, // below the first key: its scatter
        { 161, 0.5 }, // above the last key: its scatter
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(simulation.ReadAvgDeviation(c.average), c.scatter) << c.average;
}

TEST(SimulateDart, AimsFollowTheCheckoutTableThenTheTrebles)
{
    // From 501 the random aims are T20; 141 is routed to LS4; from 137 (odd, no
    // route) the computer goes for T19, from 80 along the three-dart route, and
    // finishes on D10.
    const std::string dir = DataDir("aims", "[DO3]\n141=LS4\n80=T20,D10\n20=D10\n", "");
    simulateDart simulation(dir, AlwaysTreble20());
    // At scatter 0 with the T20 script, each dart scores what it aims at. Six T20 leave 141, LS4
    // leaves 137, T19 leaves 80, T20 leaves 20, and D10 finishes.
    const auto& game = simulation.SimulateGame(0.0);
    EXPECT_EQ(AimCodes(game), (Codes { "T20", "T20", "T20", "T20", "T20", "T20", "LS4", "T19", "T20", "D10" }));
    EXPECT_EQ(game.turns, 4);
    EXPECT_EQ(game.scored, 501);
    EXPECT_DOUBLE_EQ(game.average, 501.0 / 10 * 3); // ten darts thrown, the finish leaves two
    // darts[1] is the second dart, placed exactly on the T20 aim point.
    EXPECT_EQ(game.darts[1].point, (TPoint { 332, 172 }));
    // darts[10] is the second slot of the fourth turn, left unthrown after the finish.
    EXPECT_FALSE(game.darts[10].thrown);
}

TEST(SimulateDart, RandomAimsAboveOneHundredSeventy)
{
    // No route above 170: T20 with 10r > 4, T18 with 10r <= 1, T19 otherwise.
    struct Case {
        double r;
        const char* aim;
    };
    for (const Case c :
        { Case { 0.41, "T20" }, Case { 0.4, "T19" }, Case { 0.11, "T19" }, Case { 0.1, "T18" }, Case { 0.0, "T18" } }) {
        // Only the first scripted value chooses the aim; the other four keep the polar draws
        // inside the circle.
        simulateDart simulation("", std::make_shared<ScriptedRandom>(std::vector<double> { c.r, 0.6, 0.5, 0.6, 0.5 }));
        const auto& game = simulation.SimulateGame(0.0);
        EXPECT_EQ(AimCodes(game).front(), c.aim) << c.r;
    }
}

TEST(SimulateDart, AfterABustTheRestOfTheTurnIsThrownWithoutAim)
{
    // 141: T20 (81), T20 (21), LS1 (20); then 20 is routed to T20 and busts: the
    // two darts left have no aim and land at (0, 0). The bust repeats until the
    // game is cut off.
    const std::string dir = DataDir("bust", "[DO3]\n141=T20\n20=T20\n[DO2]\n81=T20\n[DO1]\n21=LS1\n", "");
    simulateDart simulation(dir, AlwaysTreble20());
    const auto& game = simulation.SimulateGame(0.0);
    const Codes aims = AimCodes(game);
    EXPECT_EQ(Codes(aims.begin(), aims.begin() + 12),
        (Codes { "T20", "T20", "T20", "T20", "T20", "T20", "T20", "T20", "LS1", "T20", "-", "-" }));
    // Aimless darts keep the default point (0, 0), which the hit map reads as background.
    EXPECT_EQ(game.darts[10].point, (TPoint {}));
    EXPECT_EQ(game.darts[10].field, HitMap::kBackground);
    // 481 = 501 - 20. Every later turn busts and scores nothing until kMaxTurns cuts the game off.
    EXPECT_EQ(game.turns, simulateDart::kMaxTurns);
    EXPECT_EQ(game.scored, 481);
}

TEST(SimulateDart, SimulatedGamesScoreAsTheGameEngineScoresThem)
{
    // A table of simple routes, and the shipped one.
    for (const std::string& dir : { DataDir("engine", FullTable(), ""), std::string(OCHEBOX_SOURCE_DATA_DIR) }) {
        simulateDart simulation(dir, std::make_shared<SeededRandom>(11));
        for (const double scatter : { 0.0, 0.4, 1.2, 2.5, 4.0, 5.5 }) {
            for (int i = 0; i < 60; ++i) {
                const auto game = simulation.SimulateGame(scatter);
                double engineAverage = -1.0;
                const std::string text = simulateDart::ReplayGame(game, &engineAverage);
                ASSERT_EQ(engineAverage, game.average) << scatter << " " << i;
                EXPECT_EQ(game.scored, 501);
                // Items are separated by commas, so commas + 1 must equal three slots per turn,
                // unthrown slots included.
                EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1, 3 * game.turns);
                for (const auto& dart : game.darts) {
                    if (dart.thrown) {
                        ASSERT_EQ(dart.field, HitMap::Shared().HitIndex(dart.point.x, dart.point.y));
                    }
                }
            }
        }
    }
}

TEST(SimulateDart, ExactSearchStepsTheScatterAfterFiftyOneFailures)
{
    const std::string dir = DataDir("exact", FullTable(), "");
    struct Case {
        int average;
        double start;
    };
    // The search starts from a different scatter for each target average: 0.3 for 60 and 1.0 for
    // 45.
    for (const Case c : { Case { 60, 0.3 }, Case { 45, 1.0 } }) {
        simulateDart simulation(dir, std::make_shared<SeededRandom>(5));
        double scatter = 0.0;
        // With the fifth argument true, GetHitList searches: it plays games and raises the scatter
        // by 0.02 after each block of 51 that misses the band.
        const std::string text = simulation.GetHitList(c.average, c.average, 4, 4, true, scatter);
        ASSERT_EQ(simulation.LastOutcome(), simulateDart::Outcome::Accepted);
        EXPECT_GE(simulation.LastAverage(), c.average - 4);
        EXPECT_LE(simulation.LastAverage(), c.average + 4);
        EXPECT_FALSE(text.empty());
        // The scatter used tells how many full steps of 51 games failed before.
        const int steps = static_cast<int>(std::lround((scatter - c.start) / 0.02));
        EXPECT_NEAR(scatter, c.start + 0.02 * steps, 1e-9);
        // With k failed steps, the accepted game is one of the next 51, so the games tried lie
        // between 51k exclusive and 51(k + 1).
        EXPECT_GT(simulation.GamesTried(), 51 * steps);
        EXPECT_LE(simulation.GamesTried(), 51 * (steps + 1));
    }

    // 60 with a band of 4 is 501 in exactly 8 turns; at 0.3 the computer is far
    // better, so the first step fails: 51 games, then 0.32.
    simulateDart simulation(dir, std::make_shared<SeededRandom>(5));
    double scatter = 0.0;
    simulation.GetHitList(60, 60, 4, 4, true, scatter);
    EXPECT_GE(scatter, 0.32 - 1e-9);
}

TEST(SimulateDart, ExactSearchThatCannotSucceedPlaysEveryStep)
{
    // 501 over a whole number of turns is never 110.
    simulateDart simulation(DataDir("fail", FullTable(), ""), std::make_shared<SeededRandom>(9));
    double scatter = 0.0;
    EXPECT_EQ(simulation.GetHitList(110, 110, 0, 0, true, scatter), "");
    EXPECT_EQ(simulation.LastOutcome(), simulateDart::Outcome::SearchFailed);
    // All 260 steps run to the end: 260 × 51 = 13260 games. The scatter is then reported as 0.
    EXPECT_EQ(simulation.GamesTried(), 260 * 51);
    EXPECT_EQ(scatter, 0.0);
}

TEST(SimulateDart, CalibratedModeAndItsFailures)
{
    const std::string withKi = DataDir("calibrated", FullTable(), "[AvgListBig]\n60=2.1\n");
    simulateDart simulation(withKi, std::make_shared<SeededRandom>(5));
    double scatter = 0.0;
    EXPECT_FALSE(simulation.GetHitList(60, 60, 4, 4, false, scatter).empty());
    // Without the search, one game is played at the scatter read from ki.ini for 60.
    EXPECT_EQ(simulation.GamesTried(), 1);
    EXPECT_DOUBLE_EQ(scatter, 2.1);
    EXPECT_EQ(simulation.LastMessage(), "");

    scatter = 1.7; // a known scatter is used as it is
    simulation.GetHitList(60, 60, 4, 4, false, scatter);
    EXPECT_DOUBLE_EQ(scatter, 1.7);

    scatter = 0.0;
    // An average of 0 gives NoAverage and an empty text.
    EXPECT_EQ(simulation.GetHitList(0, 0, 4, 4, false, scatter), "");
    EXPECT_EQ(simulation.LastOutcome(), simulateDart::Outcome::NoAverage);

    simulateDart noKi(DataDir("uncalibrated", FullTable(), ""));
    // Without ki.ini the outcome is NoCalibration with the fixed message, and the scatter left at
    // 0 above is not changed.
    EXPECT_EQ(noKi.GetHitList(60, 60, 4, 4, false, scatter), "");
    EXPECT_EQ(noKi.LastOutcome(), simulateDart::Outcome::NoCalibration);
    EXPECT_EQ(noKi.LastMessage(), "bitte anderen Schnitt auswählen");
    EXPECT_EQ(scatter, 0.0);
}

TEST(SimulateDart, SameSeedSameGame)
{
    const std::string dir = DataDir("seed", FullTable(), "[AvgListBig]\n60=2.1\n");
    std::string texts[2];
    for (auto& text : texts) {
        simulateDart simulation(dir, std::make_shared<SeededRandom>(1234));
        double scatter = 0.0;
        // A fresh simulation with the same seed and the same inputs must produce an identical turn
        // text.
        text = simulation.GetHitList(60, 60, 4, 4, false, scatter);
    }
    EXPECT_EQ(texts[0], texts[1]);
}

namespace {

// Answers only for player "P1": a round count and a stored throw list per game type. Any other
// player or type gets 0 or "".
class FakeBestGames : public BestGameSource {
public:
    std::map<std::string, int> rounds;
    std::map<std::string, std::string> games;
    // mutable, because the const GetBestRound still records each end argument for the test to
    // inspect.
    mutable std::vector<double> ends;

    int GetBestRound(const std::string& type, const std::string& player, double, double end) const override
    {
        ends.push_back(end);
        const auto it = rounds.find(type);
        return player == "P1" && it != rounds.end() ? it->second : 0;
    }
    std::string GetBestDartcountThrowList(
        const std::string& type, const std::string& player, double, double) const override
    {
        const auto it = games.find(type);
        return player == "P1" && it != games.end() ? it->second : "";
    }
};

} // namespace

TEST(ComputerPlayer, PlaysItsPreparedTurnsBack)
{
    const std::string dir = DataDir("player", FullTable(), "[AvgListBig]\n60=2.1\n");
    ComputerPlayerClass computer(dir, "The Machine", std::make_shared<SeededRandom>(2));
    EXPECT_TRUE(computer.IsComputerPlayer());
    EXPECT_EQ(computer.NickName(), "The Machine");
    computer.SetcompSoloGame(true);
    // The time span set here comes back as the wait value from GetThrow.
    computer.SetTimespan(2);

    std::vector<bool> waits;
    // Preparation shows the wait window and then hides it, so waits ends up true, false.
    computer.SetWaitWindow([&](bool show, std::string_view caption, std::string_view) {
        waits.push_back(show);
        if (show) {
            EXPECT_EQ(caption, ComputerPlayerClass::kWaitCaption);
        }
    });
    double scatter = 0.0;
    ASSERT_TRUE(computer.prepareGame(dir, "P1", 60, 4, 4, false, scatter));
    EXPECT_EQ(waits, (std::vector<bool> { true, false }));
    EXPECT_DOUBLE_EQ(scatter, 2.1);
    EXPECT_EQ(computer.VSAVG(), 60);

    const ThrowListClass& prepared = computer.NextthrowList();
    ASSERT_GT(prepared.Count(), 1);
    int wait = 0;
    // GetThrow returns the point of the given dart in the next prepared turn; dart 4 lies outside
    // a turn and gives (0, 0).
    EXPECT_EQ(computer.GetThrow(2, wait), (TPoint { prepared.Get(0).Hit(2).XHit(), prepared.Get(0).Hit(2).YHit() }));
    EXPECT_EQ(wait, 2);
    EXPECT_EQ(computer.GetThrow(4, wait), (TPoint {}));

    // Turns are counted in the computer's own stored turns, busts included.
    Throwclass bust;
    bust.SetTocount(false);
    computer.MyThrowList().Add(bust);
    // One stored turn, even though it is a bust, makes the prepared turn at index 1 the next one.
    EXPECT_EQ(computer.GetNextCompThrow(), &prepared.Get(1));
    EXPECT_EQ(computer.GetThrow(1, wait), (TPoint { prepared.Get(1).Hit(1).XHit(), prepared.Get(1).Hit(1).YHit() }));

    // Once the stored turns match the prepared ones in number, nothing is left and GetThrow gives
    // (0, 0).
    while (computer.MyThrowList().Count() < prepared.Count())
        computer.MyThrowList().Add(bust);
    EXPECT_EQ(computer.GetNextCompThrow(), nullptr);
    EXPECT_EQ(computer.GetThrow(1, wait), (TPoint {}));
}

TEST(ComputerPlayer, RefreshPreparesAgainWithTheScatterInUse)
{
    const std::string dir = DataDir("refresh", FullTable(), "[AvgListBig]\n60=2.1\n");
    PlayerListClass players;
    auto& computer = static_cast<ComputerPlayerClass&>(
        players.Add(std::make_unique<ComputerPlayerClass>(dir, "The Machine", std::make_shared<SeededRandom>(4))));
    computer.SetcompSoloGame(true);
    double scatter = 0.0;
    ASSERT_TRUE(computer.prepareGame(dir, "P1", 60, 4, 4, false, scatter));
    computer.SetAbweichung(1.3);
    int simulations = 0;
    computer.SetWaitWindow([&](bool show, std::string_view, std::string_view) { simulations += show ? 1 : 0; });

    // Refreshcomputerplay prepares again exactly once, keeping the scatter set by SetAbweichung
    // rather than the 2.1 from ki.ini.
    players.Refreshcomputerplay();
    EXPECT_EQ(simulations, 1);
    EXPECT_DOUBLE_EQ(computer.Abweichung(), 1.3);
    EXPECT_GT(computer.NextthrowList().Count(), 0);
}

TEST(ComputerPlayer, FailuresPrepareNothing)
{
    ComputerPlayerClass computer(DataDir("nothing", FullTable(), ""), "The Machine", std::make_shared<SeededRandom>(4));
    computer.SetcompAVGGame(true);
    double scatter = 0.0;
    // In average mode without ki.ini, preparation fails with the calibration message and leaves no
    // turns.
    EXPECT_FALSE(computer.prepareGame(computer.AppDataPath(), "P1", 60, 4, 4, false, scatter));
    EXPECT_EQ(computer.LastMessage(), "bitte anderen Schnitt auswählen");
    EXPECT_EQ(computer.NextthrowList().Count(), 0);
    int wait = 0;
    EXPECT_EQ(computer.GetThrow(1, wait), (TPoint {}));

    // No mode chosen, or best-game mode without a source: nothing to play.
    ComputerPlayerClass idle(computer.AppDataPath(), "The Machine");
    EXPECT_FALSE(idle.prepareGame(idle.AppDataPath(), "P1", 60, 4, 4, false, scatter));
    idle.SetcompTopGame(true);
    EXPECT_FALSE(idle.prepareGame(idle.AppDataPath(), "P1", 60, 4, 4, false, scatter));
}

TEST(ComputerPlayer, BestGameModeTakesTheTypeWithTheFewestTurns)
{
    struct Case {
        std::map<std::string, int> rounds;
        const char* chosen; // "" for none
    };
    // The type with the fewest rounds is chosen, and a count of 0 counts as no game. For example,
    // 9 beats 10 and the 0 is skipped in row two.
    const Case cases[] = {
        { { { "const501dout", 12 }, { "constpractice_501dout", 10 }, { "constpractice_computerBEST", 11 } },
            "constpractice_501dout" },
        { { { "const501dout", 9 }, { "constpractice_501dout", 10 }, { "constpractice_computerBEST", 0 } },
            "const501dout" },
        { { { "const501dout", 12 }, { "constpractice_501dout", 0 }, { "constpractice_computerBEST", 8 } },
            "constpractice_computerBEST" },
        // No 501 double-out game at all: the practice games still count.
        { { { "constpractice_501dout", 14 }, { "constpractice_computerBEST", 15 } }, "constpractice_501dout" },
        { {}, "" },
    };
    for (const auto& c : cases) {
        FakeBestGames source;
        source.rounds = c.rounds;
        for (const char* type : { "const501dout", "constpractice_501dout", "constpractice_computerBEST" })
            source.games[type] = std::string(type) == c.chosen ? "332=172,330=170,0=0,331=86" : "";
        ComputerPlayerClass computer("", "The Machine");
        computer.SetcompTopGame(true);
        computer.SetBestGameSource(&source);
        computer.SetStartDate(100.0);
        // The clock's value reaches GetBestRound as its end argument.
        computer.SetClock([] { return 45000.5; });
        double scatter = 0.0;
        const bool prepared = computer.prepareGame("", "P1", 0, 4, 4, false, scatter);
        EXPECT_EQ(prepared, *c.chosen != '\0') << c.chosen;
        EXPECT_EQ(source.ends.front(), 45000.5);
        if (!prepared)
            continue;
        // Four items: one full turn and a turn with one dart.
        const ThrowListClass& turns = computer.NextthrowList();
        // Items are x=y points taken three per turn, so "331=86" opens the second turn and its
        // other slots stay 0.
        ASSERT_EQ(turns.Count(), 2);
        EXPECT_EQ(turns.Get(0).Hit(2).XHit(), 330);
        EXPECT_EQ(turns.Get(0).Hit(3).XHit(), 0);
        EXPECT_EQ(turns.Get(1).Hit(1).YHit(), 86);
        EXPECT_EQ(turns.Get(1).Hit(2).XHit(), 0);
    }
}

TEST(ComputerPlayer, BullShot)
{
    ComputerPlayerClass computer("", "The Machine", std::make_shared<SeededRandom>(8));
    const TPoint exact = computer.GetBullShot();
    EXPECT_EQ(exact, (TPoint { 332, 317 }));
    EXPECT_EQ(HitMap::Shared().Field(exact.x, exact.y), "D25");
    computer.SetAbweichung(3.0);
    int away = 0;
    for (int i = 0; i < 50; ++i)
        away += computer.GetBullShot() != exact ? 1 : 0;
    // More than 40 misses out of 50 is a loose bound that lets a few shots land back on the exact
    // point.
    EXPECT_GT(away, 40);
}
