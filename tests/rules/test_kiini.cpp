// The shipped calibration "ki.ini" against the shipped checkout table.

#include "rules/seededrandom.h"
#include "rules/simulatedart.h"
#include "support/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace ochebox;

namespace {

// File names are appended to this folder directly, so it must end with a path separator.
const std::string kDataDir = OCHEBOX_SOURCE_DATA_DIR;

} // namespace

TEST(ShippedCalibration, EveryOfferedAverageHasAScatterAndHigherAveragesNeedLess)
{
    IniFile ini;
    ASSERT_TRUE(std::filesystem::exists(kDataDir + "ki.ini"));
    ASSERT_TRUE(ini.Load(kDataDir + "ki.ini"));
    const simulateDart simulation(kDataDir);
    // Starts above any scatter, so the first average passes the strictly-decreasing check.
    double previous = 1e9;
    for (int average = 24; average <= 161; ++average) {
        ASSERT_TRUE(ini.ValueExists("AvgListBig", std::to_string(average))) << average;
        const double scatter = ini.ReadFloat("AvgListBig", std::to_string(average), -1.0);
        EXPECT_GT(scatter, 0.0) << average;
        EXPECT_LT(scatter, previous) << average;
        // The simulation must read the same scatter from the calibration as the ini file holds for
        // each average.
        EXPECT_DOUBLE_EQ(simulation.ReadAvgDeviation(average), scatter) << average;
        previous = scatter;
    }
}

TEST(ShippedCalibration, SimulatedGamesReachTheirAverage)
{
    // A fixed seed makes the simulated averages the same on every run, so the 1.5 tolerance below
    // is checked against fixed numbers.
    simulateDart simulation(kDataDir, std::make_shared<SeededRandom>(2026));
    for (const int average : { 24, 45, 60, 90, 120, 161 }) {
        const double scatter = simulation.ReadAvgDeviation(average);
        EXPECT_NEAR(simulation.MeanAverage(scatter, 6000), average, 1.5) << "scatter " << scatter;
    }
}
